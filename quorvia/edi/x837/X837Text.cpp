// The small text pieces the 837 builders share: byte cuts and pads, "%g" without the locale, money and
// dates.
#include "quorvia/edi/x837/X837Text.h"

#include "platform/types/UserLocale.h"
#include "quorvia/app/DateParts.h"
#include "quorvia/app/MoneyParts.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace x837 {

// Cuts, pads, formats and parses short texts for the 837 builders, counting bytes rather than
// characters. The helpers work on their arguments alone, apart from the date parsing that goes
// through the user's locale, and the data they share is the constant X12Table. Input that cannot
// be used is answered by an empty text, nullopt or the text unchanged, depending on the helper, so
// a caller must know which one applies.
std::string cut(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, n));
}

// Gives exactly n bytes, since longer text is cut: with n = 5, "AB" gets three blanks and "ABCDEF"
// becomes "ABCDE".
std::string pad(std::string_view text, std::size_t n) {
    std::string result(text.substr(0, n));
    result.resize(n, ' ');
    return result;
}

// The width is a minimum: with width 4, 7 becomes "0007" but 12345 keeps all five digits. A minus
// sign takes one of the places.
std::string zeroPad(long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return buffer;
}

// Six significant digits without trailing zeros: 0.1234567 gives "0.123457", and 1234567 gives
// "1.23457e+06".
std::string general(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string money(const std::optional<qv::Currency>& amount) {
    return CMoneyParts(amount).m_Amount;
}

std::string ccyymmdd(const std::optional<qv::DateValue>& date) {
    CDateParts parts;
    if (!parts.SetDate(date)) return {};
    return parts.m_Year4 + parts.m_Month + parts.m_Day;
}

// Text that does not parse as a date is returned as typed, so the result is not certain to be
// eight digits.
std::string dateTextToD8(const std::string& text) {
    const auto date = qv::locale::parseDateTime(text);
    return date ? ccyymmdd(date) : text;
}

// Normalizes a typed time to four digits, hours then minutes, or gives nullopt when it cannot be
// read as a time of day.
std::optional<std::string> admissionTime(std::string_view typed) {
    const std::string text = trim(typed);
    std::string digits;
    const std::size_t colon = text.find(':');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the first colon is skipped; a second one fails the digit test below.
        if (i == colon) continue;
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        digits += text[i];
    }
    if (colon != std::string::npos) {
        // "8:30": hours before the colon, two digits of minutes after it.
        if (colon == 0 || colon > 2 || text.size() - colon - 1 != 2) return std::nullopt;
        // The checks above leave one or two hour digits and two minute digits, so filling up the
        // hours gives four: "8:30" was collected as "830" and becomes "0830".
        digits = std::string(2 - colon, '0') + digits;
    } else if (digits.empty() || digits.size() > 4) {
        return std::nullopt;
    } else if (digits.size() <= 2) {
        // One or two digits are hours alone: "8" becomes "0800".
        digits = std::string(2 - digits.size(), '0') + digits + "00";
    } else {
        // Three digits are one hour digit and two of minutes: "830" becomes "0830".
        digits = std::string(4 - digits.size(), '0') + digits;
    }
    // All branches arrive here with exactly four digits, which the two substr calls need. "2359"
    // passes and "2400" does not.
    if (std::stoi(digits.substr(0, 2)) > 23 || std::stoi(digits.substr(2, 2)) > 59) return std::nullopt;
    return digits;
}

std::string trimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(0, end));
}

// Strips blanks and tabs only; line ends stay.
std::string trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    return trimRight(text.substr(begin));
}

