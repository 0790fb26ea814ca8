// Text, number, date and money helpers shared by the screens, the export, the forms and the upgrade.
// Dates and money go through the user's locale (platform/types/UserLocale.h), never the C locale.
#include "quorvia/base/TextHelpers.h"

#include "quorvia/base/PersonName.h"

#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

std::atomic<int> stripCharsSwitch{1};

using qv::textscan::isDigit;
using qv::textscan::trimBlanks;
using qv::textscan::asciiUpper;

bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

bool allDigits(std::string_view s) {
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

// The shared walk of the Clean*Text functions: trim, upper-case, replace every character
// outside the kept set by one space, trim again.
template <typename Keep>
std::string cleanText(std::string_view text, Keep keep) {
    std::string result;
    for (char c : trimBlanks(text)) {
        const char upper = asciiUpper(c);
        result += keep(upper) ? upper : ' ';
    }
    return std::string(trimBlanks(result));
}

std::string currencyText(std::string_view number) {
    return qv::locale::formatCurrencyNumber(number).value_or(std::string());
}

}  // namespace

void SetStripCharsSwitch(int value) { stripCharsSwitch.store(value); }

int GetStripCharsSwitch() { return stripCharsSwitch.load(); }

std::string FormatDateDigits(std::string_view text) {
    std::string result(text);
    if (!allDigits(text)) return result;
    if (text.size() == 6 || text.size() == 8) {
        result.insert(4, 1, '/');
        result.insert(2, 1, '/');
    }
    return result;
}

std::string ConvertDateD8(std::string_view text) {
    if (text.find('/') != std::string_view::npos) {
        const auto date = qv::locale::parseDateTime(text);
        return date ? date->toCcyymmdd() : std::string(8, ' ');
    }
    if (text.size() == 8) {
        std::string result;
        result.append(text.substr(4, 2)).append("/").append(text.substr(6, 2));
        result.append("/").append(text.substr(0, 4));
        return result;
    }
    return std::string();
}

std::optional<qv::DateValue> ReadTypedDate(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return qv::locale::parseDate(FormatDateDigits(text));
}

std::string TypedDateRefusal(std::string_view field) {
    return "That is not a valid date!  Please type the " + std::string(field) + " as MM/DD/YYYY, MMDDYYYY or M/D/YY.";
}

std::string NormalizeDateText(std::string_view text) {
    const auto date = ReadTypedDate(text);
    return date ? qv::locale::formatShortDate(*date) : std::string();
}

std::string StripCharacters(std::string_view text, std::string_view set, bool force) {
    if (GetStripCharsSwitch() == 0 && !force) return std::string(text);
    std::string result;
    for (char c : text)
        if (set.find(c) == std::string_view::npos) result += c;
    return result;
}

std::string KeepNumericText(std::string_view text) {
    std::string result;
    if (text.empty()) return result;
    if (text.front() == '(') result += '-';
    for (char c : text)
        if (isDigit(c) || c == '.' || c == '-') result += c;
    return result;
}

std::string KeepDigits(std::string_view text) {
    std::string result;
    for (char c : text)
        if (isDigit(c)) result += c;
    return result;
}

std::string KeepLetters(std::string_view text) {
    std::string result;
    for (char c : trimBlanks(text)) {
        const char upper = asciiUpper(c);
        if (isUpperLetter(upper)) result += upper;
    }
    return result;
}

std::string FormatMoneyText(std::string_view text) { return currencyText(KeepNumericText(text)); }

std::string FormatCurrencyValue(std::optional<qv::Currency> value) {
    return value ? qv::locale::formatCurrency(*value) : std::string();
}

std::string FormatDoubleAsCurrency(double value) {
    if (!std::isfinite(value)) return std::string();
    // Six decimals as "%f" prints them, but with '.' whatever LC_NUMERIC says.
    std::array<char, 400> buffer{};
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 6);
    if (printed.ec != std::errc()) return std::string();
    return currencyText(std::string_view(buffer.data(), static_cast<std::size_t>(printed.ptr - buffer.data())));
}

bool SplitAmount(qv::Currency value, std::int64_t& whole, int& cents) {
    const std::int64_t raw = value.raw();
    // Unsigned magnitude: |INT64_MIN| has no signed form.
    const std::uint64_t magnitude =
        raw < 0 ? ~static_cast<std::uint64_t>(raw) + 1 : static_cast<std::uint64_t>(raw);
    const std::uint64_t totalCents = (magnitude + 50) / 100;
    const auto units = static_cast<std::int64_t>(totalCents / 100);
    cents = static_cast<int>(totalCents % 100);
    const bool negative = raw < 0 && totalCents != 0;
    whole = negative ? -units : units;
    return negative;
}

