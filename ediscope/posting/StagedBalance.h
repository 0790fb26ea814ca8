// The balance of each staged claim payment, read from the staging tables, and the claim payments
// a remittance repeats: what posting holds back or posts once, and what the 835 window shows
// before anything is posted.
#pragma once

#include "ediscope/model/RemittanceBalance.h"
#include "platform/db/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace StagedBalance {

enum class Repeat {
    None,        // the first claim payment of its claim, control number and status
    Same,        // an earlier one has the same amounts: the same loop sent twice, posted once
    Different,   // an earlier one has other amounts: the remittance contradicts itself
};

struct StagedClaimCheck {
    std::int64_t link = 0;       // ClaimPaymentLinkID
    std::int64_t claimFid = -1;
    std::string patientControlNumber;
    std::string patientName;     // as the 835 names the patient: "Last, First"
    std::vector<ediscope::BalanceProblem> problems;
    Repeat repeat = Repeat::None;

    // It cannot be posted: it breaks a rule, or repeats an earlier claim payment with other amounts.
    bool heldBack() const { return !problems.empty() || repeat == Repeat::Different; }
    // Why it is held back, one reason a line.
    std::vector<std::string> reasons() const;
};

// Every staged claim payment in ClaimPaymentLinkID order. Amounts the staging does not hold
// (null) leave out the rules they take part in; repeats are looked for among claim payments
// that carry a patient control number.
std::vector<StagedClaimCheck> CheckStagedClaims(qv::Database& db);

}  // namespace StagedBalance
