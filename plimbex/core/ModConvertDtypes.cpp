// qbXML value conversions. Written without the C library's locale: the accounting program's
// texts always use "." and year-month-day whatever the user's settings say.
#include "plimbex/core/ModConvertDtypes.h"

#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace ModConvertDtypes {
namespace {

// Turns element text into typed values and back, raising ComError 13 for bad syntax and 6 for a
// value out of range. Readers trim the text, optionally drop a percent sign, then parse through
// readCurrency for exact decimals or readDouble for floating point. Writers work on integer
// ten-thousandths or on decimal digits, so binary fractions don't disturb the rounding. Except for
// the version test in DateTimeToStr and the user's date form in StrToDate, results depend on the
// argument alone.
constexpr std::int32_t kTypeMismatch = 13;

[[noreturn]] void raiseTypeMismatch() { throw plimbex::ComError(kTypeMismatch, "Plimbex", "Type mismatch"); }
[[noreturn]] void raiseOverflow() { throw plimbex::ComError(plimbex::kOverflow, "Plimbex", "Overflow"); }

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::string_view dropPercent(std::string_view s) {
    // Trimmed on both sides of the sign, so " 12.5 % " becomes "12.5".
    s = trim(s);
    if (!s.empty() && s.back() == '%') s.remove_suffix(1);
    return trim(s);
}

// "[+-]digits[.digits]" or "[+-].digits"; the syntax the plain-number reader accepts.
bool isPlainNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; digits = true; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; digits = true; }
    }
    // At least one digit is required, so "", "-" and "." fail, while "5." and ".5" pass.
    return digits && i == s.size();
}

qv::Currency readCurrency(std::string_view s) {
    if (!isPlainNumber(s)) raiseTypeMismatch();
    if (s.front() == '+') s.remove_prefix(1);
    try {
        return qv::parsePlainNumber(s);
    } catch (const qv::InvalidMoney&) {
        raiseOverflow();  // the syntax is right, so only the range can be wrong
    }
}

// Unlike the money reader this accepts exponents such as "1e3". The leading plus is removed
// because from_chars doesn't take one.
double readDouble(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Tested before the range, so "1e999x" is a type mismatch and "1e999" an overflow.
    if (s.empty() || end != s.data() + s.size()) raiseTypeMismatch();
    if (ec == std::errc::result_out_of_range) raiseOverflow();
    // from_chars also reads "inf" and "nan"; they are not numbers here.
    if (ec != std::errc() || !std::isfinite(value)) raiseTypeMismatch();
    return value;
}

float toSingle(double value) {
    // Checked before the cast, because converting a double beyond the float range is undefined.
    if (std::fabs(value) > std::numeric_limits<float>::max()) raiseOverflow();
    return static_cast<float>(value);
}

// Returns nothing instead of raising, so that StrToDate can go on to try another form.
std::optional<int> wholeNumber(std::string_view s) {
    int value = 0;
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Digits of a non-negative count of hundredths as "whole.cc", with ',' between groups of three when asked.
std::string formatCents(std::int64_t cents, bool negative, bool separators, int minWholeDigits) {
    std::string digits = std::to_string(cents / 100);
    if (static_cast<int>(digits.size()) < minWholeDigits)
        digits.insert(0, static_cast<std::size_t>(minWholeDigits) - digits.size(), '0');
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 5);
    // An amount that rounds to nothing loses its sign: "0.00", not "-0.00".
    if (negative && cents != 0) text += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left are a multiple of three: for "1234" that is at i =
        // 1, giving "1,234".
        if (separators && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    text += '.';
    text += qv::twoDigits(static_cast<int>(cents % 100));
    return text;
}

}  // namespace

qv::DateValue NullDate() {
    static const qv::DateValue nullDate = *qv::DateValue::fromParts(1899, 12, 30);
    return nullDate;
}

bool IsNullDate(const qv::DateValue& d) { return d == NullDate(); }

float StrToSng(std::string_view text) {
    text = trim(text);
    if (text.empty()) return 0.0f;
    // Read as money first, so the text has to be a plain number within the Currency range, with no
    // exponent or percent sign.
    qv::Currency value = readCurrency(text);
    return static_cast<float>(static_cast<double>(value.raw()) / qv::Currency::Scale);
}

qv::Currency StrToCur(std::string_view text) {
    // A blank text is zero, but a lone "%" is not blank and ends as a type mismatch.
    if (trim(text).empty()) return qv::Currency();
    return readCurrency(dropPercent(text));
}

float PctToSng(std::string_view text) {
    if (trim(text).empty()) return 0.0f;
    return toSingle(readDouble(dropPercent(text)));
}

qv::DateValue StrToDate(std::string_view text) {
    if (text == "None") return NullDate();
    // Fields are taken by position, and a text too short for one yields nothing instead of making
    // substr throw.
    auto part = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        if (text.size() < from + length) return std::nullopt;
        return wholeNumber(text.substr(from, length));
    };
    auto year = part(0, 4), month = part(5, 2), day = part(8, 2);
    if (year && month && day) {
        // Up to ten characters is a date alone. A longer text must also give hour, minute and
        // second at 11, 14 and 17; if it doesn't, it drops through to the user's date form below.
        if (text.size() <= 10) {
            if (auto d = qv::DateValue::fromParts(*year, *month, *day)) return *d;
        } else {
            auto hour = part(11, 2), minute = part(14, 2), second = part(17, 2);
            if (hour && minute && second) {
                if (auto d = qv::DateValue::fromParts(*year, *month, *day, *hour, *minute, *second)) return *d;
            }
        }
    }
    if (trim(text).empty()) return NullDate();
    if (auto d = qv::locale::parseDateTime(text)) return *d;
    raiseTypeMismatch();
}

