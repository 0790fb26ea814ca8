// United States English dates and money, fixed: the environment's locale is never consulted,
// so a workstation set to another language still reads and writes what US payers expect.
#include "platform/types/UserLocale.h"
#include "platform/types/TextScan.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace qv::locale {

namespace {

using textscan::asciiUpper;
using textscan::isBlank;
using textscan::isDigit;
using textscan::trimBlanks;

// A small cursor over the text being parsed.
struct Scanner {
    std::string_view text;
    std::size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[pos]; }

    // Reads 1 to maxDigits digits; digitsRead tells how many there were.
    bool number(std::size_t maxDigits, int& value, std::size_t& digitsRead) {
        const std::size_t start = pos;
        value = 0;
        while (!atEnd() && isDigit(text[pos]) && pos - start < maxDigits) value = value * 10 + (text[pos++] - '0');
        digitsRead = pos - start;
        // More digits than allowed make the field invalid rather than starting a new one.
        return digitsRead > 0 && (atEnd() || !isDigit(text[pos]));
    }
    bool skipBlanks() {
        const std::size_t start = pos;
        while (!atEnd() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        return pos > start;
    }
};

int windowedYear(int twoDigitYear) { return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

// Parses the date fields: M/D/Y (separators '/', '-' or '.', the same one twice) or,
// when the first field has four digits, the unambiguous Y-M-D order.
bool scanDate(Scanner& in, int& year, int& month, int& day) {
    int first = 0, second = 0, third = 0;
    std::size_t firstDigits = 0, secondDigits = 0, thirdDigits = 0;
    if (!in.number(4, first, firstDigits)) return false;
    const char separator = in.peek();
    if (separator != '/' && separator != '-' && separator != '.') return false;
    ++in.pos;
    if (!in.number(2, second, secondDigits) || in.peek() != separator) return false;
    ++in.pos;
    if (firstDigits == 4) {
        if (!in.number(2, third, thirdDigits)) return false;
        year = first;
        month = second;
        day = third;
        return true;
    }
    if (firstDigits > 2 || !in.number(4, third, thirdDigits)) return false;
    month = first;
    day = second;
    year = thirdDigits <= 2 ? windowedYear(third) : third;
    return true;
}

// Parses "h:mm[:ss]" with an optional "AM"/"PM" (any case, blanks before it allowed).
bool scanTime(Scanner& in, int& hour, int& minute, int& second) {
    std::size_t digits = 0;
    if (!in.number(2, hour, digits) || in.peek() != ':') return false;
    ++in.pos;
    if (!in.number(2, minute, digits) || digits != 2) return false;
    second = 0;
    if (in.peek() == ':') {
        ++in.pos;
        if (!in.number(2, second, digits) || digits != 2) return false;
    }
    in.skipBlanks();
    if (in.atEnd()) return true;
    if (in.text.size() - in.pos != 2 || asciiUpper(in.text[in.pos + 1]) != 'M') return false;
    const char meridiem = asciiUpper(in.text[in.pos]);
    if (meridiem != 'A' && meridiem != 'P') return false;
    in.pos += 2;
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + (meridiem == 'P' ? 12 : 0);
    return true;
}

std::optional<DateValue> parse(std::string_view text, bool allowTime) {
    Scanner in{trimBlanks(text)};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!scanDate(in, year, month, day)) return std::nullopt;
    if (!in.atEnd()) {
        if (!allowTime || !in.skipBlanks() || !scanTime(in, hour, minute, second) || !in.atEnd())
            return std::nullopt;
    }
    return DateValue::fromParts(year, month, day, hour, minute, second);
}

}  // namespace

std::string formatShortDate(const DateValue& date) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d", date.month(), date.day(), date.year());
    return buffer;
}

std::string formatDateTime(const DateValue& value) {
    if (!value.hasTime()) return formatShortDate(value);
    const int hour12 = value.hour() % 12 == 0 ? 12 : value.hour() % 12;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " %d:%02d:%02d %s", hour12, value.minute(), value.second(),
                  value.hour() < 12 ? "AM" : "PM");
    return formatShortDate(value) + buffer;
}

