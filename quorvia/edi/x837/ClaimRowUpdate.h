// What the export marks on a claim row once its file is safely written: the export date, batch,
// file, control numbers, status and follow-up date. Applied by the export run inside its one
// transaction; an analysis run collects none.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <cstddef>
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

// The claims of one file, in the order written: a large file keeps these until it is whole, so
// each claim costs two bits beside its id in the list of written claims.
struct ClaimRowUpdates {
    std::vector<bool> billSecondary;   // marked on the secondary export date
    // The one-claim-per-line writer leaves the control numbers as they are.
    std::vector<bool> controlNumbers;

    void add(bool secondary, bool numbers) {
        billSecondary.push_back(secondary);
        controlNumbers.push_back(numbers);
    }
    std::size_t size() const { return billSecondary.size(); }
};

// Applies the updates to claimIds (the written claims, in the same order) on db; the caller
// holds the transaction. autoPerm locks the charges. Database errors throw qv::DbError; the
// follow-up date is set from the billed payer's days.
void ApplyClaimRowUpdates(qv::Database& db, const ClaimRowMarking& marking, const std::vector<long>& claimIds,
                          const ClaimRowUpdates& updates, bool autoPerm);
