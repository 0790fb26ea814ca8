// The user's US English forms of dates and money, independent of the environment's locale.
#include "platform/types/UserLocale.h"
#include "platform/types/tests/TestDates.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace loc = qv::locale;
using qv::Currency;
using qv::DateValue;

namespace {

using qvtest::date;

// Checks both directions of the user's date and money texts: values are formatted and compared
// with fixed text, and typed text is parsed or refused. Where a text can be read back, the tests
// also close the circle from value to text to value. Tables of accepted input stand beside lists
// of refused input, so a looser or stricter parser shows up in one of them.
TEST(LocaleDateText, ShortDateHasNoLeadingZerosAndFourDigitYear) {
    EXPECT_EQ(loc::formatShortDate(date(2003, 1, 2)), "1/2/2003");
    EXPECT_EQ(loc::formatShortDate(date(1999, 12, 31, 8, 0)), "12/31/1999");
    // The year is padded to four digits; ParseUserDate reads the same text back as the year 203.
    EXPECT_EQ(loc::formatShortDate(date(203, 7, 4)), "7/4/0203");
}

TEST(LocaleDateText, DateTimeUsesTwelveHourClockAndOmitsMidnight) {
    struct Case {
        DateValue value;
        const char* text;
    };
    // Midnight is told by the whole time: one second past it brings the time back, as 12:00:01 AM.
    // Hour 12 stays 12 with PM, and 13 becomes 1.
    const Case cases[] = {{date(2003, 1, 2), "1/2/2003"},
                          {date(2003, 1, 2, 13, 45), "1/2/2003 1:45:00 PM"},
                          {date(2003, 1, 2, 0, 0, 1), "1/2/2003 12:00:01 AM"},
                          {date(2003, 1, 2, 12, 5, 9), "1/2/2003 12:05:09 PM"},
                          {date(2003, 1, 2, 11, 59, 59), "1/2/2003 11:59:59 AM"},
                          {date(2003, 1, 2, 23, 0), "1/2/2003 11:00:00 PM"}};
    for (const Case& c : cases) {
        EXPECT_EQ(loc::formatDateTime(c.value), c.text);
        EXPECT_EQ(loc::parseDateTime(c.text), c.value) << c.text;
    }
}

struct DateCase {
    const char* text;
    int year, month, day, hour, minute, second;
};

// Names the failing row by its text; GoogleTest looks for this in the namespace of DateCase.
void PrintTo(const DateCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ParseUserDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(ParseUserDate, ReadsMonthDayYear) {
    const DateCase& c = GetParam();
    const auto parsed = loc::parseDateTime(c.text);
    // An ASSERT, not an EXPECT, because the next check dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, date(c.year, c.month, c.day, c.hour, c.minute, c.second)) << c.text;
    // Only a text without a time part is a plain date.
    EXPECT_EQ(loc::parseDate(c.text).has_value(), std::string(c.text).find(':') == std::string::npos) << c.text;
}

// Years of one or two digits fall between 1930 and 2029: "29" gives 2029, "30" gives 1930 and "5"
// gives 2005. Four digits are taken as written, so "0203" is the year 203. A year written first is
// read as year, month, day. With AM, hour 12 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Typed, ParseUserDate,
    ::testing::Values(DateCase{"1/2/2003", 2003, 1, 2, 0, 0, 0}, DateCase{"01/02/03", 2003, 1, 2, 0, 0, 0},
                      DateCase{"12/31/29", 2029, 12, 31, 0, 0, 0}, DateCase{"1/1/30", 1930, 1, 1, 0, 0, 0},
                      DateCase{"1/1/99", 1999, 1, 1, 0, 0, 0}, DateCase{"1/1/00", 2000, 1, 1, 0, 0, 0},
                      DateCase{"1/1/5", 2005, 1, 1, 0, 0, 0}, DateCase{"2-29-2004", 2004, 2, 29, 0, 0, 0},
                      DateCase{"3.4.2005", 2005, 3, 4, 0, 0, 0}, DateCase{" 1/2/2003\t", 2003, 1, 2, 0, 0, 0},
                      DateCase{"7/4/0203", 203, 7, 4, 0, 0, 0}, DateCase{"2003-01-02", 2003, 1, 2, 0, 0, 0},
                      DateCase{"2003-01-02 13:45:07", 2003, 1, 2, 13, 45, 7},
                      DateCase{"1/2/2003 13:45", 2003, 1, 2, 13, 45, 0},
                      DateCase{"1/2/2003 1:45 pm", 2003, 1, 2, 13, 45, 0},
                      DateCase{"1/2/2003 1:45:30PM", 2003, 1, 2, 13, 45, 30},
                      DateCase{"1/2/2003 12:00 AM", 2003, 1, 2, 0, 0, 0},
                      DateCase{"1/2/2003  0:00:00", 2003, 1, 2, 0, 0, 0}));

// Each text breaks one form or range that the accepted ones keep. Both separators must be the
// same, minutes take two digits, and with AM or PM the hour runs from 1 to 12, so "13:45 PM" and
// "0:30 AM" fail. February 29 needs a leap year: 2003 fails where 2004 passes. The year "0099" is
// refused, not read as 1999.
TEST(ParseUserDate, RejectsWhatIsNotADate) {
    for (const char* text :
         {"", "   ", "13/45/2003", "2/30/2003", "2/29/2003", "0/1/2003", "1/0/2003", "1/2", "1/2/",
          "1/2/20031", "010203", "01022003", "1/2-2003", "1//2003", "123/1/2003", "1/2/2003x", "x1/2/2003",
          "1/2/2003 25:00", "1/2/2003 13:45 PM", "1/2/2003 0:30 AM", "1/2/2003 1:5", "1/2/2003 1:60",
          "1/2/2003 1:45 XM", "1/2/2003 1:45 PMX", "1/2/2003 :45", "1/2/200313:45", "1/2/2003 1:45:",
          "2003-13-01", "1/2/0099", "abc"})
        EXPECT_FALSE(loc::parseDateTime(text).has_value()) << '"' << text << '"';
}

struct CurrencyCase {
    const char* number;
    const char* text;
};

void PrintTo(const CurrencyCase& c, std::ostream* out) { *out << '"' << c.number << '"'; }

class FormatCurrencyNumber : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(FormatCurrencyNumber, RoundsToCentsAndGroupsThousands) {
    EXPECT_EQ(loc::formatCurrencyNumber(GetParam().number), std::optional<std::string>(GetParam().text))
        << GetParam().number;
    // The overload that fills the caller's buffer must agree with the one returning a string, so
    // each row goes through both.
    loc::CurrencyText inPlace;
    ASSERT_TRUE(loc::formatCurrencyNumber(GetParam().number, inPlace));
    EXPECT_EQ(inPlace.view(), GetParam().text);
}

// Halves round away from zero, so "-0.005" gives ($0.01). The sign is settled after rounding:
// "-0.004" becomes zero and loses its parentheses. A carry can add a digit and a comma, as in
// "999.995". The length limit applies to the result, not the input, so long runs of zeros are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatCurrencyNumber,
    ::testing::Values(CurrencyCase{"1234.5", "$1,234.50"}, CurrencyCase{"-1234.5", "($1,234.50)"},
                      CurrencyCase{"0", "$0.00"}, CurrencyCase{"-0", "$0.00"}, CurrencyCase{"-0.004", "$0.00"},
                      CurrencyCase{"0.005", "$0.01"}, CurrencyCase{"-0.005", "($0.01)"},
                      CurrencyCase{"0.00499999", "$0.00"}, CurrencyCase{"999.995", "$1,000.00"},
                      CurrencyCase{"-999999.999", "($1,000,000.00)"}, CurrencyCase{"12.", "$12.00"},
                      CurrencyCase{".5", "$0.50"}, CurrencyCase{"-.5", "($0.50)"},
                      CurrencyCase{"000123", "$123.00"}, CurrencyCase{"100", "$100.00"},
                      CurrencyCase{"1000", "$1,000.00"}, CurrencyCase{"123456789", "$123,456,789.00"},
                      // Beyond any 64-bit amount but within 28 characters.
                      CurrencyCase{"123456789012345678.12", "$123,456,789,012,345,678.12"},
                      CurrencyCase{"-12345678901234567.12", "($12,345,678,901,234,567.12)"},
                      CurrencyCase{"999999999999999999.994", "$999,999,999,999,999,999.99"},
                      CurrencyCase{"1234.567000000000000000000000000000000", "$1,234.57"},
                      CurrencyCase{"000000000000000000000000000000001.5", "$1.50"}));

