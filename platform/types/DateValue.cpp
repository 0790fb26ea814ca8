// Calendar dates of the proleptic Gregorian calendar, years 100 to 9999, with a time of day.
// Day arithmetic goes through a serial day number (days since 1970-01-01).
#include "platform/types/DateValue.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace qv {

namespace {

// Both bounds are inclusive. The date arithmetic may compute years outside them, so addDays,
// addMonths and fromJulianDay test the result before they build a value.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// The Julian day number of 1970-01-01, the origin of the serial below.
constexpr std::int64_t kJulianDayOfSerialZero = 2440588;

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table unchecked, so callers must pass 1 to 12.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a valid civil date (the well-known era-based conversion).
std::int64_t serialFromCivil(int year, int month, int day) {
    // Years are counted from March here, which puts the leap day at the very end; January and
    // February belong to the year before.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Subtracting 399 makes
    // the division round down for negative years, so yearOfEra stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m, with March as 0: April is m = 1 and
    // gives 155 / 5 = 31.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 1 March of year 0 to 1970-01-01, so that date comes out as 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of serialFromCivil, through the same March-based years and eras; a change to one
// must be matched in the other.
void civilFromSerial(std::int64_t serial, int& year, int& month, int& day) {
    serial += 719468;
    const std::int64_t era = (serial >= 0 ? serial : serial - 146096) / 146097;
    const std::int64_t dayOfEra = serial - era * 146097;
    // The corrections take out the leap days before dividing by 365. On the last day of an era,
    // 146096 - 100 + 4 - 1 = 145999 gives year 399, where a plain division would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months since March, 0 to 11. Values 10 and 11 are January and February, which is why the
    // year goes up by one for them below.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Reads exactly `count` digits at text[pos].
bool readDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    // Tested before any character is read. After a failure the value may be partly filled and must
    // not be used.
    if (pos + count > text.size()) return false;
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::tm localNow() {
    const std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr)
        throw std::runtime_error("the local date and time are not available");
    return parts;
}

// "YYYY-MM-DD", and " HH:MM:SS" after it when asked: written digit by digit, as staging and
// exports write a date for every row they store.
std::string isoText(int year, int month, int day, const int* clock) {
    // The digit writer below handles only pairs from 0 to 99, so a year that does not fit four
    // digits is formatted here instead.
    if (year < 0 || year > 9999) {
        char buffer[64];
        if (clock == nullptr) {
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
        } else {
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, clock[0], clock[1],
                          clock[2]);
        }
        return buffer;
    }
    // Holds the longest form exactly, with no terminating zero, so the strings below are built
    // with an explicit length.
    char text[19];
    const auto two = [](char* at, int value) {
        at[0] = static_cast<char>('0' + value / 10);
        at[1] = static_cast<char>('0' + value % 10);
    };
    two(text, year / 100);
    two(text + 2, year % 100);
    text[4] = '-';
    two(text + 5, month);
    text[7] = '-';
    two(text + 8, day);
    if (clock == nullptr) return std::string(text, 10);
    text[10] = ' ';
    two(text + 11, clock[0]);
    text[13] = ':';
    two(text + 14, clock[1]);
    text[16] = ':';
    two(text + 17, clock[2]);
    return std::string(text, 19);
}

}  // namespace

std::optional<DateValue> DateValue::fromParts(int year, int month, int day, int hour, int minute,
                                              int second) {
    // The month has to be checked before daysInMonth uses it as an index on the next line.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return DateValue(year, month, day, hour, minute, second);
}

std::optional<DateValue> DateValue::fromIso(std::string_view text) {
    // Settling the length first keeps every fixed position read below inside the text.
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readDigits(text, 0, 4, year) || text[4] != '-' || !readDigits(text, 5, 2, month) ||
        text[7] != '-' || !readDigits(text, 8, 2, day))
        return std::nullopt;
    if (text.size() == 19 &&
        (text[10] != ' ' || !readDigits(text, 11, 2, hour) || text[13] != ':' ||
         !readDigits(text, 14, 2, minute) || text[16] != ':' || !readDigits(text, 17, 2, second)))
        return std::nullopt;
    // So far only digits and separators are proven; fromParts refuses impossible values such as
    // 2023-02-30. A text without a time passes zeros, which is midnight.
    return fromParts(year, month, day, hour, minute, second);
}

