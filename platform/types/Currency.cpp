// Exact decimal money: parsing typed and plain amounts into ten-thousandths and back to text.
// All arithmetic is on 64-bit integers with explicit overflow checks; nothing goes through a double.
#include "platform/types/Currency.h"
#include "platform/types/TextScan.h"

#include <charconv>
#include <limits>

namespace qv {

namespace {

constexpr std::uint64_t kMaxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr std::uint64_t kMaxNegative = kMaxPositive + 1;  // |INT64_MIN|

[[noreturn]] void throwOutOfRange() {
    throw InvalidMoney("money amount beyond the range of a currency value");
}

[[noreturn]] void throwNotMoney(std::string_view text) {
    throw InvalidMoney("not a money amount: \"" + std::string(text) + "\"");
}

using textscan::isBlank;
using textscan::isDigit;
using textscan::trimBlanks;

std::uint64_t magnitudeOf(std::int64_t raw) {
    return raw < 0 ? ~static_cast<std::uint64_t>(raw) + 1 : static_cast<std::uint64_t>(raw);
}

// The first four fraction digits as ten-thousandths, the fifth rounding half away from zero.
std::uint64_t tenThousandths(std::string_view fracDigits) {
    std::uint64_t fraction = 0;
    for (std::size_t i = 0; i < 4; ++i)
        fraction = fraction * 10 + (i < fracDigits.size() ? static_cast<std::uint64_t>(fracDigits[i] - '0') : 0);
    return fracDigits.size() > 4 && fracDigits[4] >= '5' ? fraction + 1 : fraction;
}

// Builds the value from validated decimal digits. intDigits may hold ',' between digits
// (already checked by the caller); fraction digits past the fourth round half away from zero.
Currency fromDecimal(bool negative, std::string_view intDigits, std::string_view fracDigits) {
    std::uint64_t units = 0;
    for (char c : intDigits) {
        if (c == ',') continue;
        if (__builtin_mul_overflow(units, std::uint64_t{10}, &units) ||
            __builtin_add_overflow(units, static_cast<std::uint64_t>(c - '0'), &units))
            throwOutOfRange();
    }
    const std::uint64_t fraction = tenThousandths(fracDigits);
    std::uint64_t magnitude = 0;
    if (__builtin_mul_overflow(units, static_cast<std::uint64_t>(Currency::Scale), &magnitude) ||
        __builtin_add_overflow(magnitude, fraction, &magnitude))
        throwOutOfRange();
    if (magnitude > (negative ? kMaxNegative : kMaxPositive)) throwOutOfRange();

    const std::int64_t raw = negative ? static_cast<std::int64_t>(~magnitude + 1)
                                      : static_cast<std::int64_t>(magnitude);
    return Currency::fromRaw(raw);
}

// Reads "digits[,digits...][.[digits]]" or ".digits" filling the whole of text.
// allowCommas: ',' is accepted between two digits of the integer part, as people type it.
bool splitNumber(std::string_view text, bool allowCommas, std::string_view& intDigits,
                 std::string_view& fracDigits) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isDigit(c)) {
            ++i;
        } else if (c == ',' && allowCommas && i > 0 && isDigit(text[i - 1]) && i + 1 < text.size() &&
                   isDigit(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    intDigits = text.substr(0, i);
    fracDigits = {};
    if (i < text.size() && text[i] == '.') {
        const std::size_t start = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        fracDigits = text.substr(start, i - start);
    }
    return i == text.size() && (!intDigits.empty() || !fracDigits.empty());
}

}  // namespace

Currency Currency::fromCents(std::int64_t cents) {
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(cents, Scale / 100, &raw)) throwOutOfRange();
    return Currency(raw);
}

std::string Currency::toText() const {
    static_assert(Scale == 10000, "four decimals");
    const std::uint64_t magnitude = magnitudeOf(raw_);
    // Reports write amounts by the million: no formatting machinery.
    char buffer[32];
    char* at = buffer;
    if (raw_ < 0) *at++ = '-';
    at = std::to_chars(at, buffer + sizeof buffer, magnitude / Scale).ptr;
    *at++ = '.';
    std::uint64_t fraction = magnitude % Scale;
    for (int digit = 3; digit >= 0; --digit) {
        at[digit] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return std::string(buffer, at + 4);
}

std::string Currency::toShortText() const {
    std::string text = toText();
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

Currency Currency::operator-() const {
    if (raw_ == std::numeric_limits<std::int64_t>::min()) throwOutOfRange();
    return Currency(-raw_);
}

Currency Currency::operator+(Currency other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(raw_, other.raw_, &sum)) throwOutOfRange();
    return Currency(sum);
}

Currency Currency::operator-(Currency other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(raw_, other.raw_, &difference)) throwOutOfRange();
    return Currency(difference);
}

