// The analyzer's code lists ({code, text} rows written in the source), each indexed once, on its
// first look-up: a remittance of millions of segments looks a code up for most of them. A code
// of up to seven bytes is one number, so a look-up is a search among numbers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace ediscope {

struct CodeText {
    std::string_view code;
    std::string_view text;
};

// The code as a number: its bytes, its length in the top byte; nullopt for a longer code.
constexpr std::optional<std::uint64_t> CodeNumber(std::string_view code) {
    if (code.size() > 7) return std::nullopt;
    std::uint64_t number = std::uint64_t{code.size()} << 56;
    for (std::size_t i = 0; i < code.size(); ++i)
        number |= std::uint64_t{static_cast<unsigned char>(code[i])} << (8 * i);
    return number;
}

// The text of the code in the list, or nullopt; where a list names a code twice, its first row.
template <const auto& List>
std::optional<std::string_view> FindCode(std::string_view code) {
    using Row = std::pair<std::uint64_t, std::string_view>;
    static const std::vector<Row> byNumber = [] {
        std::vector<Row> rows;
        rows.reserve(std::size(List));
        for (const CodeText& row : List) {
            const std::optional<std::uint64_t> number = CodeNumber(row.code);
            if (!number) throw std::logic_error("a listed code longer than seven bytes");
            rows.emplace_back(*number, row.text);
        }
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.first < b.first; });
        return rows;
    }();
    const std::optional<std::uint64_t> number = CodeNumber(code);
    if (!number) return std::nullopt;
    const auto found = std::lower_bound(byNumber.begin(), byNumber.end(), *number,
                                        [](const Row& row, std::uint64_t wanted) { return row.first < wanted; });
    if (found == byNumber.end() || found->first != *number) return std::nullopt;
    return found->second;
}

}  // namespace ediscope
