// Reads layout.txt, the field positions of a print-image page that an office may move to fit its
// receiver's form.
#include "quorvia/edi/printimage/PrintImageLayout.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Read like a C integer: leading blanks and a sign allowed, stopping at the first other
// character; no digits read as 0. Very long digit runs stay at the int's bounds.
int numberOf(std::string_view token) {
    std::size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t' || token[i] == '\r' || token[i] == '\n' ||
                                token[i] == '\v' || token[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    long long value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        if (value < 10'000'000'000LL) value = value * 10 + (token[i] - '0');
    if (negative) value = -value;
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(value);
}

std::vector<std::string_view> tokensOf(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t comma = line.find(',', at);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        if (end > at) tokens.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return tokens;
}

}  // namespace

void ReadLayout(std::istream& in, PrintImageLayout& layout) {
    std::string line;
    if (!std::getline(in, line)) return;
    layout.notes = numberOf(line) != 120;
    int field = 0;
    for (int count = 0; count < PrintImageLayout::Fields && std::getline(in, line); ++count) {
        const std::vector<std::string_view> tokens = tokensOf(line);
        if (!tokens.empty()) field = numberOf(tokens[0]);
        if (field < 0 || field >= PrintImageLayout::Fields) continue;
        PrintImageEntry& entry = layout.entries[static_cast<std::size_t>(field)];
        if (tokens.size() > 2) entry.set = true;
        if (tokens.size() > 2) entry.line = numberOf(tokens[2]);
        if (tokens.size() > 3) entry.column = numberOf(tokens[3]);
        if (tokens.size() > 4) entry.width = numberOf(tokens[4]);
    }
}

std::optional<PrintImageLayout> ReadLayoutFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    PrintImageLayout layout;
    ReadLayout(in, layout);
    return layout;
}
