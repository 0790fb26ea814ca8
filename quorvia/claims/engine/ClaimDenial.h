// Why a payer denied a claim, as posting recorded it on the claim: the claim page shows it beside
// the claim's status, so that the clerk need not look it up in the 835 report.
#pragma once

#include <string>

namespace qv {
class Database;
}

namespace claims {

// The denial posting recorded on the claim, while the claim stands denied (its ClaimStatus is
// "Denied"): its date and its reasons, each as group and reason code with their words ("Denied
// 12/1/2026: CO-50 These are non-covered services ...; PR-204"). Empty when the claim is not
// denied, when no denial is recorded, or on a database whose claims keep none. Other database
// errors are qv::DbError.
std::string DenialReasonText(qv::Database& db, long claimId);

}  // namespace claims
