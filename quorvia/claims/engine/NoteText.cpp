// Note texts and their storing.
#include "quorvia/claims/engine/NoteText.h"

#include "platform/db/Database.h"

#include <cstdint>

namespace claims {

// The note replaces whatever ClaimNote held. No transaction is opened here, and an id that matches
// no claim changes nothing without raising an error.
void StoreClaimNote(qv::Database& db, long claimId, std::string_view note) {
    db.prepare(R"(UPDATE "Claim Form Table" SET "ClaimNote" = ?1 WHERE "ClaimID" = ?2)")
        .bind(1, note)
        .bind(2, static_cast<std::int64_t>(claimId))
        .exec();
}

// Same pattern for the patient's row, keyed by PatientID.
void StorePatientNote(qv::Database& db, long patientId, std::string_view note) {
    db.prepare(R"(UPDATE "Patient Table" SET "PatientNotes" = ?1 WHERE "PatientID" = ?2)")
        .bind(1, note)
        .bind(2, static_cast<std::int64_t>(patientId))
        .exec();
}

}  // namespace claims
