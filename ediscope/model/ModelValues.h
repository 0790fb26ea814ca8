// Values the analyzer's record classes share: the zero date, which a date that was never
// written holds, and which the staging tables store as it is (not as null).
#pragma once

#include "platform/types/DateValue.h"

namespace ediscope::model {

// 30 December 1899, 00:00.
qv::DateValue zeroDate();
bool isZeroDate(const qv::DateValue& date);

}  // namespace ediscope::model