Currency Currency::multipliedBy(std::string_view quantity, int decimalShift) const {
    std::string_view rest = quantity;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::string_view intDigits;
    std::string_view fracDigits;
    if (decimalShift < 0 || !splitNumber(rest, false, intDigits, fracDigits)) {
        throw InvalidMoney("not a quantity: \"" + std::string(quantity) + "\"");
    }
    // The quantity as digits over a power of ten; leading zeros do not count against the limit.
    unsigned __int128 digits = 0;
    int scale = static_cast<int>(fracDigits.size()) + decimalShift;
    int significant = 0;
    for (std::string_view part : {intDigits, fracDigits}) {
        for (char c : part) {
            if (digits == 0 && c == '0') continue;
            if (++significant > 18) throw InvalidMoney("quantity with too many digits: \"" + std::string(quantity) + "\"");
            digits = digits * 10 + static_cast<unsigned>(c - '0');
        }
    }
    if (scale > 30) throw InvalidMoney("quantity with too many decimals: \"" + std::string(quantity) + "\"");
    // raw * digits / 10^scale is in ten-thousandths; cents are a hundred of them.
    unsigned __int128 divisor = 100;
    for (int i = 0; i < scale; ++i) divisor *= 10;
    const unsigned __int128 product = static_cast<unsigned __int128>(magnitudeOf(raw_)) * digits;
    unsigned __int128 cents = product / divisor;
    if ((product % divisor) * 2 >= divisor) ++cents;
    const bool resultNegative = (raw_ < 0) != negative && cents != 0;
    const unsigned __int128 magnitude = cents * 100;
    if (magnitude > (resultNegative ? kMaxNegative : kMaxPositive)) throwOutOfRange();
    const auto small = static_cast<std::uint64_t>(magnitude);
    return Currency(resultNegative ? static_cast<std::int64_t>(~small + 1) : static_cast<std::int64_t>(small));
}

Currency parseCurrency(std::string_view text) {
    std::string_view rest = trimBlanks(text);
    bool negative = false;
    const bool parenthesised = rest.size() >= 2 && rest.front() == '(';
    if (parenthesised) {
        if (rest.back() != ')') throwNotMoney(text);
        rest = trimBlanks(rest.substr(1, rest.size() - 2));
        negative = true;
    }
    // A sign may stand before or after the '$' ("-$5", "$-5"), never inside parentheses.
    auto takeSign = [&]() {
        if (rest.empty() || (rest.front() != '-' && rest.front() != '+')) return false;
        if (parenthesised) throwNotMoney(text);
        negative = rest.front() == '-';
        rest.remove_prefix(1);
        return true;
    };
    const bool signFirst = takeSign();
    if (!rest.empty() && rest.front() == '$') {
        rest = trimBlanks(rest.substr(1));
        if (!signFirst) takeSign();
    }

    std::string_view intDigits;
    std::string_view fracDigits;
    if (!splitNumber(rest, true, intDigits, fracDigits)) throwNotMoney(text);
    return fromDecimal(negative, intDigits, fracDigits);
}

Currency parsePlainNumber(std::string_view text) {
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    // The usual amount in one pass: a whole part of up to 14 digits is within the range however
    // it rounds. Anything else, and every fault, goes the long way.
    {
        std::uint64_t units = 0;
        std::size_t at = 0;
        for (; at < rest.size() && at < 14 && isDigit(rest[at]); ++at)
            units = units * 10 + static_cast<std::uint64_t>(rest[at] - '0');
        const std::size_t wholeDigits = at;
        std::string_view fracDigits;
        if (at < rest.size() && rest[at] == '.') {
            const std::size_t start = ++at;
            while (at < rest.size() && isDigit(rest[at])) ++at;
            fracDigits = rest.substr(start, at - start);
        }
        if (at == rest.size() && wholeDigits + fracDigits.size() > 0) {
            const std::uint64_t magnitude =
                units * static_cast<std::uint64_t>(Currency::Scale) + tenThousandths(fracDigits);
            return Currency::fromRaw(negative ? static_cast<std::int64_t>(~magnitude + 1)
                                              : static_cast<std::int64_t>(magnitude));
        }
    }
    std::string_view intDigits;
    std::string_view fracDigits;
    if (!splitNumber(rest, false, intDigits, fracDigits)) throwNotMoney(text);
    return fromDecimal(negative, intDigits, fracDigits);
}

}  // namespace qv
