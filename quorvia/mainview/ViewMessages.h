// The texts and message helpers the main view's command files share.
#pragma once

#include "platform/messages/MessageService.h"
#include "quorvia/db/WorkstationSessions.h"

#include <string>

namespace mainview {

inline const char* const Product = "Quorvia";
inline const char* const LockedByOther =
    "That patient is currently locked by another user.  Please select a different patient or wait and try again.";

// The main window's refusal followed by who holds the patient (see quorvia/db/WorkstationSessions.h).
inline std::string LockedByOtherText(long patientId, const char* refusal = LockedByOther) {
    return ::LockedByOtherText(patientId, refusal);
}

inline void tell(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Warning) {
    qv::messages().inform(text, Product, icon);
}

inline void notFound(const char* what, const char* operation) {
    tell(std::string("Could not find the ") + what + ".\n\n" + operation + "\n\nClose and reopen Quorvia and try again.");
}

inline bool askYesNoQuestion(const std::string& text) {
    return qv::messages().show({text, Product, qv::MessageButtons::YesNo, qv::MessageIcon::Question}) ==
           qv::MessageAnswer::Yes;
}

}  // namespace mainview
