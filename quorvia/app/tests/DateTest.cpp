// The recurring claims' date value: typed texts in the six forms, validity, steps, age and times.
#include "quorvia/app/Date.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* typed;
    int form;
    const char* shown;   // nullptr: invalid
};

class CDateParse : public ::testing::TestWithParam<ParseCase> {};

// An invalid date has no text at all and gives 0 for serial and year, so callers can tell it from
// a date without catching anything.
TEST_P(CDateParse, ReadsTheFormsOrderAndShowsTheForm) {
    const ParseCase& c = GetParam();
    const CDate date(c.typed, c.form);
    if (c.shown == nullptr) {
        EXPECT_FALSE(date.IsValid()) << c.typed;
        EXPECT_FALSE(date.GetText());
        EXPECT_EQ(date.GetSerial(), 0);
        EXPECT_EQ(date.GetYear(), 0);
    } else {
        ASSERT_TRUE(date.IsValid()) << c.typed;
        EXPECT_EQ(date.GetText().value_or("?"), c.shown) << c.typed;
    }
}

// Forms 0 and 3 read the month first and form 5 the year, so 3/5/2007 fails under form 5. Years
// below 100 count from 2000: "99" is 2099, and the missing year of "3.5" is 2000. The leap-day
// rule uses the full year even where two digits are shown, so 2/29/1900 fails. Text after the
// third number is ignored, but an empty middle part or a form outside 0 to 5 makes the date
// invalid.
INSTANTIATE_TEST_SUITE_P(
    Typed, CDateParse,
    ::testing::Values(ParseCase{"2/29/2004", 0, "02/29/04"}, ParseCase{"2/29/2006", 0, nullptr},
                      ParseCase{"2/29/1900", 0, nullptr}, ParseCase{"2/29/2000", 3, "02/29/2000"},
                      ParseCase{"3-5-7", 0, "03/05/07"}, ParseCase{"3.5", 3, "03/05/2000"},
                      ParseCase{"12/31/99", 3, "12/31/2099"}, ParseCase{"3/5/2007", 3, "03/05/2007"},
                      ParseCase{"3/5/2007", 5, nullptr}, ParseCase{"2007/3/5", 5, "2007/03/05"},
                      ParseCase{"5.3.2007", 4, "05/03/2007"}, ParseCase{"5.3.07", 1, "05/03/07"},
                      ParseCase{"7-3-5", 2, "07/03/05"}, ParseCase{" 3/ 5/2007 extra", 3, "03/05/2007"},
                      ParseCase{"3//2007", 3, nullptr}, ParseCase{"", 3, nullptr}, ParseCase{"13/1/2007", 3, nullptr},
                      ParseCase{"1/1/10000", 3, nullptr}, ParseCase{"-1/1/2007", 3, nullptr},
                      ParseCase{"3/5/2007/9", 3, "03/05/2007"}, ParseCase{"3/5/2007", 6, nullptr},
                      ParseCase{"3/5/2007", -1, nullptr}));

CDate day(const char* text) { return CDate(text, CDate::MDY4); }

// The day is clamped once, in the month finally reached: 01/31/2006 plus 12 months is again the
// 31st, which stepping through February month by month would have cut to the 28th. A step past the
// end of year 9999 leaves the date invalid.
TEST(CDateSteps, MonthsClampTheDayAndDaysCrossYears) {
    struct Case {
        const char* from;
        char step;   // 'M', 'Y' or 'D'
        int count;
        const char* to;
    };
    const Case cases[] = {
        {"01/31/2006", 'M', 1, "02/28/2006"},  {"01/31/2006", 'M', 13, "02/28/2007"},
        {"01/31/2006", 'M', 12, "01/31/2007"}, {"01/31/2004", 'M', 1, "02/29/2004"},
        {"02/29/2024", 'Y', 1, "02/28/2025"},  {"02/29/2024", 'Y', 4, "02/29/2028"},
        {"12/31/2006", 'D', 1, "01/01/2007"},  {"03/01/2004", 'D', -1, "02/29/2004"},
        {"12/31/9999", 'D', 1, nullptr},       {"12/01/9999", 'M', 1, nullptr},
    };
    for (const Case& c : cases) {
        CDate date = day(c.from);
        if (c.step == 'M') date.AddMonths(c.count);
        if (c.step == 'Y') date.AddYears(c.count);
        if (c.step == 'D') date.AddDays(c.count);
        EXPECT_EQ(date.GetText().value_or("invalid"), c.to ? c.to : "invalid") << c.from << " " << c.step << c.count;
    }
}

