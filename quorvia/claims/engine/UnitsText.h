// Units and plain numbers of the claim page as text, the same in every environment locale:
// a decimal point always, never the locale's comma.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace claims {

std::string FormatUnitsG(double value);      // "%g": "2", "2.5", "1e+06"
std::string FormatFixed2(double value);      // "%.2f"
std::string FormatFixed6(double value);      // "%f"

// The decimal number a text reads as from its start, as the C library's atof does
// ("12abc" is 12, "abc" is 0), with '.' as the point whatever the locale.
double LeadingNumber(std::string_view text);

// The text when it is exactly "[-]digits[.digits]" (blanks around allowed), else nullopt.
std::optional<std::string> PlainDecimal(std::string_view text);

}  // namespace claims
