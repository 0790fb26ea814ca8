// The tips of the claim page's code fields: the default procedure code's charge and description,
// and a diagnosis code's description, from the code libraries of the patient's group.
#pragma once

#include <string>

namespace qv {
class Database;
}

namespace claims {

// The longest tip the page shows; a longer one is cut.
inline constexpr std::size_t ToolTipLength = 79;

// The tip of control controlId (the default procedure code or one of the four diagnosis codes)
// holding code; empty for another control, an empty code or a code not in the library. A
// database error is shown and gives an empty tip.
std::string CodeToolTip(qv::Database& db, int controlId, const std::string& code, long contractId);

// The tip cut to ToolTipLength bytes, on a whole UTF-8 character.
std::string CutTip(std::string tip);

}  // namespace claims
