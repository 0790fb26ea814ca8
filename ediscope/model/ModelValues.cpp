// The zero date of the analyzer's records.
#include "ediscope/model/ModelValues.h"

namespace ediscope::model {

qv::DateValue zeroDate() {
    static const qv::DateValue zero = *qv::DateValue::fromParts(1899, 12, 30);
    return zero;
}

bool isZeroDate(const qv::DateValue& date) {
    return date == zeroDate();
}

}  // namespace ediscope::model
