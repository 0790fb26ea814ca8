// The delimited-item and character routines the import/export wizard and the accounting transfer share.
#include "shared/TextRoutines.h"

namespace qvtext {

// A lenient decoder that never rejects its input: each round consumes at least one byte, so the
// loop ends on any text. A continuation byte without a lead becomes the character of the same
// number.
std::u32string ToChars(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. "é" is C3 A9: C3 gives 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        std::size_t j = i + 1;
        // Stops early at a byte that is no continuation or at the end of the text; the byte that
        // stopped it is then read as the next character.
        for (; extra > 0 && j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80; --extra, ++j) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

// Each range takes the shortest form that holds it, one to four bytes. 0x20AC falls in the third
// and becomes E2 82 AC.
std::string ToText(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t cp : chars) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Upper and lower case pair up for a-z and the Latin-1 letters a-grave to thorn.
char32_t Lower(char32_t c) {
    // 0xD7, the multiplication sign, lies among the capitals without being one. The mapping is one
    // character to one, which ReplaceString relies on to keep positions equal.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    return c;
}
char32_t Upper(char32_t c) {
    // 0xF7 is the division sign. 0xDF and 0xFF stay as they are, having no capital within Latin-1.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    return c;
}
std::vector<std::size_t> FindAll(std::u32string_view text, std::u32string_view search) {
    std::vector<std::size_t> found;
    // find matches an empty text at every position; returning here makes an empty delimiter count
    // as one item.
    if (search.empty()) return found;
    for (std::size_t at = text.find(search); at != std::u32string_view::npos; at = text.find(search, at + 1)) {
        found.push_back(at);
    }
    return found;
}

std::string GetDelimitedWord(std::string_view text, std::int32_t index, std::string_view delimiter) {
    if (index < 1) index = 1;
    // The count uses the whole delimiter, the cutting below only its first character. "a, b" with
    // ", " counts 2, and item 2 is " b", blank included.
    if (index > CountDelimitedWords(text, delimiter)) return {};
    const std::u32string chars = ToChars(text);
    const std::u32string delim = ToChars(delimiter);
    // An empty delimiter counts one item, so only the first item gets this far, and it is the
    // whole text.
    if (delim.empty()) return std::string(text);
    std::size_t begin = 0;
    for (std::int32_t item = 1; item < index; ++item) {
        const std::size_t at = chars.find(delim[0], begin);
        if (at == std::u32string::npos) return {};
        begin = at + 1;
    }
    const std::size_t end = chars.find(delim[0], begin);
    // For item 2 of "a;b;c" begin is 2 and end 3, giving "b". For item 2 of "a;" begin equals the
    // length, which substr allows, giving an empty text.
    return ToText(std::u32string_view(chars).substr(begin, end == std::u32string::npos ? std::u32string::npos : end - begin));
}

std::int32_t CountDelimitedWords(std::string_view text, std::string_view delimiter) {
    return 1 + static_cast<std::int32_t>(FindAll(ToChars(text), ToChars(delimiter)).size());
}

std::string StripChars(std::string_view text, std::string_view characters) {
    const std::u32string set = ToChars(characters);
    std::u32string out;
    for (char32_t c : ToChars(text)) {
        if (set.find(c) == std::u32string::npos) out.push_back(c);
    }
    return ToText(out);
}

std::string ReplaceString(std::string_view text, std::string_view search, std::string_view replacement,
                          bool caseSensitive) {
    std::u32string chars = ToChars(text);
    std::u32string wanted = ToChars(search);
    if (wanted.empty()) return std::string(text);
    const std::u32string with = ToChars(replacement);
    auto fold = [&](std::u32string s) {
        if (!caseSensitive) {
            for (char32_t& c : s) c = Lower(c);
        }
        return s;
    };
    wanted = fold(wanted);
    // The search runs on this folded copy while chars keeps the original case for the result.
    std::u32string folded = fold(chars);
    std::size_t at = folded.find(wanted);
    while (at != std::u32string::npos) {
        chars.replace(at, wanted.size(), with);
        // Both texts get the same change, so a position found in folded remains valid in chars.
        folded.replace(at, wanted.size(), fold(with));
        // Continuing after the inserted text keeps it from being searched: "a" to "aa" turns "aba"
        // into "aabaa" and ends. Text joined by a removal is not revisited from its start: "aabb"
        // without "ab" gives "ab".
        at = folded.find(wanted, at + with.size());
    }
    return ToText(chars);
}

// Working on bytes is enough, since no byte of a multi-byte UTF-8 character lies in the range '0'
// to '9'.
std::string GetNumbers(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    return digits;
}

}  // namespace qvtext
