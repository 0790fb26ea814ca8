#include "qvlink/core/TransferErrors.h"

#include <charconv>

namespace qvlink {

std::optional<std::int32_t> ErrorFieldPosition(const std::string& field) {
    std::size_t from = field.find_first_not_of(" \t");
    std::size_t to = field.find_last_not_of(" \t");
    if (from == std::string::npos) return std::nullopt;
    std::int32_t position = 0;
    const char* first = field.data() + from;
    const char* last = field.data() + to + 1;
    auto [end, error] = std::from_chars(first, last, position);
    if (error != std::errc{} || end != last || position < 1) return std::nullopt;
    return position;
}

}  // namespace qvlink
