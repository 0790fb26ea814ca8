// Why a payer denied a claim, as the analyzer stored the remittance that said so: the claim page
// shows it beside the claim's status, so that the clerk need not look it up in the 835 report.
#pragma once

#include <string>

namespace qv {
class Database;
}

namespace claims {

// The latest remittance's denial of the claim (claim status 4): its date and the adjustment
// reasons of its lines, each as group and reason code with the code library's description where it
// has one ("Denied 12/1/2026: CO-50 Non-covered services"). Empty when no remittance denied the
// claim, or when the remittance tables are missing. Other database errors are qv::DbError.
std::string DenialReasonText(qv::Database& db, long claimId);

}  // namespace claims
