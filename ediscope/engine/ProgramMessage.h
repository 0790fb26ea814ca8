// The analyzer's notices and completion messages: a message box under its short program title.
#pragma once

#include "ediscope/engine/AppVersion.h"
#include "platform/messages/MessageService.h"

#include <string>

namespace ediscope {

inline void ShowProgramMessage(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::None) {
    qv::Message message;
    message.text = text;
    message.caption = ProgramTitle();
    message.icon = icon;
    qv::messages().show(message);
}

}  // namespace ediscope
