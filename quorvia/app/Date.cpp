// The calendar value of the recurring claims and follow-up dates: possibly invalid, shown in six forms.
#include "quorvia/app/Date.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

constexpr double YearsPerDay = 0.002737907006988508;   // 1 / 365.2425, the mean Gregorian year

// A number as the typed field starts: blanks, an optional sign, digits up to the first other
// character; 0 when there are none. Clamped far beyond any date part.
long leadingDatePart(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    // The sign is stepped over whether it is plus or minus; only a minus sets the flag.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Later digits are still read past but no longer counted, so the value stays at or below
        // 999,999,999 and fits a 32-bit long: "12345678901" gives 123456789.
        if (value < 100'000'000) value = value * 10 + (text[at] - '0');
    }
    return static_cast<long>(negative ? -value : value);
}

// The first three fields of the text split at "/", "." and "-"; missing ones are empty.
void splitFields(std::string_view text, std::string_view (&fields)[3]) {
    std::size_t field = 0;
    std::size_t start = 0;
    // The loop runs one position past the text so that the end closes the last field; that test
    // comes first and keeps text[at] in range. "3/4/2024/9" gives 3, 4 and 2024 and drops the
    // rest. A leading "-" is a separator, not a sign, so "-5/3/2024" starts with an empty field.
    for (std::size_t at = 0; at <= text.size() && field < 3; ++at) {
        if (at == text.size() || text[at] == '/' || text[at] == '.' || text[at] == '-') {
            fields[field++] = text.substr(start, at - start);
            start = at + 1;
        }
    }
}

std::tm localNow() {
    const std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

// 2005 gives 5, which the forms print as "05". The century is lost: 1985 shown as "85" is read
// back by SetText as 2085, so only the four-digit forms survive a round trip.
int shortYear(int year) { return year % 100; }

}  // namespace

// The form is stored unchecked. With one outside 0 to 5 the date is still today and valid, but
// GetText returns nothing.
CDate::CDate(int form) : form_(form) {
    SetToday();
    SetTimeNow();
}

CDate::CDate(std::string_view text, int form) : form_(form) {
    SetText(text);
    SetTimeNow();
}

