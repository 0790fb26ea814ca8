// A claim's one optional row of institutional (UB-92) data in [UB92 Table], as the UB-92
// Information dialog exchanges it: every value as the text shown (dates and amounts in the user's
// form, empty for none), the attending physician's record id and the claim quantity.
// Database errors are qv::DbError for the caller.
#pragma once

#include "platform/db/Database.h"

#include <map>
#include <optional>
#include <string>

namespace claims {

struct UB92Values {
    std::map<std::string, std::string> text;   // by column name; a missing column is empty
    long attendingId = 0;
    double quantity = 0;

    const std::string& get(const std::string& column) const;
};

// The claim's row, or nothing when it has none.
std::optional<UB92Values> LoadUB92(qv::Database& db, long claimId);
// Adds or replaces the claim's row. A date or amount text that is not one is TypeMismatch and
// stores nothing.
void SaveUB92(qv::Database& db, long claimId, const UB92Values& values);
// Deletes the claim's row, if any.
void DeleteUB92(qv::Database& db, long claimId);
// The row of the patient's claim with the latest first date of service, or nothing.
std::optional<UB92Values> PreviousUB92(qv::Database& db, long patientId);

}  // namespace claims
