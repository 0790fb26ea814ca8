// Windows-1252 <-> UTF-8. Only 0x80-0x9F differ from Latin-1; the table below holds them.
#include "platform/types/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qv::cp1252 {

namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones map to their C1 control.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are the longest form needed here: callers pass a byte's own value or an entry of
// kHighTable, whose largest is 0x2122. For example 0x20AC is written as E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Characters 0x80 to 0x9F are kept out of the direct range and must be found in the table: U+0081
// sits at index 1 and gives byte 0x81, but U+0080 is not there and gives '?'.
char byteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

bool isAscii(std::string_view text) {
    // A word at a time, the last one overlapping the one before: every text the analyzer keeps
    // passes here, nearly all of them ASCII and short.
    const char* const at = text.data();
    const std::size_t size = text.size();
    if (size >= 8) {
        std::uint64_t high = 0;
        std::uint64_t word = 0;
        // The strict '<' leaves the end to the load after the loop: 8 bytes skip the loop, 17 are
        // read at 0, 8 and finally 9. memcpy is used because the text may start at an unaligned
        // address.
        for (std::size_t from = 0; from + 8 < size; from += 8) {
            std::memcpy(&word, at + from, sizeof word);
            high |= word;
        }
        std::memcpy(&word, at + size - 8, sizeof word);
        return ((high | word) & 0x8080808080808080ULL) == 0;
    }
    // Two loads cover 4 to 7 bytes; with 5 they read bytes 0-3 and 1-4.
    if (size >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, at, sizeof first);
        std::memcpy(&last, at + size - 4, sizeof last);
        return ((first | last) & 0x80808080U) == 0;
    }
    // Up to three bytes are left. An empty text keeps high at 0 and counts as ASCII.
    unsigned high = 0;
    for (std::size_t k = 0; k < size; ++k) high |= static_cast<unsigned char>(at[k]);
    return (high & 0x80U) == 0;
}

std::string toUtf8(std::string_view bytes) {
    if (isAscii(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    // Only an estimate: a byte can grow to three, and the string then reallocates.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char b : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and miss the table range
        // without this cast.
        const auto u = static_cast<unsigned char>(b);
        appendUtf8(out, u >= 0x80 && u <= 0x9F ? kHighTable[u - 0x80] : static_cast<char32_t>(u));
    }
    return out;
}

std::string fromUtf8(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    std::string out;
    // Enough for any input, since each pass consumes at least one byte and writes exactly one.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot start a character, such as a stray 0x80 to 0xBF.
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // The length test comes first so that the loop never reads past the end of the text.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(byteFor(c));
        i += length;
    }
    return out;
}

}  // namespace qv::cp1252
