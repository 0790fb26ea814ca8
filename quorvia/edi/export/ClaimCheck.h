// The check an 837 run makes before it writes its claim file: the submitter settings a
// clearinghouse format needs, and each claim written alone, as the run would write it, with
// its segments checked for what the implementation guide requires of them. A claim with
// findings is left out of the file; the run asks whether to go on without it.
#pragma once

#include "platform/db/Database.h"
#include "quorvia/edi/export/ExportRun.h"

#include <string>
#include <vector>

struct ClaimFindings {
    long claimId = 0;
    std::vector<std::string> errors;   // empty: the claim may go
};

// The findings of every claim of the request that the writer can write; a claim it cannot write
// (it has told the user why) is not in the answer and is not written by the run either. Nothing
// is marked and no control number is drawn.
std::vector<ClaimFindings> CheckClaims837(qv::Database& db, const ExportRequest& request);

// The findings in one file of 837 segments from the first HL on: elements the guide requires
// of a segment that is sent, and segments a loop requires.
std::vector<std::string> CheckClaimSegments(const std::string& bytes, bool institutional);

// For a clearinghouse format (receiver entry -1): the message that names the submitter
// settings of the patient group that are empty, which the file's NM1*41 and GS02 carry; ""
// when none is (or the format takes them from the receiver entry).
std::string MissingSubmitterSettings(qv::Database& db, const std::string& format, const std::string& contractId);
