// The check an export run makes before it writes its claim file: the submitter settings a
// clearinghouse format needs, the writer's own check of each claim, and for every format a
// replacement or void without the number of the claim it replaces. A claim with findings is left
// out of the file; the run asks whether to go on without it.
#pragma once

#include "platform/db/Database.h"
#include "quorvia/edi/export/ExportRun.h"

#include <string>
#include <vector>

struct ClaimFindings {
    long claimId = 0;
    std::vector<std::string> errors;   // empty: the claim may go
};

// The findings of every claim of the request, each naming its claim. A claim the writer cannot
// load has none: the run's writer skips it and says why. Nothing is marked and no control number
// is drawn. Throws X837SetupError, naming the setting, when the file could name no submitter.
std::vector<ClaimFindings> CheckClaims837(qv::Database& db, const ExportRequest& request);

// The findings of print-image claims, each naming its claim: the file carries box 22 as the form
// does (the resubmission code and the original reference), so a replacement or void without the
// number of the claim it replaces is refused as it is from an 837 file. Nothing is marked.
std::vector<ClaimFindings> CheckPrintImageClaims(qv::Database& db, const std::vector<long>& claimIds);

// For a clearinghouse format (receiver entry -1): the message that names the submitter
// settings of the patient group that are empty, which the file's NM1*41, GS02 and PER carry; ""
// when none is (or the format takes them from the receiver entry).
std::string MissingSubmitterSettings(qv::Database& db, const std::string& format, const std::string& contractId);
