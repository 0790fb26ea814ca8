// A date from its parts, for tests that know their parts are valid.
#pragma once

#include "platform/types/DateValue.h"

namespace qvtest {

inline qv::DateValue date(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return *qv::DateValue::fromParts(y, m, d, h, mi, s);
}

}  // namespace qvtest
