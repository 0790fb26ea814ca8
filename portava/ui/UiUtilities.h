// The routines of Portava that need the window system: waiting with the windows live, and
// the folder picker.
#pragma once

#include <string>

class QPushButton;
class QWidget;

namespace Utilities {

// Handles the window events until the clock, read in whole seconds, has passed the start plus
// `seconds`; 0 or less returns after one pass.
void WaitSeconds(int seconds);

}  // namespace Utilities

namespace portava::ui {

// A push button named as its control is named, so code and tests find it by that name.
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption);

}  // namespace portava::ui

namespace modShellFileDisk {

// The folder the user picks (as Qt gives it, no trailing "/"), or `defaultFolder` unchanged
// when the user cancels.
std::string BrowseForFolder(QWidget* owner, const std::string& title, const std::string& defaultFolder);

}  // namespace modShellFileDisk
