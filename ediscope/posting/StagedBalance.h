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

// What helps with a reversal (claim status 22) that takes back what an earlier payment posted:
// posting holds every such one back, and the clerk posts it and its correction by hand.
extern const char* const ReversalPostedByHand;

// What a reversal that takes back nothing reverses, as far as the claim and the remittance say.
enum class Reversed {
    PaymentOfNothing,     // no denial is known: a payment of nothing, of which nothing is posted
    RecordedDenial,       // the denial the claim records (DenialDate, or the status Denied)
    DenialInRemittance,   // a denial (claim status 4, paid nothing) of the claim earlier in the remittance
};
struct NothingTakenBack {
    Reversed reverses = Reversed::PaymentOfNothing;
    std::int64_t denialLink = -1;   // DenialInRemittance: that denial's ClaimPaymentLinkID
};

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
    // Claim status 22 that may take back what an earlier payment posted: held back, posted by hand.
    bool reversal = false;
    // Claim status 22 that takes back nothing: it pays nothing back (CLP04 and every SVC03 zero), so
    // what it reverses paid nothing, and no payer's check but the remittance's own that paid the
    // claim nothing has posted on it (a zero-pay denial's write-off is what such a reversal takes
    // back). A denial (claim status 4) posts nothing: its reversal is one. It is no reversal above,
    // and nothing of it is posted. Read from the billing data as well as the staging.
    std::optional<NothingTakenBack> takesBackNothing;
    // The payer claim number of an earlier claim payment of the remittance that pays the same
    // claim under another number: the claim would be paid twice.
    std::optional<std::string> earlierPayerClaimNumber;
    // The interest inside the claim payment (AMT I), when it alone explains every rule the claim
    // breaks: its service lines' payments come to the claim payment less the interest.
    std::optional<qv::Currency> explainingInterest;
    qv::Currency linesPaid;   // what its service lines' payments (SVC03) come to

    // It cannot be posted: it breaks a rule, repeats an earlier claim payment with other amounts,
    // is a reversal that may take back what was posted, or pays its claim a second time.
    bool heldBack() const {
        return !problems.empty() || repeat == Repeat::Different || reversal || earlierPayerClaimNumber.has_value();
    }
    // Why it is held back, one reason a line, each with the step that helps.
    std::vector<modApplyPayments::posting::HeldReason> reasons() const;
};

// Every staged claim payment in ClaimPaymentLinkID order, each checked as its lines and their
// adjustments are read, and handed to `take`: the staging is not held whole. Amounts the staging
// does not hold (null) leave out the rules they take part in; repeats are those of
// ediscope::ClaimRepeats. A reversal that pays nothing back is weighed against what its claim
// holds (takesBackNothing).
void ForEachStagedClaimCheck(qv::Database& db, const std::function<void(StagedClaimCheck&)>& take);
// The checks of ForEachStagedClaimCheck, all of them.
std::vector<StagedClaimCheck> CheckStagedClaims(qv::Database& db);

// The claims (ClaimFID) of which some claim payment is held back: posting holds a claim whole,
// whichever of its claim payments gives the reason.
std::set<std::int64_t> HeldBackClaims(const std::vector<StagedClaimCheck>& checks);

}  // namespace StagedBalance
