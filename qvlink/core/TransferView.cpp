// The claim list rows the transfer reads from its window, by the list view's column names.
#include "qvlink/core/TransferView.h"

namespace qvlink {

std::optional<std::string> ClaimListRow::Value(std::string_view column) const {
    const auto found = values.find(column);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

}  // namespace qvlink