TEST(FormatCurrencyNumber, FailsForMalformedOrTooLongNumbers) {
    // Parentheses cost one character more than the dollar sign alone saves: 18 whole digits fit
    // when positive (27 characters) but not when negative (29). "999999999999999999.995" fails
    // only because rounding carries it to 19 digits.
    for (const char* text : {"", "-", ".", "-.", "1-2", "1.2.3", "--1", "1,234", "$5", " 5", "5 ", "+5", "abc",
                             "12a", "(5)",
                             // 29 characters and more
                             "1234567890123456789", "-123456789012345678", "999999999999999999.995",
                             "1000000000000000000000000000000"}) {
        EXPECT_FALSE(loc::formatCurrencyNumber(text).has_value()) << '"' << text << '"';
        loc::CurrencyText inPlace;
        EXPECT_FALSE(loc::formatCurrencyNumber(text, inPlace)) << '"' << text << '"';
        // After a failure the buffer must view as empty, with no part of a number left in it.
        EXPECT_EQ(inPlace.view(), "");
    }
}

// Raw amounts count ten-thousandths: 12345 is 1.2345 and gives $1.23, 12350 gives $1.24, and -49
// rounds to zero without a sign. The smallest 64-bit value has no positive counterpart, so the
// formatter cannot simply negate it.
TEST(FormatCurrencyValue, FormatsEveryCurrencyAmount) {
    EXPECT_EQ(loc::formatCurrency(Currency::fromRaw(12345)), "$1.23");
    EXPECT_EQ(loc::formatCurrency(Currency::fromRaw(12350)), "$1.24");
    EXPECT_EQ(loc::formatCurrency(Currency::fromRaw(-12350)), "($1.24)");
    EXPECT_EQ(loc::formatCurrency(Currency::fromRaw(-49)), "$0.00");
    EXPECT_EQ(loc::formatCurrency(Currency::fromRaw(std::numeric_limits<std::int64_t>::min())),
              "($922,337,203,685,477.58)");
    EXPECT_EQ(loc::formatCurrency(Currency::fromRaw(std::numeric_limits<std::int64_t>::max())),
              "$922,337,203,685,477.58");
}

// Failure comes back as an empty optional, also for a number too large for the 64-bit amount.
// Parentheses mean a negative amount, which lets formatted text be read back.
TEST(ParseMoney, IsParseCurrencyWithoutTheException) {
    EXPECT_EQ(loc::parseMoney("($1,234.50)"), Currency::fromCents(-123450));
    EXPECT_EQ(loc::parseMoney(loc::formatCurrency(Currency::fromCents(-98765))), Currency::fromCents(-98765));
    EXPECT_FALSE(loc::parseMoney("abc").has_value());
    EXPECT_FALSE(loc::parseMoney("").has_value());
    EXPECT_FALSE(loc::parseMoney("99999999999999999999").has_value());
}

}  // namespace
