// Test helper: the bytes the older releases' class library wrote for archived strings, so
// tests and benchmarks can make template files and legacy code files of any form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

inline void appendLittle(std::string& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A text with the shortest length prefix (or the one asked for).
enum class Prefix { Shortest, Sixteen, ThirtyTwo };
inline std::string archived(const std::string& bytes, Prefix prefix = Prefix::Shortest) {
    std::string out;
    const std::size_t n = bytes.size();
    if (prefix == Prefix::Shortest && n < 0xFF) {
        appendLittle(out, n, 1);
    } else if (prefix != Prefix::ThirtyTwo && n < 0xFFFE) {
        out += '\xFF';
        appendLittle(out, n, 2);
    } else {
        out += '\xFF';
        appendLittle(out, 0xFFFF, 2);
        appendLittle(out, n, 4);
    }
    return out + bytes;
}

// A text of 16-bit characters: the marker 0xFF 0xFFFE, then the length in characters, then the units.
inline std::string archivedWide(const std::u16string& units) {
    std::string out = "\xFF\xFE\xFF";
    out += static_cast<char>(units.size());
    for (const char16_t unit : units) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

// A list: the count (16 bits, or 0xFFFF and 32 bits when asked or needed), then the strings
// already in archive form.
inline std::string archivedList(const std::vector<std::string>& strings, bool longCount = false) {
    std::string out;
    if (longCount || strings.size() >= 0xFFFF) {
        appendLittle(out, 0xFFFF, 2);
        appendLittle(out, strings.size(), 4);
    } else {
        appendLittle(out, strings.size(), 2);
    }
    for (const std::string& text : strings) out += text;
    return out;
}

}  // namespace qvtest
