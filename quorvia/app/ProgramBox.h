// The main program's own message box: no owner window, the caption "Quorvia". Start-up and the
// database checks use it before the main window exists.
#pragma once

#include "platform/messages/MessageService.h"

#include <string>

qv::MessageAnswer ProgramBox(const std::string& text, qv::MessageButtons buttons = qv::MessageButtons::Ok,
                             qv::MessageIcon icon = qv::MessageIcon::None);
