// The error window the sender shows when the XML parser every reply needs cannot be used.
#pragma once

#include <string>

namespace frmUpdateXML {

inline constexpr const char* Caption = "ERROR - This application cannot continue.";
std::string Text();
// Shows the window modally through the message service and returns when the user closes it.
void Show();

}  // namespace frmUpdateXML
