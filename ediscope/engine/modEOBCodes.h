// The explanation-of-benefits messages of the Texas Medicaid payer, keyed by its five-digit
// EOB codes, as the 277 claim status reports spell them out.
#pragma once

#include <string_view>

namespace modEOBCodes {

// The message of the code, or "UNKNOWN CODE". The code is compared whole and exactly: no
// trimming, no leading zeros added, composites not split.
std::string_view GetEOBCodeDesc(std::string_view code);

}  // namespace modEOBCodes
