// The export batches recorded on the claims, for the Previous Submission Reports dialog: one
// entry per patient group, file, batch number and submission number, newest batch first.
#pragma once

#include "platform/db/Database.h"

#include <optional>
#include <string>
#include <vector>

struct SubmissionBatch {
    std::string contractId;
    std::string fileName;
    std::string batchNumber;
    std::optional<std::string> submissionNumber;
    // The functional group numbers of the batch's claims with the lowest and the highest ClaimID.
    std::optional<std::string> firstGroupNumber;
    std::optional<std::string> lastGroupNumber;
    long claimCount = 0;
};

// Every group when groupId is "-1"; throws qv::DbError.
std::vector<SubmissionBatch> ListSubmissionBatches(qv::Database& db, const std::string& groupId);

// The 14-digit batch number (a "%Y%m%d%H%M%S" time) as "MM/DD/YYYY HH:MM".
std::string BatchDateText(const std::string& batchNumber);
