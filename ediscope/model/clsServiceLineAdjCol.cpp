// clsServiceLineAdjCol: adding a record with its values.
#include "ediscope/model/clsServiceLineAdjCol.h"

#include <utility>

std::shared_ptr<clsServiceLineAdjustment> clsServiceLineAdjCol::Add(
    std::string AdjustmentGroupCode,
    std::string AdjustmentReasonCode,
    qv::Currency AdjustmentAmount,
    double AdjustmentQuantity,
    std::string AdjustmentSUBNOS,
    std::string AdjustmentSUBREM,
    const std::string& sKey) {
    auto record = std::make_shared<clsServiceLineAdjustment>();
    record->AdjustmentGroupCode(std::move(AdjustmentGroupCode));
    record->AdjustmentReasonCode(std::move(AdjustmentReasonCode));
    record->AdjustmentAmount(AdjustmentAmount);
    record->AdjustmentQuantity(AdjustmentQuantity);
    record->AdjustmentSUBNOS(std::move(AdjustmentSUBNOS));
    record->AdjustmentSUBREM(std::move(AdjustmentSUBREM));
    return append(std::move(record), sKey);
}
