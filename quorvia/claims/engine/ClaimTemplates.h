// A claim template as the page applies it: the diagnoses, the four providers and the service
// lines of a stored template or of the patient's latest claim, each line as the cells it gives
// the two grids. Fields stay apart, so a tab or line break inside a stored value is just text.
#pragma once

#include "quorvia/claims/engine/ClaimLines.h"

#include <array>
#include <string>
#include <vector>

namespace claims {

inline constexpr const char* UsePreviousClaim = "<Use Previous Claim>";

struct TemplateLine {
    ServiceLine cells;                 // dates and GUID empty; the page supplies them
    bool contractAdjustment = false;   // CurrencyCol3 above zero: a 'Contract Adj' payment follows the line
};

struct ClaimTemplate {
    std::array<std::string, 4> diagnoses;
    std::array<long, 4> providers{};   // rendering, facility, ordering, supervising; 0 = none
    std::vector<TemplateLine> lines;
};

}  // namespace claims