std::optional<DateValue> parseDateTime(std::string_view text) { return parse(text, true); }

std::optional<DateValue> parseDate(std::string_view text) { return parse(text, false); }

std::optional<std::string> formatCurrencyNumber(std::string_view numberText) {
    CurrencyText text;
    if (!formatCurrencyNumber(numberText, text)) return std::nullopt;
    return std::string(text.view());
}

namespace {

// "$" and the whole digits grouped by thousands, "." and the two cents digits, in parentheses
// when negative; false when that is longer than the room.
bool writeCurrency(bool negative, std::string_view whole, char tens, char units, char* room, std::size_t& size) {
    const std::size_t length = (negative ? 3 : 1) + whole.size() + (whole.size() - 1) / 3 + 3;
    if (length > CurrencyText::Capacity) return false;
    char* text = room;
    if (negative) *text++ = '(';
    *text++ = '$';
    // The first group holds what the groups of three leave.
    std::size_t group = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    for (std::size_t k = 0; k < whole.size(); group = 3) {
        if (k > 0) *text++ = ',';
        for (const std::size_t stop = k + group; k < stop; ++k) *text++ = whole[k];
    }
    *text++ = '.';
    *text++ = tens;
    *text++ = units;
    if (negative) *text++ = ')';
    size = length;
    return true;
}

}  // namespace

bool formatCurrencyNumber(std::string_view numberText, CurrencyText& out) {
    out.size_ = 0;
    std::string_view rest = numberText;
    bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);

    std::size_t i = 0;
    while (i < rest.size() && isDigit(rest[i])) ++i;
    std::string_view intPart = rest.substr(0, i);
    std::string_view fracPart;
    if (i < rest.size() && rest[i] == '.') {
        const std::size_t start = ++i;
        while (i < rest.size() && isDigit(rest[i])) ++i;
        fracPart = rest.substr(start, i - start);
    }
    if (i != rest.size() || (intPart.empty() && fracPart.empty())) return false;

    // Work on the digit text itself: the number may be far beyond any binary type. A whole part
    // longer than the room formats past it however it rounds.
    while (intPart.size() > 1 && intPart.front() == '0') intPart.remove_prefix(1);
    if (intPart.size() > CurrencyText::Capacity) return false;
    if (intPart.empty()) intPart = "0";
    const char tens = fracPart.size() > 0 ? fracPart[0] : '0';
    const char units = fracPart.size() > 1 ? fracPart[1] : '0';
    if (fracPart.size() <= 2 || fracPart[2] < '5') {
        // Most amounts: the digits as they stand. No "($0.00)".
        if (intPart == "0" && tens == '0' && units == '0') negative = false;
        return writeCurrency(negative, intPart, tens, units, out.bytes_, out.size_);
    }
    // One cent more, the carry running through the nines, growing the digits past the first;
    // never zero after it.
    char cents[CurrencyText::Capacity + 3];
    std::size_t digits = intPart.size();
    std::char_traits<char>::copy(cents, intPart.data(), digits);
    cents[digits++] = tens;
    cents[digits++] = units;
    std::size_t at = digits;
    while (at > 0 && cents[at - 1] == '9') cents[--at] = '0';
    if (at > 0) {
        ++cents[at - 1];
    } else {
        std::memmove(cents + 1, cents, digits++);
        cents[0] = '1';
    }
    return writeCurrency(negative, std::string_view(cents, digits - 2), cents[digits - 2], cents[digits - 1],
                         out.bytes_, out.size_);
}

std::string formatCurrency(Currency amount) {
    // A 64-bit amount is at most 25 characters formatted, so this cannot fail.
    return *formatCurrencyNumber(amount.toText());
}

std::optional<Currency> parseMoney(std::string_view text) {
    try {
        return parseCurrency(text);
    } catch (const InvalidMoney&) {
        return std::nullopt;
    }
}

}  // namespace qv::locale