std::string CleanNameText(std::string_view text) {
    return cleanText(text, [](char c) { return isUpperLetter(c) || c == ' ' || c == '-' || c == '_'; });
}

std::string CleanLastNameText(std::string_view text) {
    return cleanText(text,
                     [](char c) { return isUpperLetter(c) || c == ' ' || c == '-' || c == '_' || c == '\''; });
}

std::string CleanAlphaNumText(std::string_view text) {
    return cleanText(text, [](char c) { return isUpperLetter(c) || isDigit(c); });
}

std::string CleanAddressText(std::string_view text) {
    return cleanText(text,
                     [](char c) { return isUpperLetter(c) || isDigit(c) || c == ' ' || c == '-' || c == '_'; });
}

bool SameLibraryName(std::string_view a, std::string_view b) {
    return qv::textscan::equalsIgnoringCase(trimBlanks(a), trimBlanks(b));
}

// Never a way into SQL: statements take their values through bound parameters.
std::string SqlTextLiteral(std::string_view text) {
    if (text.empty()) return "Null";
    std::string result = "\"";
    for (char c : text) result += c == '"' ? '\'' : c;
    result += '"';
    return result;
}

bool SplitCityStateZip(std::string_view text, std::string& city, std::string& state, std::string& zip) {
    city.clear();
    state.clear();
    zip.clear();
    const std::string_view line = trimBlanks(text);

    if (const std::size_t comma = line.find(','); comma != std::string_view::npos) {
        city = line.substr(0, comma);
        const std::string_view rest = trimBlanks(line.substr(comma + 1));
        if (rest.size() >= 7) {
            state = {asciiUpper(rest[0]), asciiUpper(rest[1])};
            zip = KeepNumericText(rest.substr(2));
        }
        return true;
    }
    if (const std::size_t space = line.rfind(' '); space != std::string_view::npos) {
        zip = KeepNumericText(line.substr(space));
        const std::string_view before = trimBlanks(line.substr(0, space));
        const std::size_t stateStart = before.size() >= 2 ? before.size() - 2 : 0;
        state = KeepLetters(before.substr(stateStart));
        city = trimBlanks(before.substr(0, stateStart));
    }
    return true;
}

bool SplitAddressBlock(std::string_view text, std::string& line1, std::string& line2, std::string& line3,
                       std::string& city, std::string& state, std::string& zip) {
    line1.clear();
    line2.clear();
    line3.clear();
    city.clear();
    state.clear();
    zip.clear();
    const std::string_view trimmed = trimBlanks(text);
    line1 = trimmed;

    // Line breaks become '~' (blocks typed on Windows end their lines with CR LF, those typed
    // here with LF alone) and every run of '~' shrinks to one.
    std::string block;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        char c = trimmed[i];
        if (c == '\r' && i + 1 < trimmed.size() && trimmed[i + 1] == '\n') ++i;
        if (c == '\r' || c == '\n') c = '~';
        if (c == '"') c = '\'';
        if (c == '~' && !block.empty() && block.back() == '~') continue;
        block += c;
    }
    if (block == "~") return false;

    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tilde = block.find('~', start);
        const std::size_t length = tilde == std::string::npos ? std::string::npos : tilde - start;
        fields.push_back(std::string_view(block).substr(start, length));
        if (tilde == std::string::npos) break;
        start = tilde + 1;
    }
    if (fields.size() >= 3) {
        SplitCityStateZip(fields.back(), city, state, zip);
        line1 = fields[0];
        line2 = fields[1];
        if (fields.size() >= 4) line3 = fields[2];
    }
    return true;
}

bool SplitFullName(std::string_view text, std::string& first, std::string& last, std::string& middle,
                   std::string& entityType) {
    first.clear();
    last.clear();
    middle.clear();
    entityType.clear();
    if (text.empty()) return true;

    // The parts are built apart and moved in: g++ 12 warns falsely (-Wrestrict) about
    // assigning short texts to the out-parameters directly.
    if (text.starts_with("2*")) {
        const std::string_view organisation = text.substr(2);
        last = GetStripCharsSwitch() != 0 ? CleanNameText(organisation) : std::string(organisation);
        entityType = std::string("2");
        return true;
    }

    entityType = std::string("1");
    // Persons split as every screen splits a typed name, then cleaned part by part.
    const PersonName parts = SplitPersonName(text);
    first = CleanNameText(parts.first);
    last = CleanNameText(parts.last);
    middle = CleanNameText(parts.middle).substr(0, 1);
    return true;
}
