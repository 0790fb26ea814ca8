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

// Which staged remittance a window shows, so that Apply posts that one or nothing.
struct LoadedStaging {
    // The key of the analysis that staged it (modWriteToDB::ConnectToTables); empty where the
    // database keeps none.
    std::string stagingKey;
    // Without a key: the ClaimPaymentIDs staged when the window loaded them, in key order.
    std::vector<std::int64_t> claimPaymentIDs;
};

// What a window notes when it loads the staging after the analysis that gave stagingKey; with no
// key (a database of an older level), the claim payments staged now.
LoadedStaging NoteStaging(const std::string& stagingKey);
// Why the staging no longer holds what was loaded, with the step that helps; nullopt while it
// does. On the analyzer's connection; database errors are thrown.
std::optional<std::string> StagingReplacedText(const LoadedStaging& loaded);
// The same, told in a message.
void TellStagingReplaced(const std::string& text);

// Runs ApplyPayments70 when the connected database has "Billing Item Payments Table", else
// ApplyPayments60. With loaded, posts only while the staging still holds it, checked inside the
// run's own transaction.
Outcome ApplyPayments(const std::optional<LoadedStaging>& loaded = std::nullopt);
Outcome ApplyPayments70(const std::optional<LoadedStaging>& loaded = std::nullopt);
Outcome ApplyPayments60(const std::optional<LoadedStaging>& loaded = std::nullopt);

}  // namespace modApplyPayments
