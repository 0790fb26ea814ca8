// What the export marks on a claim row once its file is safely written: the export date, batch,
// file, control numbers, status and follow-up date. Applied by the export run inside its one
// transaction; an analysis run collects none.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <optional>
#include <string>
#include <vector>

struct ClaimRowUpdate {
    long claimId = 0;
    bool billSecondary = false;
    qv::DateValue exportDate = qv::DateValue::now();
    std::string fileName;      // first 50 characters of the file's name
    std::string batchNumber;   // "%Y%m%d%H%M%S" of the export date
    // Control numbers of the file; the one-claim-per-line writer leaves them unchanged.
    std::optional<long> functionalGroupNumber;
    std::optional<long> submissionNumber;
};

// Applies the updates on db (the caller holds the transaction). autoPerm locks the charges.
// Database errors throw qv::DbError; the follow-up date is set from the billed payer's days.
void ApplyClaimRowUpdates(qv::Database& db, const std::vector<ClaimRowUpdate>& updates, bool autoPerm);
