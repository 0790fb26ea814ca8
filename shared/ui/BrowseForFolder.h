// BrowseForFolder: the folder picker the programs share. Qt's own dialog, not the desktop's,
// so that it behaves the same everywhere and can be driven in tests.
#pragma once

#include <string>

class QWidget;

// The folder the user picks (as Qt gives it, no trailing "/"), starting at startFolder (the
// home folder when empty). Cancel gives an empty text; a pick that gives no path is reported
// ("Could not retrieve directory!") and gives an empty text too.
std::string BrowseForFolder(QWidget* owner, const std::string& title, const std::string& startFolder = {});