std::string DateToStr(const qv::DateValue& d) {
    if (IsNullDate(d)) return "None";
    return d.toIsoDate();
}

std::string DateTimeToStr(const qv::DateValue& d) {
    if (IsNullDate(d)) return "None";
    if (plimbex::session().qbXMLVersionNumber < plimbex::qbVersion(2)) return d.toIsoDate();
    return d.toIsoDate() + "T" + qv::twoDigits(d.hour()) + ":" + qv::twoDigits(d.minute()) + ":" + qv::twoDigits(d.second());
}

std::string CurToStr4(qv::Currency value) {
    std::int64_t raw = value.raw();
    bool negative = raw < 0;
    // The magnitude as unsigned, so the most negative value does not overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    // Raw values count ten-thousandths: 12.5 is 125000, which splits into 12 and 5000 and is
    // written "0000012.5000".
    std::string whole = std::to_string(magnitude / 10000);
    if (whole.size() < 7) whole.insert(0, 7 - whole.size(), '0');
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%04llu", static_cast<unsigned long long>(magnitude % 10000));
    return (negative ? "-" : "") + whole + "." + fraction;
}

std::string SngToStr5(float value) {
    // From the shortest text that reads back as the same Single, so 1234.56 is written
    // 0001234.56000 and not with the float's binary noise (1234.56006); rounded half to even
    // on that decimal text when it has more than five decimals.
    if (!std::isfinite(value)) raiseOverflow();
    char buf[64];
    auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    std::string_view shortest(buf, static_cast<std::size_t>(written.ptr - buf));
    std::size_t point = shortest.find('.');
    std::string whole(shortest.substr(0, point));
    std::string fraction = point == std::string_view::npos ? std::string() : std::string(shortest.substr(point + 1));
    if (fraction.size() > 5) {
        std::string_view rest = std::string_view(fraction).substr(5);
        // The digits after the fifth decide the rounding: a first digit above 5, or a 5 followed
        // by any non-zero digit, is more than half. An exact half goes to the even digit, so
        // 0.000125 gives 0.00012 and 0.000135 gives 0.00014.
        bool above = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
        bool half = rest[0] == '5' && !above;
        fraction.resize(5);
        bool odd = (fraction.back() - '0') % 2 == 1;
        if (above || (half && odd)) {
            // Whole and fraction are joined so that a carry can cross the point: 9.999996 has the
            // kept digits "999999", which become "1000000" and split again into "10" and "00000".
            std::string digits = whole + fraction;
            std::size_t at = digits.size();
            while (at > 0) {
                --at;
                if (digits[at] == '9') {
                    digits[at] = '0';
                } else {
                    ++digits[at];
                    break;
                }
                // A carry out of the first digit makes the number one digit longer.
                if (at == 0) digits.insert(digits.begin(), '1');
            }
            whole = digits.substr(0, digits.size() - 5);
            fraction = digits.substr(digits.size() - 5);
        }
    }
    fraction.resize(5, '0');
    // Judged after rounding, so -0.000001 is written without a sign.
    bool allZero = (whole + fraction).find_first_not_of('0') == std::string::npos;
    std::string text;
    if (value < 0 && !allZero) text += '-';
    if (whole.size() < 7) text.append(7 - whole.size(), '0');
    text += whole;
    text += '.';
    text += fraction;
    return text;
}

std::string SngToQuantity(float value) { return SngToStr5(value); }

std::string CurToDisplay(qv::Currency value) {
    std::int64_t raw = value.raw();
    bool negative = raw < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    // Adding 50 before dividing rounds the magnitude, so both signs round alike: 0.005 gives 0.01
    // and -0.005 gives -0.01.
    std::uint64_t cents = (magnitude + 50) / 100;  // half away from zero
    return formatCents(static_cast<std::int64_t>(cents), negative, true, 1);
}

std::string CurToAmount(qv::Currency value) {
    std::int64_t raw = value.raw();
    // Checked before the addition, since signed overflow is undefined.
    if (raw > std::numeric_limits<std::int64_t>::max() - 10) raiseOverflow();
    raw += 10;  // 0.001
    bool negative = raw < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::uint64_t cents = magnitude / 100;
    std::uint64_t rest = magnitude % 100;
    // With the 0.001 already added, 2.125 is 21260, rest 60, and goes up to "2.13"; 2.124 is
    // 21250, exactly half on the even 212, and stays "2.12". The addition moves negative amounts
    // towards zero, so -2.125 gives "-2.12".
    if (rest > 50 || (rest == 50 && cents % 2 == 1)) ++cents;  // half to even
    return formatCents(static_cast<std::int64_t>(cents), negative, false, 1);
}

std::string BoolToStr(bool value) { return value ? "1" : "0"; }

bool StrToBool(std::string_view text) {
    std::string_view t = trim(text);
    if (qv::textscan::equalsIgnoringCase(t, "true")) return true;
    if (qv::textscan::equalsIgnoringCase(t, "false")) return false;
    // A blank text is an error here, not false, unlike the money readers where blank means zero.
    if (t.empty()) raiseTypeMismatch();
    return readDouble(t) != 0.0;
}

std::int16_t StrToInt16(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) raiseTypeMismatch();
    double value = readDouble(t);
    double rounded = std::nearbyint(value);  // the default rounding mode: half to even
    // The range is tested after rounding: 32767.4 becomes 32767 and fits, while 32767.5 becomes
    // 32768 and overflows.
    if (rounded < -32768.0 || rounded > 32767.0) raiseOverflow();
    return static_cast<std::int16_t>(rounded);
}

}  // namespace ModConvertDtypes
