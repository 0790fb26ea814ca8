// The electronic-claims windows' notices: the text alone, without caption or icon.
#pragma once

#include "platform/messages/MessageService.h"

#include <string>

namespace edi::ui {

inline void tell(const std::string& text) { qv::messages().inform(text, "", qv::MessageIcon::None); }

}  // namespace edi::ui
