// printf-style number texts through std::to_chars, which ignores LC_NUMERIC: a Qt program
// sets the environment's locale, and "2,5" units would not read back.
#include "quorvia/claims/engine/UnitsText.h"

#include "platform/types/TextScan.h"

#include <charconv>
#include <cctype>

namespace claims {

namespace {

// The buffer holds any finite double at the precisions used here: the largest has 309 digits
// before the point, plus sign, point and 6 decimals. to_chars writes no terminating zero, so the
// length comes from result.ptr.
std::string chars(double value, std::chars_format format, int precision) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

}  // namespace

// Six significant digits, trailing zeros dropped: 1234567 becomes "1.23457e+06".
std::string FormatUnitsG(double value) {
    std::string text = chars(value, std::chars_format::general, 6);
    // printf writes at least two exponent digits ("1e+06"); to_chars writes "1e+06" too.
    return text;
}

std::string FormatFixed2(double value) {
    return chars(value, std::chars_format::fixed, 2);
}

std::string FormatFixed6(double value) {
    return chars(value, std::chars_format::fixed, 6);
}

// Measures the longest prefix of sign, digits, point and digits, then converts just that.
// Exponents are not taken in, so "1e3" reads as 1.
double LeadingNumber(std::string_view text) {
    text = qv::textscan::trimBlanks(text);
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    }
    std::string_view number = text.substr(0, end);
    // from_chars accepts a leading minus but no plus.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A prefix without digits, such as "-" or ".", fails to convert and gives 0.
    return result.ec == std::errc() ? value : 0.0;
}

std::optional<std::string> PlainDecimal(std::string_view text) {
    text = qv::textscan::trimBlanks(text);
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // Digits are counted on both sides of the point together, so ".5" and "5." pass while "-" and
    // "." do not.
    if (i != text.size() || digits == 0) return std::nullopt;
    return std::string(text);
}

}  // namespace claims
