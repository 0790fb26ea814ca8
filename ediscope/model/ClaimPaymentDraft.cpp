// ClaimPaymentDraft: a claim payment filled as the analysis reads it, in room kept from claim to claim.
#include "ediscope/model/ClaimPaymentDraft.h"

#include <utility>

namespace ediscope::model {

void ClaimPaymentDraft::Begin(clsClaimPaymentCol::Values&& values) {
    // The record is given the values rather than made anew; what Values lacks is set by the
    // analysis later in the claim, and starts from nothing here.
    clsClaimPaymentCol::Assign(claim_, std::move(values));
    claim_.ClaimAdjustmentAmount({});
    claim_.ClaimInterestAmount({});
    hasLines_ = false;
    lineCount_ = 0;
}

ClaimPaymentDraft::Line& ClaimPaymentDraft::AddLine(const clsServiceLinePaymentCol::Values& values) {
    if (lineCount_ == lines_.size()) lines_.emplace_back();
    Line& line = lines_[lineCount_];
    line.values = clsServiceLinePaymentCol::Make(values);
    line.hasAdjustments = false;
    line.adjustments.clear();
    line.hasReferences = false;
    line.references.clear();
    ++lineCount_;
    hasLines_ = true;
    return line;
}

clsServiceLineAdjustment& ClaimPaymentDraft::Line::AddAdjustment(clsServiceLineAdjustment adjustment) {
    return Adjustments().emplace_back(std::move(adjustment));
}

clsServiceLineReference& ClaimPaymentDraft::Line::AddReference(clsServiceLineReference reference) {
    hasReferences = true;
    return references.emplace_back(std::move(reference));
}

}  // namespace ediscope::model
