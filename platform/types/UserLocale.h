// The user's locale for dates and money: the one place that knows how this office
// writes them. The suite bills US payers, so this is United States English,
// the same on every machine whatever the environment's locale says.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::locale {

// Short date as the user reads it: "1/2/2003" (month/day/four-digit year, no zeros).
std::string formatShortDate(const DateValue& date);
// Date and time as the user reads it: "1/2/2003 1:45:00 PM"; the time is left out at midnight.
std::string formatDateTime(const DateValue& value);

// A date typed or stored in the user's form: month, day and year separated by '/', '-'
// or '.', an optional time "h:mm[:ss]" with an optional "AM"/"PM". Two-digit years
// 00-29 are 2000-2029 and 30-99 are 1930-1999; a four-digit first field is read as
// year-month-day ("2003-01-02"). nullopt for anything that is not a date.
std::optional<DateValue> parseDateTime(std::string_view text);
// As parseDateTime but a time part makes the text invalid.
std::optional<DateValue> parseDate(std::string_view text);

// The system's currency formatting of a plain number text ("[-]digits[.digits]", also
// "12." and ".5"): rounded half away from zero to cents, "$1,234.50", negatives as
// "($1,234.50)", an amount that rounds to zero as "$0.00". Any number of digits.
// nullopt when the text is not such a number or the result is longer than 28 characters.
std::optional<std::string> formatCurrencyNumber(std::string_view numberText);

// Room for the longest currency text, for callers that format many amounts and make no text
// of their own for each.
class CurrencyText {
public:
    static constexpr std::size_t Capacity = 28;   // the longest the callers' fixed buffers ever held
    std::string_view view() const { return {bytes_, size_}; }

private:
    friend bool formatCurrencyNumber(std::string_view numberText, CurrencyText& out);
    char bytes_[Capacity] = {};
    std::size_t size_ = 0;
};
// formatCurrencyNumber into `out`, allocating nothing; false (and `out` empty) where that gives
// nullopt.
bool formatCurrencyNumber(std::string_view numberText, CurrencyText& out);
// The same for a Currency value.
std::string formatCurrency(Currency amount);

// Money in the user's form: whatever parseCurrency accepts.
std::optional<Currency> parseMoney(std::string_view text);

}  // namespace qv::locale
