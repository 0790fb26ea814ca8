// The patient's share a primary payer's remittance names on a billed line (its PR adjustments, by
// reason), kept in the line's own columns so that a later payer's claim reports it as the primary
// sent it. No balance, total or report reads those columns: what the line owes stays as it was.
#pragma once

#include "ediscope/posting/PostingRun.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modApplyPayments::posting {

class PatientShares {
public:
    // Records nothing in a database whose lines lack the columns (one the main program has not
    // brought to this release's schema yet).
    explicit PatientShares(qv::Database& db);

    // Called for each staged adjustment the adjustment pass reaches on its line, before it is
    // posted: a primary payer's patient-responsibility adjustment is noted when its claim is not
    // held back, the options post the group and the line is not paid in full. `rows`: the line's
    // payment rows, on the current schema.
    void note(const PostingInputs& run, const StagedAdjustment& staged, const ClaimPayment& payment, const Line& line,
              const std::vector<PaymentRow>* rows);
    // The share of the line noted last goes in; the pass calls it once it is done.
    void write();

private:
    // One line's share, of one staged service line: set, never added to what the line holds, so
    // that a rerun writes the same amounts again.
    struct Share {
        std::int64_t line = 0, stagedLine = 0;
        qv::Currency deductible, coinsurance, coPay, other;
        std::optional<std::string> otherReason;
    };
    std::optional<qv::Statement> update_;
    std::optional<Share> share_;
};

}  // namespace modApplyPayments::posting