DateValue DateValue::today() {
    const std::tm parts = localNow();
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return DateValue(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, 0, 0, 0);
}

DateValue DateValue::now() {
    const std::tm parts = localNow();
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    return DateValue(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                     parts.tm_min, parts.tm_sec > 59 ? 59 : parts.tm_sec);
}

// Comparison includes the time of day, so two values on the same day can differ until both have
// passed through here.
DateValue DateValue::dateOnly() const { return DateValue(year_, month_, day_, 0, 0, 0); }

DateValue DateValue::addDays(int days) const {
    int year = 0, month = 0, day = 0;
    // The sum is taken in 64 bits, so no int count of days can overflow it. The time of day is
    // carried over unchanged.
    civilFromSerial(serialFromCivil(year_, month_, day_) + days, year, month, day);
    if (year < kFirstYear || year > kLastYear)
        throw std::out_of_range("date beyond the years 100 to 9999");
    return DateValue(year, month, day, hour_, minute_, second_);
}

int DateValue::daysUntil(const DateValue& other) const {
    return static_cast<int>(serialFromCivil(other.year_, other.month_, other.day_) -
                            serialFromCivil(year_, month_, day_));
}

DateValue DateValue::addMonths(int months) const {
    // Months since January of year 0. January 2024 minus one month is 24288 - 1 = 24287, which
    // gives year 2023 and month 24287 - 24276 + 1 = 12.
    const std::int64_t total = static_cast<std::int64_t>(year_) * 12 + (month_ - 1) + months;
    // Subtracting 11 rounds negative totals down, as plain division would round them towards zero.
    const std::int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
    if (year < kFirstYear || year > kLastYear) throw std::out_of_range("date beyond the years 100 to 9999");
    const int month = static_cast<int>(total - year * 12) + 1;
    // A shortened day is not remembered: 31 January 2023 plus one month twice ends on 28 March,
    // but plus two months at once on 31 March.
    const int day = std::min(day_, daysInMonth(static_cast<int>(year), month));
    return DateValue(static_cast<int>(year), month, day, hour_, minute_, second_);
}

DateValue DateValue::addYears(int years) const {
    // The product is formed in 64 bits and clamped to fit an int. 200000 months is more than
    // 16,000 years, wider than the whole calendar, so a clamped step still throws in addMonths.
    return addMonths(static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(years) * 12, -200000, 200000)));
}

long DateValue::julianDay() const {
    return static_cast<long>(serialFromCivil(year_, month_, day_) + kJulianDayOfSerialZero);
}

std::optional<DateValue> DateValue::fromJulianDay(long julianDay) {
    // Far outside the calendar's years: refused before the conversion could overflow.
    if (julianDay < 1000000 || julianDay > 6000000) return std::nullopt;
    int year = 0, month = 0, day = 0;
    civilFromSerial(julianDay - kJulianDayOfSerialZero, year, month, day);
    // The limits above are coarse and lie well outside the calendar; this test makes the exact
    // cut.
    if (year < kFirstYear || year > kLastYear) return std::nullopt;
    return DateValue(year, month, day, 0, 0, 0);
}

// Adding 1 makes Sunday 0: 2451545 (1 January 2000) gives 2451546 % 7 = 6, a Saturday.
int DateValue::weekday() const { return static_cast<int>((julianDay() + 1) % 7); }

std::string DateValue::toIsoDate() const { return isoText(year_, month_, day_, nullptr); }

std::string DateValue::toIsoDateTime() const {
    // isoText reads these by position, so the order must stay hour, minute, second.
    const int clock[] = {hour_, minute_, second_};
    return isoText(year_, month_, day_, clock);
}

// Midnight counts as no time and is written as the date alone; fromIso turns that back into an
// equal value.
std::string DateValue::toIso() const { return hasTime() ? toIsoDateTime() : toIsoDate(); }

std::string DateValue::toCcyymmdd() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", year_, month_, day_);
    return buffer;
}

std::string DateValue::toUsDate() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", month_, day_, year_);
    return buffer;
}

std::string twoDigits(int part) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", part % 100);
    return buffer;
}

}  // namespace qv
