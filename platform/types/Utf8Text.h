// Counting and cutting UTF-8 text by characters, not bytes: the sizes of text columns and of the
// fields of files and forms are counted in characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::utf8 {

constexpr bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuationByte(c)) ++count;
    return count;
}

// The first count characters of text; all of it when it holds no more.
inline std::string firstCharacters(std::string_view text, std::size_t count) {
    if (text.size() <= count) return std::string(text);   // no more characters than bytes
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isContinuationByte(text[at])) continue;
        if (seen++ == count) return std::string(text.substr(0, at));
    }
    return std::string(text);
}

}  // namespace qv::utf8