// The index counts from 0. In "A**C" index 1 is empty and index 2 is "C"; index 3 does not exist
// and also gives an empty text, so starFieldCount is needed to tell the two apart.
std::string starField(std::string_view text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t star = text.find('*', start);
        if (star == std::string_view::npos) return {};
        start = star + 1;
    }
    const std::size_t end = text.find('*', start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Counts the stars plus one, so an empty text has one field.
int starFieldCount(std::string_view text) {
    int count = 1;
    for (char c : text) count += c == '*' ? 1 : 0;
    return count;
}

// Takes the text between the first start mark and the first end mark after it; if either is absent
// the result is empty.
std::string delimitedField(std::string_view text, std::string_view start, std::string_view end) {
    const std::size_t at = text.find(start);
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + start.size();
    const std::size_t to = text.find(end, from);
    if (to == std::string_view::npos) return {};
    return std::string(text.substr(from, to - from));
}

// Pads three groups of digits to 5, 4 and 2 places: "1234-567-8" becomes "01234056708". A single
// group is returned as its digits without padding, and anything else comes back unchanged.
std::string ndc11(std::string_view code) {
    std::vector<std::string> parts(1);
    for (char c : code) {
        if (c >= '0' && c <= '9') {
            parts.back() += c;
        } else if (c == '-' || c == ' ' || c == '.') {
            // A new group opens only after a filled one, so leading and repeated separators add no
            // empty groups.
            if (!parts.back().empty()) parts.emplace_back();
        } else {
            return std::string(code);
        }
    }
    // A separator at the end has opened a group that stayed empty.
    if (parts.back().empty()) parts.pop_back();
    if (parts.size() == 1) return parts.front();
    // The size limits also keep width - part.size() in zeros from wrapping below zero.
    if (parts.size() != 3 || parts[0].size() > 5 || parts[1].size() > 4 || parts[2].size() > 2) return std::string(code);
    auto zeros = [](const std::string& part, std::size_t width) { return std::string(width - part.size(), '0') + part; };
    return zeros(parts[0], 5) + zeros(parts[1], 4) + zeros(parts[2], 2);
}

// Runs of separators give no empty codes: "A1, B2**C3" yields A1, B2 and C3.
std::vector<std::string> splitCodes(std::string_view text) {
    std::vector<std::string> codes;
    std::string code;
    for (char c : text) {
        if (c == '*' || c == ',' || c == ' ' || c == '\t') {
            if (!code.empty()) codes.push_back(std::exchange(code, {}));
        } else {
            code += c;
        }
    }
    if (!code.empty()) codes.push_back(code);
    return codes;
}

// Drops leading blanks and keeps one of each run, so at most one is left at the end for the final
// pop_back. Tabs are kept.
std::string squeezeBlanks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == ' ' && (result.empty() || result.back() == ' ')) continue;
        result += c;
    }
    if (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}

namespace detail {

namespace {

// Maps each Windows-1252 byte to one or two characters; a second character of 0 means there is
// only one. Bytes that are not set keep an entry of two zeros.
constexpr std::array<X12Replacement, 256> makeX12Table() {
    std::array<X12Replacement, 256> table{};
    auto set = [&](unsigned b, const char* text) { table[b] = {text[0], text[0] ? text[1] : '\0'}; };
    for (unsigned b = 'A'; b <= 'Z'; ++b) table[b] = {static_cast<char>(b), 0};
    for (unsigned b = 'a'; b <= 'z'; ++b) table[b] = {static_cast<char>(b), 0};
    for (unsigned b = '0'; b <= '9'; ++b) table[b] = {static_cast<char>(b), 0};
    // Basic and extended punctuation ('^' and '`' belong to neither set).
    for (const char* p = " !\"&'()*+,-./:;?=%~@[]_{}\\|<>#$"; *p; ++p) table[static_cast<unsigned char>(*p)] = {*p, 0};
    // Letters with marks and the ligatures of Windows-1252.
    set(0x83, "f");  set(0x8A, "S");  set(0x8C, "OE"); set(0x8E, "Z");
    set(0x9A, "s");  set(0x9C, "oe"); set(0x9E, "z");  set(0x9F, "Y");
    for (unsigned b = 0xC0; b <= 0xC5; ++b) set(b, "A");
    set(0xC6, "AE"); set(0xC7, "C");
    for (unsigned b = 0xC8; b <= 0xCB; ++b) set(b, "E");
    for (unsigned b = 0xCC; b <= 0xCF; ++b) set(b, "I");
    set(0xD0, "D");  set(0xD1, "N");
    // The range stops before 0xD7, the multiplication sign, which is no letter and keeps its zero
    // entry; the lower-case range below stops before 0xF7, the division sign, likewise.
    for (unsigned b = 0xD2; b <= 0xD6; ++b) set(b, "O");
    set(0xD8, "O");
    for (unsigned b = 0xD9; b <= 0xDC; ++b) set(b, "U");
    set(0xDD, "Y");  set(0xDE, "TH"); set(0xDF, "ss");
    for (unsigned b = 0xE0; b <= 0xE5; ++b) set(b, "a");
    set(0xE6, "ae"); set(0xE7, "c");
    for (unsigned b = 0xE8; b <= 0xEB; ++b) set(b, "e");
    for (unsigned b = 0xEC; b <= 0xEF; ++b) set(b, "i");
    set(0xF0, "d");  set(0xF1, "n");
    for (unsigned b = 0xF2; b <= 0xF6; ++b) set(b, "o");
    set(0xF8, "o");
    for (unsigned b = 0xF9; b <= 0xFC; ++b) set(b, "u");
    set(0xFD, "y");  set(0xFE, "th"); set(0xFF, "y");
    // What a word processor puts in place of a plain quote, hyphen or blank.
    set(0x91, "'");  set(0x92, "'");  set(0x93, "\""); set(0x94, "\""); set(0x96, "-"); set(0x97, "-");
    set(0xA0, " ");
    return table;
}

}  // namespace

// Built from a constexpr function, so it is filled before any static object's constructor runs.
const std::array<X12Replacement, 256> X12Table = makeX12Table();

}  // namespace detail

// The reserve is a first guess only, as a byte with a two-character replacement can make the
// result longer than the text.
std::string x12Characters(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) appendX12Character(result, c);
    return result;
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal;
// an empty prefix matches everything.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace x837
