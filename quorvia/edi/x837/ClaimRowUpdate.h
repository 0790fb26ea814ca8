// What the export marks on a claim row once its file is safely written: the export date, batch,
// file, control numbers, status and follow-up date. Applied by the export run inside its one
// transaction; an analysis run collects none.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <optional>
#include <string>
#include <vector>

// What one file marks on every claim it holds.
struct ClaimRowMarking {
    qv::DateValue exportDate = qv::DateValue::now();
    std::string fileName;      // first 50 characters of the file's name
    std::string batchNumber;   // "%Y%m%d%H%M%S" of the export date
    long functionalGroupNumber = 0;
    long submissionNumber = 0;
};

// One claim of the file. A large file keeps one of these per claim until it is whole, so it
// holds only what differs between claims.
struct ClaimRowUpdate {
    long claimId = 0;
    bool billSecondary = false;
    // The one-claim-per-line writer leaves the control numbers as they are.
    bool controlNumbers = false;
};

// Applies the updates on db (the caller holds the transaction). autoPerm locks the charges.
// Database errors throw qv::DbError; the follow-up date is set from the billed payer's days.
void ApplyClaimRowUpdates(qv::Database& db, const ClaimRowMarking& marking, const std::vector<ClaimRowUpdate>& updates,
                          bool autoPerm);
