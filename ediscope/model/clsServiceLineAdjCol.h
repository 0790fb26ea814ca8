// The adjustments (CAS triplets) of one 835 service line, in file order.
#pragma once

#include "ediscope/model/ModelCollection.h"
#include "ediscope/model/clsServiceLineAdjustment.h"
#include "platform/types/Currency.h"

#include <memory>
#include <string>

class clsServiceLineAdjCol : public ediscope::model::Collection<clsServiceLineAdjustment> {
public:
    // Creates a clsServiceLineAdjustment with the values, appends it (under sKey when that is not
    // empty) and returns it; throws std::invalid_argument, adding nothing, for a key in use.
    // A record with the values, in no list.
    static clsServiceLineAdjustment Make(std::string AdjustmentGroupCode, std::string AdjustmentReasonCode,
                                         qv::Currency AdjustmentAmount, double AdjustmentQuantity,
                                         std::string AdjustmentSUBNOS, std::string AdjustmentSUBREM);
    std::shared_ptr<clsServiceLineAdjustment> Add(std::string AdjustmentGroupCode,
                                                  std::string AdjustmentReasonCode,
                                                  qv::Currency AdjustmentAmount,
                                                  double AdjustmentQuantity,
                                                  std::string AdjustmentSUBNOS,
                                                  std::string AdjustmentSUBREM,
                                                  const std::string& sKey = {});
};
