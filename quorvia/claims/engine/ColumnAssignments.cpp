// Column/value pairs for one bound UPDATE or INSERT, and the cell rules claims and claim templates share.
#include "quorvia/claims/engine/ColumnAssignments.h"

#include "quorvia/claims/engine/ClaimText.h"

namespace claims {

std::optional<std::string> TextValue(const std::string& text, std::size_t max) {
    std::string value = TrimRight(text);
    if (max > 0 && value.size() > max) value.resize(max);
    if (value.empty()) return std::nullopt;
    return value;
}

std::pair<std::optional<std::string>, std::optional<std::string>> ProcedureColumns(const std::string& cell) {
    const std::string code = TrimRight(cell);
    const std::size_t slash = code.find('/');
    if (slash == std::string::npos) return {TextValue(code), TextValue(code)};
    const std::size_t second = code.find('/', slash + 1);
    return {TextValue(code.substr(0, slash)),
            TextValue(code.substr(slash + 1, second == std::string::npos ? std::string::npos : second - slash - 1))};
}

}  // namespace claims