// Steps can be chained on an invalid date and do not revive it. GetDate leaves its three arguments
// alone, so 7, 8 and 9 still make 7*100 + 8*10 + 9 = 789. An invalid date is not even the same day
// as itself.
TEST(CDateSteps, AnInvalidDateStaysInvalid) {
    CDate date = day("02/30/2006");
    date.AddDays(1).AddMonths(1).AddYears(1);
    EXPECT_FALSE(date.IsValid());
    int month = 7, dayOfMonth = 8, year = 9;
    date.GetDate(month, dayOfMonth, year);
    EXPECT_EQ(month * 100 + dayOfMonth * 10 + year, 789);
    EXPECT_FALSE(date.IsOnOrBefore(day("01/01/2007")));
    EXPECT_FALSE(date.IsSameDay(date));
    EXPECT_EQ(date.GetDayOfWeek(), 0);
    EXPECT_EQ(date.GetAge(), 0);
    EXPECT_EQ(date.GetTimeText(true), "");
}

// 2451545 is the Julian day number of January 1, 2000, a Saturday, which the weekday gives as 6.
// IsOnOrBefore includes the day itself and is false against an invalid date; IsSameDay compares
// days, whatever form each date has.
TEST(CDateSerial, JulianDayWeekdayAndOrder) {
    const CDate first = day("01/01/2000");
    EXPECT_EQ(first.GetSerial(), 2451545);
    EXPECT_EQ(first.GetDayOfWeek(), 6);
    EXPECT_TRUE(first.IsOnOrBefore(day("01/01/2000")));
    EXPECT_TRUE(first.IsOnOrBefore(day("01/02/2000")));
    EXPECT_FALSE(day("01/02/2000").IsOnOrBefore(first));
    EXPECT_FALSE(first.IsOnOrBefore(day("02/30/2000")));
    EXPECT_TRUE(first.IsSameDay(CDate("2000/01/01", CDate::YMD4)));
}

// Assigning the same day changes nothing, so the form stays MDY4. Another day brings the source's
// form with it, and an invalid target takes over the source's day and form.
TEST(CDateAssign, KeepsItsFormForTheSameDayAndTakesAnotherDay) {
    CDate date("03/05/2007", CDate::MDY4);
    date.Assign(CDate("2007/03/05", CDate::YMD4));
    EXPECT_EQ(date.Form(), CDate::MDY4);
    date.Assign(CDate("2008/03/05", CDate::YMD4));
    EXPECT_EQ(date.GetText().value_or(""), "2008/03/05");
    CDate invalid("02/30/2007", CDate::MDY4);
    invalid.Assign(CDate("2007/03/05", CDate::YMD4));
    EXPECT_EQ(invalid.GetText().value_or(""), "2007/03/05");
}

// With a mean year of about 365.25 days, 365 days are not yet one year and 366 are; ten years need
// 3653 days, as 3652 fall just short. A date in the future has age 0, not a negative one.
TEST(CDateAge, CountsWholeMeanYearsBeforeToday) {
    struct Case {
        int daysBefore;
        int age;
    };
    // A date built from a form alone starts at today, so stepping back gives a known distance on
    // whatever day the test runs.
    for (const Case c : {Case{365, 0}, Case{366, 1}, Case{0, 0}, Case{-400, 0}, Case{3653, 10}, Case{3652, 9}}) {
        CDate date(CDate::MDY4);
        date.AddDays(-c.daysBefore);
        EXPECT_EQ(date.GetAge(), c.age) << c.daysBefore;
    }
}

TEST(CDateTime, TwelveHourTextsShowNoonAsPm) {
    struct Case {
        int hour;
        const char* longText;
        const char* shortText;
    };
    const Case cases[] = {
        {0, "12:07:09   AM", "12:07 AM"}, {9, "09:07:09   AM", "09:07 AM"}, {12, "12:07:09   PM", "12:07 PM"},
        {13, "01:07:09   PM", "01:07 PM"}, {23, "11:07:09   PM", "11:07 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDate::TimeText(c.hour, 7, 9, true), c.longText);
        EXPECT_EQ(CDate::ShortTimeText(c.hour, 7, true), c.shortText);
    }
    // Without AM or PM the long text still ends in its three blanks.
    EXPECT_EQ(CDate::TimeText(15, 7, 9, false), "03:07:09   ");
    // This object holds the current time, so only its length and range can be checked: eight
    // characters of time, three blanks and two letters make 13.
    CDate now(CDate::MDY2);
    EXPECT_EQ(now.GetTimeText(true).size(), 13u);
    EXPECT_GE(now.GetHour(), 0);
    EXPECT_LE(now.GetHour(), 23);
}

}  // namespace