void CDate::SetText(std::string_view text) {
    // Cleared first, so that each early return below leaves the date invalid instead of keeping
    // the previous one.
    date_.reset();
    if (form_ < MDY2 || form_ > YMD4) return;
    std::string_view fields[3];
    splitFields(text, fields);
    const long first = leadingDatePart(fields[0]);
    const long second = leadingDatePart(fields[1]);
    const long third = leadingDatePart(fields[2]);
    long month = 0, day = 0, year = 0;
    switch (form_) {
    case MDY2: case MDY4: month = first; day = second; year = third; break;
    case DMY2: case DMY4: day = first; month = second; year = third; break;
    default: year = first; month = second; day = third; break;
    }
    // Two-digit years are this century's in every form, as the forms were typed.
    if (year >= 0 && year < 100) year += 2000;
    // Checked while still long, before the casts to int. "3/4" in a month-first form has year 0,
    // becomes 2000 and passes. "02/30/2024" passes too and is left to fromParts to refuse.
    if (year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return;
    date_ = qv::DateValue::fromParts(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

std::optional<std::string> CDate::GetText() const {
    if (!date_ || form_ < MDY2 || form_ > YMD4) return std::nullopt;
    const int y = date_->year(), m = date_->month(), d = date_->day();
    char text[32];
    switch (form_) {
    case MDY2: std::snprintf(text, sizeof text, "%02d/%02d/%02d", m, d, shortYear(y)); break;
    case DMY2: std::snprintf(text, sizeof text, "%02d/%02d/%02d", d, m, shortYear(y)); break;
    case YMD2: std::snprintf(text, sizeof text, "%02d/%02d/%02d", shortYear(y), m, d); break;
    case MDY4: std::snprintf(text, sizeof text, "%02d/%02d/%04d", m, d, y); break;
    case DMY4: std::snprintf(text, sizeof text, "%02d/%02d/%04d", d, m, y); break;
    default: std::snprintf(text, sizeof text, "%04d/%02d/%02d", y, m, d); break;
    }
    return std::string(text);
}

CDate& CDate::Assign(const CDate& other) {
    // On the same day the own display form stays as well, even if the other's differs. The time of
    // day is not copied in either case.
    if (date_ && IsSameDay(other)) return *this;
    date_ = other.date_;
    form_ = other.form_;
    return *this;
}

bool CDate::IsOnOrBefore(const CDate& other) const {
    // An invalid other has serial 0, which lies before the dates from year 100 on, so the answer
    // is then false.
    return date_ && GetSerial() <= other.GetSerial();
}

// Both validity checks are needed: two invalid dates share serial 0 and would otherwise count as
// the same day.
bool CDate::IsSameDay(const CDate& other) const { return date_ && other.date_ && GetSerial() == other.GetSerial(); }

// The month, year and day steps share this path. Once a step has left the calendar the date stays
// invalid: 9000 years added to 2024 and then taken off again do not bring it back.
CDate& CDate::step(qv::DateValue (qv::DateValue::*by)(int) const, int count) {
    if (!date_) return *this;
    try {
        date_ = ((*date_).*by)(count);
    } catch (const std::out_of_range&) {
        date_.reset();
    }
    return *this;
}

CDate& CDate::AddMonths(int count) { return step(&qv::DateValue::addMonths, count); }
CDate& CDate::AddYears(int count) { return step(&qv::DateValue::addYears, count); }
CDate& CDate::AddDays(int count) { return step(&qv::DateValue::addDays, count); }

int CDate::GetAge() const {
    if (!date_) return 0;
    const long days = qv::DateValue::today().julianDay() - GetSerial();
    if (days <= 0) return 0;
    // Cut to whole years of average length: 365 days give 0.9993 and so 0, 366 give 1.0021 and so
    // 1. The age can therefore change a day after the calendar anniversary.
    return static_cast<int>(static_cast<double>(days) * YearsPerDay);
}

// 0 is also Sunday, so a caller that must tell the two apart has to ask IsValid.
int CDate::GetDayOfWeek() const { return date_ ? date_->weekday() : 0; }
int CDate::GetDay() const { return date_ ? date_->day() : 0; }
int CDate::GetMonth() const { return date_ ? date_->month() : 0; }
int CDate::GetYear() const { return date_ ? date_->year() : 0; }

void CDate::GetDate(int& month, int& day, int& year) const {
    if (!date_) return;
    month = date_->month();
    day = date_->day();
    year = date_->year();
}

long CDate::GetSerial() const { return date_ ? date_->julianDay() : 0; }
int CDate::GetHour() const { return date_ ? hour_ : 0; }
int CDate::GetMinute() const { return date_ ? minute_ : 0; }
int CDate::GetSecond() const { return date_ ? second_ : 0; }

std::string CDate::GetTimeText(bool withSuffix) {
    if (!date_) return {};
    // Overwrites the stored time, so GetHour, GetMinute and GetSecond return the new one
    // afterwards.
    SetTimeNow();
    return TimeText(hour_, minute_, second_, withSuffix);
}

std::string CDate::GetShortTimeText(bool withSuffix) {
    if (!date_) return {};
    SetTimeNow();
    return ShortTimeText(hour_, minute_, withSuffix);
}

std::string CDate::TimeText(int hour, int minute, int second, bool withSuffix) {
    char text[64];
    // Hours 0 and 12 both show as 12, and 13 shows as 01. The blanks before the suffix belong to
    // the format and are written with or without it.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d   %s", hour % 12 == 0 ? 12 : hour % 12, minute, second,
                  withSuffix ? (hour >= 12 ? "PM" : "AM") : "");
    return text;
}

std::string CDate::ShortTimeText(int hour, int minute, bool withSuffix) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute,
                  withSuffix ? (hour >= 12 ? "PM" : "AM") : "");
    return text;
}

void CDate::SetToday() { date_ = qv::DateValue::today(); }

void CDate::SetTimeNow() {
    const std::tm now = localNow();
    hour_ = now.tm_hour;
    minute_ = now.tm_min;
    // tm_sec can be 60 in a leap second; it is held at 59.
    second_ = now.tm_sec > 59 ? 59 : now.tm_sec;
}
