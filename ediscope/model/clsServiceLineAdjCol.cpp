// clsServiceLineAdjCol: adding a record with its values.
#include "ediscope/model/clsServiceLineAdjCol.h"

#include <utility>

// Builds an adjustment from its values and, through Add, appends it to the list as a shared
// record. Make works alone when the record should belong to no list; Add reuses it, so both fill a
// record identically.
clsServiceLineAdjustment clsServiceLineAdjCol::Make(std::string AdjustmentGroupCode, std::string AdjustmentReasonCode,
                                                    qv::Currency AdjustmentAmount, double AdjustmentQuantity,
                                                    std::string AdjustmentSUBNOS, std::string AdjustmentSUBREM) {
    // Each argument goes through its named setter, so the member order of
    // clsServiceLineAdjustment, which puts SUBREM before SUBNOS, does not matter here.
    clsServiceLineAdjustment made;
    made.AdjustmentGroupCode(std::move(AdjustmentGroupCode));
    made.AdjustmentReasonCode(std::move(AdjustmentReasonCode));
    made.AdjustmentAmount(AdjustmentAmount);
    made.AdjustmentQuantity(AdjustmentQuantity);
    made.AdjustmentSUBNOS(std::move(AdjustmentSUBNOS));
    made.AdjustmentSUBREM(std::move(AdjustmentSUBREM));
    return made;
}

std::shared_ptr<clsServiceLineAdjustment> clsServiceLineAdjCol::Add(
    std::string AdjustmentGroupCode,
    std::string AdjustmentReasonCode,
    qv::Currency AdjustmentAmount,
    double AdjustmentQuantity,
    std::string AdjustmentSUBNOS,
    std::string AdjustmentSUBREM,
    const std::string& sKey) {
    // The record is complete before append receives it with the key, so a refused key discards
    // just this new record.
    return append(std::make_shared<clsServiceLineAdjustment>(
                      Make(std::move(AdjustmentGroupCode), std::move(AdjustmentReasonCode), AdjustmentAmount,
                           AdjustmentQuantity, std::move(AdjustmentSUBNOS), std::move(AdjustmentSUBREM))),
                  sKey);
}
