// The Options command's sheet: Provider Information, the two data-entry pages, the default print
// options, the submitter information and Security, in that order.
#pragma once

#include <functional>
#include <memory>

class CMySheet;
class QWidget;

// The Submitter Information page's library button runs openReceiverLibrary (disabled without one).
std::unique_ptr<CMySheet> CreateOptionsSheet(QWidget* parent, std::function<void(QWidget*)> openReceiverLibrary = {});
// Runs the sheet; whatever the answer, the current group's name becomes the one on the
// Provider Information page. True after OK.
bool RunOptionsSheet(QWidget* parent, std::function<void(QWidget*)> openReceiverLibrary = {});
