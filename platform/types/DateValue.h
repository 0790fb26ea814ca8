// A calendar date with an optional time of day, as the billing database stores it
// ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"). Always a valid date once constructed.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class DateValue {
public:
    // nullopt for an impossible date (month 13, February 30) or time (25:00:00).
    static std::optional<DateValue> fromParts(int year, int month, int day,
                                              int hour = 0, int minute = 0, int second = 0);
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; nullopt for anything else.
    static std::optional<DateValue> fromIso(std::string_view text);
    static DateValue today();   // local date, time 00:00:00
    static DateValue now();     // local date and time, whole seconds

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    bool hasTime() const { return hour_ != 0 || minute_ != 0 || second_ != 0; }

    DateValue dateOnly() const;
    // Throws std::out_of_range when the result falls outside the years 100 to 9999.
    DateValue addDays(int days) const;
    // Whole days from this date to other (other later: positive); times are ignored.
    int daysUntil(const DateValue& other) const;
    // Month and year steps keep the day of the month, pulled back to the last day of a shorter
    // target month (31 January + 1 month = 28 or 29 February). Negative counts step back.
    // Throw std::out_of_range outside the years 100 to 9999, as addDays does.
    DateValue addMonths(int months) const;
    DateValue addYears(int years) const;

    // The Julian day number of the date (1 January 2000 is 2451545), and back; nullopt for a
    // number whose date falls outside the years 100 to 9999.
    long julianDay() const;
    static std::optional<DateValue> fromJulianDay(long julianDay);
    // 0 for Sunday to 6 for Saturday.
    int weekday() const;

    std::string toIsoDate() const;       // "2003-01-02"
    std::string toIsoDateTime() const;   // "2003-01-02 13:45:00"
    std::string toIso() const;           // date only when there is no time part
    std::string toCcyymmdd() const;      // "20030102", the form of the electronic claim formats
    std::string toUsDate() const;        // "01/02/2003", as forms, reports and dialogs show a date

    auto operator<=>(const DateValue&) const = default;

private:
    DateValue(int y, int mo, int d, int h, int mi, int s)
        : year_(y), month_(mo), day_(d), hour_(h), minute_(mi), second_(s) {}
    int year_, month_, day_, hour_, minute_, second_;
};

// A date or time part in two digits, a year by its last two: 3 gives "03", 2024 gives "24".
std::string twoDigits(int part);

}  // namespace qv
