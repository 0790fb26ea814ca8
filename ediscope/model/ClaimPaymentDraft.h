// A claim payment while the analysis reads it: the claim's own values in a record, its service
// lines with their adjustments and references as plain values. The list of claims packs it
// (clsClaimPaymentCol::AddPacked) exactly as it packs the record it stands for, and a draft is
// used again for claim after claim, so that reading a remittance makes no records of its own:
// only a reader that asks for a claim gets one, unpacked from the packed form. The staging writer
// likewise unpacks claim after claim into a draft of its own.
#pragma once

#include "ediscope/model/clsClaimPayment.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjustment.h"
#include "ediscope/model/clsServiceLinePayment.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReference.h"

#include <cstddef>
#include <span>
#include <vector>

namespace ediscope::model {

class ClaimPaymentDraft {
public:
    // A service line with what its collections would hold; a list that was never asked for is
    // packed as none, as a record's collection that was never created.
    struct Line {
        clsServiceLinePayment values;
        bool hasAdjustments = false;
        std::vector<clsServiceLineAdjustment> adjustments;
        bool hasReferences = false;
        std::vector<clsServiceLineReference> references;

        // Adds to the line's lists as clsServiceLineAdjCol::Add and clsServiceLineReferenceCol::Add do.
        clsServiceLineAdjustment& AddAdjustment(clsServiceLineAdjustment adjustment);
        clsServiceLineReference& AddReference(clsServiceLineReference reference);
        // The line's list of adjustments as a record's first read would make it: there, empty.
        std::vector<clsServiceLineAdjustment>& Adjustments() {
            hasAdjustments = true;
            return adjustments;
        }
    };

    // Starts over: a claim with these values and no service lines. The room of the claim before
    // serves this one.
    void Begin(clsClaimPaymentCol::Values&& values);
    clsClaimPayment& Claim() { return claim_; }
    const clsClaimPayment& Claim() const { return claim_; }
    Line& AddLine(const clsServiceLinePaymentCol::Values& values);
    // Whether the claim's list of lines exists (its first line made it), and its lines.
    bool HasLines() const { return hasLines_; }
    std::span<const Line> Lines() const { return {lines_.data(), lineCount_}; }

private:
    clsClaimPayment claim_;
    bool hasLines_ = false;
    std::vector<Line> lines_;     // the first lineCount_ are this claim's; the rest are room
    std::size_t lineCount_ = 0;
};

}  // namespace ediscope::model
