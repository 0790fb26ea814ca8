// Notes of claims and patients stored when a note is printed before its dialog is closed.
#pragma once

#include <string_view>

namespace qv {
class Database;
}

namespace claims {

// Stores the note in the claim's ClaimNote or the patient's PatientNotes (null when empty).
// Throws qv::DbError.
void StoreClaimNote(qv::Database& db, long claimId, std::string_view note);
void StorePatientNote(qv::Database& db, long patientId, std::string_view note);

}  // namespace claims
