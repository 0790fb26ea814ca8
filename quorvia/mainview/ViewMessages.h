// The texts and message helpers the main view's command files share.
#pragma once

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/UserLocale.h"
#include "quorvia/db/WorkstationSessions.h"

#include <optional>
#include <string>

namespace mainview {

inline const char* const Product = "Quorvia";
inline const char* const LockedByOther =
    "That patient is currently locked by another user.  Please select a different patient or wait and try again.";

// The refusal followed by who holds the patient, as the workstation and lock tables say: the
// workstation's name and since when. A patient nobody holds any more gets the refusal alone.
inline std::string LockedByOtherText(long patientId, const char* refusal = LockedByOther) {
    std::string text = refusal;
    std::optional<PatientLockHolder> holder;
    try {
        holder = PatientLockHolderOf(patientId);
    } catch (const qv::DbError&) {
        // The refusal is what matters; the lock table's details are a help.
    }
    if (!holder) return text;
    text += holder->thisWorkstation ? "\n\nIt is open on this workstation"
            : holder->workstationName.empty()
                ? "\n\nIt is held by a workstation that is no longer running (Ctrl+Alt+U clears its locks)"
                : "\n\nIt is open on the workstation \"" + holder->workstationName + "\"";
    if (holder->since) text += " since " + qv::locale::formatDateTime(*holder->since);
    return text + ".";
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
