#include "qvlink/core/TransferView.h"

#include <algorithm>
#include <cctype>

namespace qvlink {

bool ColumnNameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

std::optional<std::string> ClaimListRow::Value(std::string_view column) const {
    const auto found = values.find(column);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

}  // namespace qvlink
