// Random identifiers for workstations, claim links and the analyzer's records.
#pragma once

#include <string>

namespace qv {

// A new random (version 4) GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case,
// 38 characters. Throws std::runtime_error only when the system has no source of random bytes.
std::string NewGuidText();

}  // namespace qv
