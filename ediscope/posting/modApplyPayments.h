// Posting a staged 835 remittance into the billing tables: the staged service-line payments and
// adjustments are matched to billed lines, then posted as payment rows (or, on the older schema,
// into the lines' payment columns), and the line and claim totals brought up to date. One run is
// one transaction on the analyzer's connection: it posts all of it or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modApplyPayments {

// Where a run shows its status line and progress bar; the 835 result window implements it.
class PostingView {
public:
    virtual ~PostingView() = default;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetProgress(float value, float maximum) = 0;
};

// Installs the view runs report to and returns the one it replaced; null: nothing is shown.
PostingView* SetPostingView(PostingView* view);

// Shows the text on the installed view's status line.
void SetStatus(const std::string& text);

enum class Outcome {
    Posted,            // the run went through and was committed
    PostedWithheld,    // committed, but money was left unposted: claims held back whole, or not in Quorvia (shown)
    Failed,            // an error (shown) rolled the run back: nothing was posted
    StagingReplaced,   // the staging no longer holds the remittance loaded (shown): nothing was posted
};

// The ClaimPaymentIDs of the staged claim payments, in key order: what a window notes when it
// loads the staging, so that Apply can tell that a later analysis replaced them.
std::vector<std::int64_t> StagedClaimPaymentIDs();

// Runs ApplyPayments70 when the connected database has "Billing Item Payments Table", else
// ApplyPayments60. With loadedClaimPaymentIDs, posts only when the staging still holds exactly
// those claim payments.
Outcome ApplyPayments(const std::optional<std::vector<std::int64_t>>& loadedClaimPaymentIDs = std::nullopt);
Outcome ApplyPayments70(const std::optional<std::vector<std::int64_t>>& loadedClaimPaymentIDs = std::nullopt);
Outcome ApplyPayments60(const std::optional<std::vector<std::int64_t>>& loadedClaimPaymentIDs = std::nullopt);

}  // namespace modApplyPayments
