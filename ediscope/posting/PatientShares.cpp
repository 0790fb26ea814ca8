// The primary payer's patient share of each line, by reason, into the line's columns.
#include "ediscope/posting/PatientShares.h"

#include "ediscope/posting/modWriteToDB.h"
#include "platform/types/Utf8Text.h"

namespace modApplyPayments::posting {

PatientShares::PatientShares(qv::Database& db) {
    if (!modWriteToDB::IsExistingField(db, "Billing Item Table", "PrimaryOtherPRReason")) return;
    update_.emplace(db.prepare(
        R"(UPDATE "Billing Item Table" SET "PrimaryDeductible" = ?1, "PrimaryCoinsurance" = ?2, "PrimaryCoPay" = ?3,
             "PrimaryOtherPR" = ?4, "PrimaryOtherPRReason" = ?5 WHERE "BillingItemID" = ?6)"));
}

void PatientShares::note(const PostingInputs& run, const StagedAdjustment& staged, const ClaimPayment& payment,
                         const Line& line, const std::vector<PaymentRow>* rows) {
    // A share without its reason could not be sent as the primary named it.
    if (!update_ || staged.group != "PR" || !staged.reason || staged.reason->empty() ||
        paymentClassFor(payment.statusCode) != InsurancePmt || run.options.skipPR ||
        paidInFull(run.schema, line, rows)) {
        return;
    }
    if (share_ && share_->line != line.id) write();
    // Two claim payments of the remittance on one line (a denial and the payment correcting it):
    // the one staged last states the line.
    if (!share_ || staged.paymentId > share_->stagedLine) {
        share_.emplace();
        share_->line = line.id;
        share_->stagedLine = staged.paymentId;
    }
    if (staged.paymentId < share_->stagedLine) return;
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
}

void PatientShares::write() {
    if (!share_) return;
    update_->reset();
    update_->bind(1, share_->deductible)
        .bind(2, share_->coinsurance)
        .bind(3, share_->coPay)
        .bind(4, share_->other)
        .bind(5, share_->otherReason)
        .bind(6, share_->line)
        .exec();
    share_.reset();
}

}  // namespace modApplyPayments::posting
