// Compare of two list rows by the text of the sort column.
#include "quorvia/app/ListSort.h"

#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <string_view>

namespace {

using qv::textscan::isDigit;

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The leading decimal number as a 32-bit integer; beyond that range it is clamped.
std::int32_t leadingInt32(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t limit = static_cast<std::int64_t>(INT32_MAX) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i] - '0'), limit);
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX));
}

// The leading decimal number with fraction and exponent ("-1.5e3xyz" is -1500); 0 when
// there is none. Only decimal digits count: no hexadecimal, no "inf" or "nan" words, and
// the point is '.' whatever locale the program runs in.
double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    std::size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < text.size() && isDigit(text[exponent])) {
            i = exponent;
            while (i < text.size() && isDigit(text[i])) {
                ++i;
            }
        }
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string number(text.substr(begin, i - begin));
    if (cLocale == static_cast<locale_t>(0)) {
        return std::strtod(number.c_str(), nullptr);  // newlocale fails only when memory runs out
    }
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// The order of two texts without regard to the case of A to Z: negative, zero or positive.
int orderIgnoringCase(std::string_view a, std::string_view b) {
    if (qv::textscan::lessIgnoringCase(a, b)) return -1;
    return qv::textscan::lessIgnoringCase(b, a) ? 1 : 0;
}

int clampToInt(std::int64_t value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

int ListSortCompare(const CListSortItem& first, const CListSortItem& second, int sortParameter) {
    const int sign = sortParameter >= 0 ? 1 : -1;
    const std::int64_t type = sortParameter >= 0 ? sortParameter : -static_cast<std::int64_t>(sortParameter);
    const std::string& text1 = first.columnText;
    const std::string& text2 = second.columnText;

    switch (type) {
    case ListSortInteger: {
        std::int64_t difference = static_cast<std::int64_t>(leadingInt32(text1)) - leadingInt32(text2);
        return clampToInt(difference * sign);
    }
    case ListSortText:
        return orderIgnoringCase(text1, text2) * sign;
    case ListSortDate: {
        auto date1 = qv::locale::parseDateTime(text1);
        auto date2 = qv::locale::parseDateTime(text2);
        if (date1 && date2) {
            return *date1 < *date2 ? -sign : sign;
        }
        if (date1) {
            return sign;
        }
        if (date2) {
            return -sign;
        }
        return 0;
    }
    case ListSortNumber:
        return leadingNumber(text1) < leadingNumber(text2) ? -sign : sign;
    case ListSortMoney: {
        // Text that is not money counts as zero, as a failed currency parse leaves it.
        qv::Currency amount1 = qv::locale::parseMoney(text1).value_or(qv::Currency());
        qv::Currency amount2 = qv::locale::parseMoney(text2).value_or(qv::Currency());
        return amount1 < amount2 ? -sign : sign;
    }
    default:
        return 0;
    }
}
