// The calendar value of the recurring claims and the follow-up date: a date that may be invalid
// (an impossible typed text stays invalid and every step leaves it so), one of six display
// forms, and the time of day at which it was made. The calendar itself is qv::DateValue's.
#pragma once

#include "platform/types/DateValue.h"

#include <optional>
#include <string>
#include <string_view>

class CDate {
public:
    // The display forms: two- or four-digit years, month-day-year, day-month-year or year-month-day.
    enum Form { MDY2 = 0, DMY2 = 1, YMD2 = 2, MDY4 = 3, DMY4 = 4, YMD4 = 5 };

    // Today, in the form, with the time of day now.
    explicit CDate(int form = MDY2);
    // The typed date read in the form's order, with the time of day now.
    CDate(std::string_view text, int form);

    // Reads a typed date: up to three numbers split at "/", "." or "-" in the form's order (a
    // missing number counts as 0), two-digit years (below 100) in the years 2000 to 2099. The
    // time of day stays. A date that does not exist, a year past 9999 or a form outside 0 to 5
    // leaves the date invalid.
    void SetText(std::string_view text);
    // The date in the display form; nothing for an invalid date.
    std::optional<std::string> GetText() const;

    // Takes the other's date and display form, unless this date is valid and already the same day.
    CDate& Assign(const CDate& other);
    bool IsValid() const { return date_.has_value(); }
    bool IsOnOrBefore(const CDate& other) const;
    bool IsSameDay(const CDate& other) const;

    // The steps do nothing to an invalid date; one that leaves the years 100 to 9999 makes it invalid.
    CDate& AddMonths(int count);
    CDate& AddYears(int count);
    CDate& AddDays(int count);

    // Whole years from the date to today (365.2425 days a year); 0 for today, a later or an invalid date.
    int GetAge() const;
    // 0 (Sunday) to 6 (Saturday); 0 for an invalid date.
    int GetDayOfWeek() const;
    // 0 for an invalid date.
    int GetDay() const;
    int GetMonth() const;
    int GetYear() const;
    // Fills the three only for a valid date.
    void GetDate(int& month, int& day, int& year) const;
    // The Julian day number; 0 for an invalid date.
    long GetSerial() const;
    // The date itself, for the database; nothing when invalid.
    const std::optional<qv::DateValue>& Value() const { return date_; }
    int Form() const { return form_; }

    // The time of day kept with the date (0 to 23); 0 for an invalid date.
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // The time of day refreshed, then "hh:mm:ss   PM" (or "hh:mm PM") on the 12-hour clock with
    // hour 0 as 12 and noon as PM; without the suffix unless asked. Empty for an invalid date.
    std::string GetTimeText(bool withSuffix);
    std::string GetShortTimeText(bool withSuffix);
    // The two texts of a time of day (hour 0 to 23).
    static std::string TimeText(int hour, int minute, int second, bool withSuffix);
    static std::string ShortTimeText(int hour, int minute, bool withSuffix);

    void SetToday();
    void SetTimeNow();

private:
    // One step of the date; a result beyond the calendar leaves it invalid.
    CDate& step(qv::DateValue (qv::DateValue::*by)(int) const, int count);

    std::optional<qv::DateValue> date_;
    int form_;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};
