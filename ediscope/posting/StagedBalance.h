// The balance of each staged claim payment, read from the staging tables, and the claim payments
// a remittance repeats: what posting holds back or posts once, and what the 835 window shows
// before anything is posted.
#pragma once

#include "ediscope/model/RemittanceBalance.h"
#include "ediscope/posting/PostingSummary.h"
#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <cstdint>
#include <functional>
#include <set>
#include <optional>
#include <string>
#include <vector>

namespace StagedBalance {

using Repeat = ediscope::ClaimRepeats::Repeat;

// What helps with a reversal (claim status 22) of an earlier payment: posting holds every one
// back, and the clerk posts it and its correction by hand.
extern const char* const ReversalPostedByHand;

struct StagedClaimCheck {
    std::int64_t link = 0;       // ClaimPaymentLinkID
    std::int64_t claimFid = -1;
    std::string patientControlNumber;
    std::string patientName;     // the 835's patient, as qv::DisplayPersonName shows a name
    std::optional<std::string> payerClaimNumber;   // CLP07
    std::optional<qv::Currency> paid;   // CLP04
    // The rest of the claim payment as posting reads it, from the same row.
    std::string statusCode;   // CLP02
    std::optional<qv::Currency> charge;   // CLP03
    std::optional<std::string> trace;   // TRN02
    std::optional<qv::DateValue> paymentDate;
    bool namesClaim = false;   // its link is stored as an integer and its ClaimFID is not -1
    std::vector<ediscope::BalanceProblem> problems;
    Repeat repeat = Repeat::None;
    bool reversal = false;   // claim status 22: it takes back an earlier payment
    // The payer claim number of an earlier claim payment of the remittance that pays the same
    // claim under another number: the claim would be paid twice.
    std::optional<std::string> earlierPayerClaimNumber;
    // The interest inside the claim payment (AMT I), when it alone explains every rule the claim
    // breaks: its service lines' payments come to the claim payment less the interest.
    std::optional<qv::Currency> explainingInterest;
    qv::Currency linesPaid;   // what its service lines' payments (SVC03) come to

    // It cannot be posted: it breaks a rule, repeats an earlier claim payment with other amounts,
    // is a reversal, or pays its claim a second time.
    bool heldBack() const {
        return !problems.empty() || repeat == Repeat::Different || reversal || earlierPayerClaimNumber.has_value();
    }
    // Why it is held back, one reason a line, each with the step that helps.
    std::vector<modApplyPayments::posting::HeldReason> reasons() const;
};

// Every staged claim payment in ClaimPaymentLinkID order, each checked as its lines and their
// adjustments are read, and handed to `take`: the staging is not held whole. Amounts the staging
// does not hold (null) leave out the rules they take part in; repeats are those of
// ediscope::ClaimRepeats.
void ForEachStagedClaimCheck(qv::Database& db, const std::function<void(StagedClaimCheck&)>& take);
// The checks of ForEachStagedClaimCheck, all of them.
std::vector<StagedClaimCheck> CheckStagedClaims(qv::Database& db);

// The claims (ClaimFID) of which some claim payment is held back: posting holds a claim whole,
// whichever of its claim payments gives the reason.
std::set<std::int64_t> HeldBackClaims(const std::vector<StagedClaimCheck>& checks);

}  // namespace StagedBalance
