// Dates and times as stored: validation, ISO texts and day arithmetic.
#include "platform/types/DateValue.h"
#include "platform/types/tests/TestDates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>

using qv::DateValue;

namespace {

using qvtest::date;

TEST(DateValueParts, RejectsImpossibleDatesAndTimes) {
    struct Case {
        int y, m, d, h, mi, s;
        bool valid;
    };
    // Century years are leap years only when divisible by 400, hence 2000 but not 1900. Years run
    // from 100 to 9999, and both ends are tried with their neighbours outside. Hour 24 and second
    // 60 are refused, not carried over.
    const Case cases[] = {
        {2003, 1, 2, 13, 45, 0, true},    {2004, 2, 29, 0, 0, 0, true},   {2000, 2, 29, 0, 0, 0, true},
        {1900, 2, 29, 0, 0, 0, false},    {2003, 2, 29, 0, 0, 0, false},  {2003, 2, 30, 0, 0, 0, false},
        {2003, 13, 1, 0, 0, 0, false},    {2003, 0, 1, 0, 0, 0, false},   {2003, 4, 31, 0, 0, 0, false},
        {2003, 1, 0, 0, 0, 0, false},     {2003, 1, 1, 24, 0, 0, false},  {2003, 1, 1, 23, 60, 0, false},
        {2003, 1, 1, 23, 59, 60, false},  {2003, 1, 1, -1, 0, 0, false},  {100, 1, 1, 0, 0, 0, true},
        {99, 12, 31, 0, 0, 0, false},     {9999, 12, 31, 23, 59, 59, true}, {10000, 1, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateValue::fromParts(c.y, c.m, c.d, c.h, c.mi, c.s).has_value(), c.valid)
            << c.y << '-' << c.m << '-' << c.d << ' ' << c.h << ':' << c.mi << ':' << c.s;
}

TEST(DateValueIso, ReadsAndWritesTheStoredForms) {
    // The dereference relies on the text being valid; on an empty optional it would be undefined
    // behaviour, not a failed expectation.
    const DateValue noon = *DateValue::fromIso("2003-01-02 13:45:07");
    EXPECT_EQ(noon, date(2003, 1, 2, 13, 45, 7));
    EXPECT_EQ(noon.toIsoDateTime(), "2003-01-02 13:45:07");
    EXPECT_EQ(noon.toIso(), "2003-01-02 13:45:07");
    EXPECT_EQ(noon.toIsoDate(), "2003-01-02");
    EXPECT_EQ(noon.toCcyymmdd(), "20030102");
    EXPECT_TRUE(noon.hasTime());

    const DateValue day = *DateValue::fromIso("0100-03-04");
    EXPECT_FALSE(day.hasTime());
    // Without a time toIso leaves the time part out, and the year keeps its leading zero to stay
    // four digits wide.
    EXPECT_EQ(day.toIso(), "0100-03-04");
    EXPECT_EQ(day.toCcyymmdd(), "01000304");
    EXPECT_EQ(noon.toUsDate(), "01/02/2003");
    EXPECT_EQ(day.toUsDate(), "03/04/0100");
    // twoDigits keeps the last two digits and pads with a zero: 3, 12, 2024 and 2000 give 03, 12,
    // 24 and 00.
    EXPECT_EQ(qv::twoDigits(3) + qv::twoDigits(12) + qv::twoDigits(2024) + qv::twoDigits(2000), "03122400");
    EXPECT_EQ(noon.dateOnly().toIso(), "2003-01-02");
    for (const char* text : {"9999-12-31 23:59:59", "0100-01-01 00:00:01", "2024-10-09 09:05:00", "1999-09-09",
                             "2000-10-20 10:00:10"})
        EXPECT_EQ(DateValue::fromIso(text)->toIso(), text);

    // The stored form has fixed widths and one blank before a complete time, so a missing second,
    // a "T" or a trailing blank is refused. 0099-12-31 is well formed but lies the day before the
    // first allowed date.
    for (const char* text : {"", "2003-1-2", "2003-01-02 ", "2003/01/02", "2003-02-30", "2003-01-02 24:00:00",
                             "2003-01-02T13:45:07", "2003-01-02 13:45", "20030102", "0099-12-31", "abcd-ef-gh"})
        EXPECT_FALSE(DateValue::fromIso(text).has_value()) << '"' << text << '"';
}

TEST(DateValueArithmetic, AddsDaysAcrossMonthsYearsAndLeapDays) {
    struct Case {
        DateValue from;
        int days;
        DateValue to;
    };
    // From 1900 to 1970 there are 70 x 365 + 17 leap days = 25567 days. The case from year 100 to
    // 9999 spans the whole range, and the last one shows that addDays keeps the time of day.
    const Case cases[] = {
        {date(2003, 12, 31), 1, date(2004, 1, 1)},      {date(2004, 2, 28), 1, date(2004, 2, 29)},
        {date(2003, 2, 28), 1, date(2003, 3, 1)},       {date(2000, 3, 1), -1, date(2000, 2, 29)},
        {date(1900, 3, 1), -1, date(1900, 2, 28)},      {date(2003, 1, 2), 0, date(2003, 1, 2)},
        {date(1970, 1, 1), -25567, date(1900, 1, 1)},   {date(100, 1, 1), 3615899, date(9999, 12, 31)},
        {date(2003, 1, 2, 13, 45), 30, date(2003, 2, 1, 13, 45)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.addDays(c.days), c.to) << c.from.toIso() << " + " << c.days;
        // daysUntil must undo addDays in both directions, so one table checks both methods.
        EXPECT_EQ(c.from.daysUntil(c.to), c.days);
        EXPECT_EQ(c.to.daysUntil(c.from), -c.days);
    }
}

TEST(DateValueArithmetic, DaysUntilIgnoresTheTime) {
    // Only one second passes, but the calendar date changes, so the answer is 1. Dividing elapsed
    // seconds by a day's length would give 0.
    EXPECT_EQ(date(2003, 1, 2, 23, 59, 59).daysUntil(date(2003, 1, 3)), 1);
    EXPECT_EQ(date(2003, 1, 3).daysUntil(date(2003, 1, 2, 23, 59, 59)), -1);
}

TEST(DateValueArithmetic, RefusesToLeaveTheYearRange) {
    EXPECT_THROW(date(9999, 12, 31).addDays(1), std::out_of_range);
    EXPECT_THROW(date(100, 1, 1).addDays(-1), std::out_of_range);
    // A day count added in int could wrap round to a plausible date; the extreme steps must throw
    // instead.
    EXPECT_THROW(date(2003, 1, 1).addDays(std::numeric_limits<int>::max()), std::out_of_range);
    EXPECT_THROW(date(2003, 1, 1).addDays(std::numeric_limits<int>::min()), std::out_of_range);
}

TEST(DateValueArithmetic, MonthAndYearStepsClampTheDayToTheMonthsEnd) {
    struct Case {
        DateValue from;
        int months;
        DateValue to;
    };
    // The clamp applies once, to the month reached: January 31 plus 12 months is January 31 again,
    // although February lies between. Going back 13 months from January 2006 crosses two year ends
    // and gives December 2004. A step of 0 keeps the time.
    const Case cases[] = {
        {date(2006, 1, 31), 1, date(2006, 2, 28)},   {date(2004, 1, 31), 1, date(2004, 2, 29)},
        {date(2006, 1, 31), 13, date(2007, 2, 28)},  {date(2006, 1, 31), 12, date(2007, 1, 31)},
        {date(2006, 3, 31), 1, date(2006, 4, 30)},   {date(2006, 12, 15), 1, date(2007, 1, 15)},
        {date(2006, 3, 31), -1, date(2006, 2, 28)},  {date(2006, 1, 15), -13, date(2004, 12, 15)},
        {date(2006, 5, 31, 9, 30), 0, date(2006, 5, 31, 9, 30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.addMonths(c.months), c.to) << c.from.toIso() << " + " << c.months;
    }
    EXPECT_EQ(date(2024, 2, 29).addYears(1), date(2025, 2, 28));
    EXPECT_EQ(date(2024, 2, 29).addYears(4), date(2028, 2, 29));
    EXPECT_THROW(date(9999, 12, 1).addMonths(1), std::out_of_range);
    EXPECT_THROW(date(100, 1, 1).addMonths(-1), std::out_of_range);
    // Twelve times this many years does not fit in an int, so the conversion to months must not
    // wrap before the range is checked.
    EXPECT_THROW(date(2006, 1, 1).addYears(std::numeric_limits<int>::max()), std::out_of_range);
}

TEST(DateValueJulianDay, CountsBothWaysWithTheWeekday) {
    struct Case {
        DateValue day;
        long julian;
        int weekday;
    };
    // Weekdays count from Sunday as 0: 2004-02-29 was a Sunday and 2000-01-01 a Saturday, 6. The
    // last two rows are the ends of the supported range.
    const Case cases[] = {
        {date(2000, 1, 1), 2451545, 6}, {date(1970, 1, 1), 2440588, 4}, {date(2004, 2, 29), 2453065, 0},
        {date(1900, 3, 1), 2415080, 4}, {date(9999, 12, 31), 5373484, 5}, {date(100, 1, 1), 1757585, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.day.julianDay(), c.julian) << c.day.toIso();
        EXPECT_EQ(c.day.weekday(), c.weekday) << c.day.toIso();
        // Comparing the optional itself makes an empty result fail the test, with no dereference
        // needed.
        EXPECT_EQ(DateValue::fromJulianDay(c.julian), c.day);
    }
    // The number belongs to the calendar day, so an afternoon time does not move it to the next
    // one.
    EXPECT_EQ(date(2000, 1, 1, 13, 45).julianDay(), 2451545);
    // One past the number of 9999-12-31; the next line is one before that of 0100-01-01. Out of
    // range gives an empty result here, where addDays throws.
    EXPECT_FALSE(DateValue::fromJulianDay(5373485));
    EXPECT_FALSE(DateValue::fromJulianDay(1757584));
    EXPECT_FALSE(DateValue::fromJulianDay(-1));
}

TEST(DateValueOrder, ComparesChronologically) {
    // A date without a time counts as midnight, so it comes before any later second of the same
    // day.
    EXPECT_LT(date(2003, 1, 2), date(2003, 1, 2, 0, 0, 1));
    EXPECT_LT(date(2003, 1, 31), date(2003, 2, 1));
    EXPECT_LT(date(1999, 12, 31, 23, 59, 59), date(2000, 1, 1));
}

TEST(DateValueClock, TodayIsTheLocalDateOfNow) {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    // ASSERT ends the test here on failure, since the fields of local are used below.
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    // Must be read before now: the clock can then only move on between the two, and the difference
    // is 0, or 1 across midnight.
    const DateValue today = DateValue::today();
    const DateValue now = DateValue::now();
    EXPECT_FALSE(today.hasTime());
    // Allow for the test running across midnight.
    EXPECT_LE(today.daysUntil(now), 1);
    EXPECT_GE(today.daysUntil(now), 0);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections. The clock was read
    // before today(), so one day of difference is accepted here as well.
    EXPECT_LE(std::abs(today.daysUntil(date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday))), 1);
}

}  // namespace
