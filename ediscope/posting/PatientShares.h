// The patient's share a primary payer's remittance names on a billed line (its PR adjustments, by
// reason), kept in the line's own columns so that a later payer's claim reports it as the primary
// sent it. No balance, total or report reads those columns: what the line owes stays as it was.
#pragma once

#include "ediscope/posting/PostingRun.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace modApplyPayments::posting {

// The columns a line's share goes into, with its amounts and reason, for the line's own update.
inline constexpr std::size_t ShareColumnCount = 5;
void addShareColumns(const PrimaryShare& share, std::vector<MirrorAssignment>& columns);

// Sums the share of the line the adjustment pass is on; the pass hands it over with the line's
// decision, and the line's writer writes it with the line.
class PatientShares {
public:
    // Notes nothing in a database whose lines lack the columns (one the main program has not
    // brought to this release's schema yet).
    explicit PatientShares(qv::Database& db);

    // Called for each staged adjustment the adjustment pass reaches on its line, before it is
    // posted: a primary payer's patient-responsibility adjustment is noted when its claim is not
    // held back, the options post the group and the line is not paid in full. Gives the line's
    // share as it now stands, or none where the adjustment changes nothing of it. `rows`: the
    // line's payment rows, on the current schema.
    const PrimaryShare* note(const PostingInputs& run, const StagedAdjustment& staged, const ClaimPayment& payment,
                             const Line& line, const std::vector<PaymentRow>* rows);

private:
    bool kept_ = false;
    std::int64_t line_ = 0;   // of share_
    std::optional<PrimaryShare> share_;
};

}  // namespace modApplyPayments::posting
