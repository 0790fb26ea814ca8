// The primary payer's patient share of each line, by reason, summed for the line's columns.
#include "ediscope/posting/PatientShares.h"

#include "ediscope/posting/modWriteToDB.h"
#include "platform/types/Utf8Text.h"

namespace modApplyPayments::posting {

void addShareColumns(const PrimaryShare& share, std::vector<MirrorAssignment>& columns) {
    columns.emplace_back("PrimaryDeductible", std::optional(share.deductible));
    columns.emplace_back("PrimaryCoinsurance", std::optional(share.coinsurance));
    columns.emplace_back("PrimaryCoPay", std::optional(share.coPay));
    columns.emplace_back("PrimaryOtherPR", std::optional(share.other));
    columns.emplace_back("PrimaryOtherPRReason", share.otherReason);
}

PatientShares::PatientShares(qv::Database& db)
    : kept_(modWriteToDB::IsExistingField(db, "Billing Item Table", "PrimaryOtherPRReason")) {}

const PrimaryShare* PatientShares::note(const PostingInputs& run, const StagedAdjustment& staged,
                                        const ClaimPayment& payment, const Line& line,
                                        const std::vector<PaymentRow>* rows) {
    // A share without its reason could not be sent as the primary named it.
    if (!kept_ || staged.group != "PR" || !staged.reason || staged.reason->empty() ||
        paymentClassFor(payment.statusCode) != InsurancePmt || run.options.skipPR ||
        paidInFull(run.schema, line, rows)) {
        return nullptr;
    }
    // Two claim payments of the remittance on one line (a denial and the payment correcting it):
    // the one staged last states the line.
    if (!share_ || line_ != line.id || staged.paymentId > share_->stagedLine) {
        share_.emplace();
        line_ = line.id;
        share_->stagedLine = staged.paymentId;
    }
    if (staged.paymentId < share_->stagedLine) return nullptr;
    const std::string& reason = *staged.reason;
    if (reason == "1") {
        share_->deductible += staged.amount;
    } else if (reason == "2") {
        share_->coinsurance += staged.amount;
    } else if (reason == "3") {
        share_->coPay += staged.amount;
    } else {
        // The columns keep one other reason: a second one is counted under the first.
        share_->other += staged.amount;
        if (!share_->otherReason) share_->otherReason = qv::utf8::firstCharacters(reason, 5);
    }
    return &*share_;
}

}  // namespace modApplyPayments::posting
