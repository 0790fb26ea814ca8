// The text, number, date and money helpers, case tables first, then the splitters.
#include "quorvia/base/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qv::Currency;

namespace {

// Restores the program-wide strip switch whatever a test does with it.
class StripSwitchTest : public ::testing::Test {
protected:
    // gtest calls this after the test body even when an expectation in it has failed, so a case
    // that leaves the switch at 0 or 7 cannot change the stripping seen by later tests in the same
    // process. The 1 is the start value that StripSwitch.IsOnAtProgramStart expects.
    void TearDown() override { SetStripCharsSwitch(1); }
};

struct TextCase {
    const char* in;
    const char* out;
};

// Text in another form comes back as it is rather than empty. The function looks at length and
// digits, not at the calendar, so "991399" becomes "99/13/99", while seven digits or one leading
// space are enough to leave the text alone.
TEST(DateDigits, InsertsSlashesOnlyIntoSixOrEightBareDigits) {
    const TextCase cases[] = {{"010203", "01/02/03"}, {"01022003", "01/02/2003"}, {"1/2/03", "1/2/03"},
                              {"0102", "0102"},       {"", ""},                    {"0102030", "0102030"},
                              {"01-02-03", "01-02-03"}, {" 010203", " 010203"},     {"991399", "99/13/99"}};
    for (const TextCase& c : cases) {
        EXPECT_EQ(FormatDateDigits(c.in), c.out) << c.in;
    }
}

// The input picks the direction. Text with a slash is read as a date and becomes year, month, day;
// exactly eight characters without one are cut by position, so "abcdefgh" gives characters 5-6,
// 7-8 and 1-4 as "ef/gh/abcd" with no check for digits. A slashed text that is no date gives eight
// spaces, which keeps the width of the digit form; other lengths give an empty string.
TEST(DateD8, ConvertsBetweenSlashedAndEightDigitForms) {
    const TextCase cases[] = {{"1/2/2003", "20030102"},   {"12/31/99", "19991231"},   {"1/2/29", "20290102"},
                              {"13/45/2003", "        "}, {"a/b", "        "},        {"/", "        "},
                              {"20030102", "01/02/2003"}, {"abcdefgh", "ef/gh/abcd"}, {"2003", ""},
                              {"", ""},                   {"200301021", ""}};
    for (const TextCase& c : cases) {
        EXPECT_EQ(ConvertDateD8(c.in), c.out) << c.in;
    }
}

// Unlike FormatDateDigits, this one checks the calendar: "022904" passes because 2004 is a leap
// year, and "022903" gives nothing. Outer spaces are dropped, month and day lose their leading
// zeros, and a time after the date makes the whole text unreadable.
TEST(NormalizeDate, GivesTheShortDateOrNothing) {
    const TextCase cases[] = {{"010203", "1/2/2003"},   {"01022003", "1/2/2003"},   {"1/2/03", "1/2/2003"},
                              {"12-31-1999", "12/31/1999"}, {" 7/4/1976 ", "7/4/1976"}, {"123199", "12/31/1999"},
                              {"022904", "2/29/2004"},  {"022903", ""},             {"13/45/2003", ""},
                              {"", ""},                 {"0102", ""},               {"1/2/2003 10:00", ""},
                              {"tomorrow", ""}};
    for (const TextCase& c : cases) {
        EXPECT_EQ(NormalizeDateText(c.in), c.out) << c.in;
    }
}

// Every date field reads what the claim grid reads: the forms a clerk types, and nothing else.
TEST(TypedDate, ReadsEveryFormTheGridTakes) {
    // Two-digit years turn over between 29 and 30: "1/2/29" is 2029 and "1/2/30" is 1930. Bare
    // digits are read month first and must number six or eight, so the seven and nine digit rows
    // are refused.
    const TextCase cases[] = {
        {"06012027", "2027-06-01"},   {"060127", "2027-06-01"},     {"06/01/2027", "2027-06-01"},
        {"6/1/2027", "2027-06-01"},   {"6/1/27", "2027-06-01"},     {"06-01-2027", "2027-06-01"},
        {"06.01.2027", "2027-06-01"}, {"2027-06-01", "2027-06-01"}, {" 6/1/27 ", "2027-06-01"},
        {"1/2/29", "2029-01-02"},     {"1/2/30", "1930-01-02"},     {"02292028", "2028-02-29"},
        {"02292027", ""},             {"13012027", ""},             {"0601202", ""},
        {"6/1", ""},                  {"060120271", ""},            {"June 1 2027", ""},
        {"6/1/2027 10:00", ""},       {"", ""},                     {"00000000", ""}};
    for (const TextCase& c : cases) {
        const auto date = ReadTypedDate(c.in);
        // A refused text yields an empty optional, shown here as "" so that accepted and refused
        // forms can share one table.
        EXPECT_EQ(date ? date->toIsoDate() : "", c.out) << c.in;
    }
}

// A value other than 0 counts as on, as the row with 7 shows, and force strips even at 0. An empty
// set removes nothing.
TEST_F(StripSwitchTest, StripCharactersObeysTheSwitchUnlessForced) {
    struct Case {
        int stripSwitch;
        bool force;
        const char* text;
        const char* set;
        const char* out;
    };
    const Case cases[] = {
        {1, false, "62704-1234", "-", "627041234"},  {1, false, "A-B C{D}", " -{}", "ABCD"},
        {1, true, "1,234.50", ",.", "123450"},       {0, false, "62704-1234", "-", "62704-1234"},
        {0, false, "A B", "AB ", "A B"},             {0, true, "62704-1234", "-", "627041234"},
        {7, false, "a&b, c.", " ,.&", "abc"},        {1, false, "", "-", ""},
        {1, false, "abc", "", "abc"},
    };
    for (const Case& c : cases) {
        // The switch belongs to the whole program, so each row sets it before stripping instead of
        // relying on what the row before it left.
        SetStripCharsSwitch(c.stripSwitch);
        // The getter returns the number that was set, so 7 stays 7 and is not folded to 1.
        EXPECT_EQ(GetStripCharsSwitch(), c.stripSwitch);
        EXPECT_EQ(StripCharacters(c.text, c.set, c.force), c.out) << c.text << " / " << c.set;
    }
}

// This runs without the fixture. When the StripSwitchTest cases have already run in the same
// process, the value read here is the one their TearDown put back, so both places must name the
// same number.
TEST(StripSwitch, IsOnAtProgramStart) { EXPECT_EQ(GetStripCharsSwitch(), 1); }

TEST(KeepCharacters, NumericDigitsAndLetters) {
    // An opening parenthesis becomes a minus and the closing one is dropped, which turns "(12.50)"
    // into "-12.50". The result need not be a number: "1-2" keeps its inner minus and "(" leaves a
    // lone "-", so a caller still has to check what it gets.
    const TextCase numeric[] = {{"(12.50)", "-12.50"}, {"($1,234.50)", "-1234.50"}, {"abc", ""}, {"", ""},
                                {"1-2", "1-2"},       {"$-5.00", "-5.00"},        {"(", "-"}, {" 12 ", "12"}};
    for (const TextCase& c : numeric) {
        EXPECT_EQ(KeepNumericText(c.in), c.out) << c.in;
    }

    // The decimal point goes too, so "1.5" becomes "15". That suits phone numbers and codes, not
    // amounts.
    const TextCase digits[] = {{"(555) 123-4567", "5551234567"}, {"abc", ""}, {"", ""}, {"1.5", "15"}};
    for (const TextCase& c : digits) {
        EXPECT_EQ(KeepDigits(c.in), c.out) << c.in;
    }

    // Letters come back in upper case, and the byte \xE9 is dropped rather than kept or turned
    // into a plain E.
    const TextCase letters[] = {{"  il \t", "IL"}, {"N.Y.", "NY"}, {"a1b-c", "ABC"}, {"", ""}, {"\xE9t\xE9", "T"}};
    for (const TextCase& c : letters) {
        EXPECT_EQ(KeepLetters(c.in), c.out) << c.in;
    }
}

TEST(MoneyText, FormatsTheCleanedNumberOrNothing) {
    // Halves of a cent round away from zero, so "-0.005" gives "($0.01)", while "-0.004" rounds to
    // zero and loses its parentheses. "(-5)" gives nothing because the parenthesis and the minus
    // would make two signs. The 18-digit row formats to 27 characters and is printed; a nineteenth
    // digit also brings another comma, which makes 29.
    const TextCase cases[] = {
        {"(12.50)", "($12.50)"},  {"1,234.5", "$1,234.50"}, {"-0.005", "($0.01)"},   {"$0.005", "$0.01"},
        {"12.34567", "$12.35"},   {"12.345", "$12.35"},     {"12.3449", "$12.34"},   {"abc", ""},
        {"", ""},                 {"1,2,3", "$123.00"},     {"1-2", ""},             {"1.2.3", ""},
        {"(-5)", ""},             {"-", ""},                {".", ""},               {"$0.00", "$0.00"},
        {"-0.004", "$0.00"},      {"12.", "$12.00"},        {"$1,234.50 USD", "$1,234.50"},
        {"123,456,789,012,345,678", "$123,456,789,012,345,678.00"},
        {"1234567890123456789", ""},  // 29 characters formatted
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(FormatMoneyText(c.in), c.out) << c.in;
    }
}

TEST(MoneyText, CurrencyValueIsEmptyOnlyForNull) {
    EXPECT_EQ(FormatCurrencyValue(std::nullopt), "");
    EXPECT_EQ(FormatCurrencyValue(Currency()), "$0.00");
    // Raw values count ten-thousandths: -12345050 is -1234.5050, and the half cent rounds away
    // from zero to 1,234.51.
    EXPECT_EQ(FormatCurrencyValue(Currency::fromRaw(-12345050)), "($1,234.51)");
    // The smallest 64-bit value has no positive counterpart, so code that drops the sign by plain
    // negation would overflow on this row.
    EXPECT_EQ(FormatCurrencyValue(Currency::fromRaw(std::numeric_limits<std::int64_t>::min())),
              "($922,337,203,685,477.58)");
}

TEST(MoneyText, DoubleIsPrintedWithSixDecimalsThenFormatted) {
    struct Case {
        double value;
        const char* out;
    };
    // Printing with six decimals comes first, so 0.0000004 is already "0.000000" when it is
    // formatted. NaN and the infinities print as words without digits and give nothing. The
    // largest double has 309 digits before the point, so the step in between has to cope with text
    // far longer than any amount it may return.
    const Case cases[] = {{1234.5, "$1,234.50"},
                          {-1234.5, "($1,234.50)"},
                          {0.125, "$0.13"},
                          {30.0, "$30.00"},
                          {-0.0, "$0.00"},
                          {0.0000004, "$0.00"},
                          {1e15, "$1,000,000,000,000,000.00"},
                          {1e20, ""},  // more than 28 characters
                          {std::nan(""), ""},
                          {std::numeric_limits<double>::infinity(), ""},
                          {-std::numeric_limits<double>::infinity(), ""},
                          {std::numeric_limits<double>::max(), ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDoubleAsCurrency(c.value), c.out) << c.value;
    }
}

// The returned flag tells whether the rounded amount is negative. The whole part carries the sign
// and the cents do not, so -32500 splits into -3 and 25. For -0.50 the whole part is 0, and a
// caller that ignores the flag would take it for a positive amount.
TEST(SplitAmount, RoundsToCentsFirstAndKeepsTheSign) {
    struct Case {
        std::int64_t raw;
        std::int64_t whole;
        int cents;
        bool negative;
    };
    // The two limits guard the rounding itself: adding half a cent to the largest raw value before
    // dividing would overflow 64 bits.
    const Case cases[] = {
        {50, 0, 1, false},                // 0.0050: cents rounded up
        {49, 0, 0, false},                // 0.0049
        {-49, 0, 0, false},               // -0.0049 rounds to zero: no sign left
        {-9999, -1, 0, true},             // -0.9999 rounds to -1.00
        {129960, 13, 0, false},           // 12.9960: the rounding carries into the dollars
        {-32500, -3, 25, true},           // -3.25
        {-5000, 0, 50, true},             // -0.50: only the flag shows the sign
        {0, 0, 0, false},
        {3000000000, 300000, 0, false},   // beyond 32 bits of ten-thousandths
        {2147483647, 214748, 36, false},
        {-12345678901234, -1234567890, 12, true},
        {std::numeric_limits<std::int64_t>::max(), 922337203685477, 58, false},
        {std::numeric_limits<std::int64_t>::min(), -922337203685477, 58, true},
    };
    for (const Case& c : cases) {
        // Starting both outputs at 99 shows that they are written even when the result is zero.
        std::int64_t whole = 99;
        int cents = 99;
        EXPECT_EQ(SplitAmount(Currency::fromRaw(c.raw), whole, cents), c.negative) << c.raw;
        EXPECT_EQ(whole, c.whole) << c.raw;
        EXPECT_EQ(cents, c.cents) << c.raw;
    }
}

TEST(CleanText, KeepsEachFunctionsCharacterSet) {
    struct Case {
        const char* in;
        const char* name;
        const char* lastName;
        const char* alphaNum;
        const char* address;
    };
    // A character outside a function's set turns into a space instead of vanishing, and inner runs
    // are kept: the comma and space in "o'brien, j." leave two spaces. Only the ends are trimmed.
    // The literal with \xE9 is split in two because the following "e" would otherwise be read as
    // part of the hex escape.
    const Case cases[] = {
        {"o'brien, j.", "O BRIEN  J", "O'BRIEN  J", "O BRIEN  J", "O BRIEN  J"},
        {" 123 Main St., Apt #4 ", "MAIN ST   APT", "MAIN ST   APT", "123 MAIN ST   APT  4", "123 MAIN ST   APT  4"},
        {"Mary-Ann_Lee2", "MARY-ANN_LEE", "MARY-ANN_LEE", "MARY ANN LEE2", "MARY-ANN_LEE2"},
        {"\tRen\xE9" "e\r\n", "REN E", "REN E", "REN E", "REN E"},
        {"", "", "", "", ""},
        {"...", "", "", "", ""},
    };
    // The same input goes through all four functions, so each row shows where they differ: the
    // last name keeps the apostrophe, the alphanumeric form gives up hyphen and underscore, and
    // the two name forms lose digits.
    for (const Case& c : cases) {
        EXPECT_EQ(CleanNameText(c.in), c.name) << c.in;
        EXPECT_EQ(CleanLastNameText(c.in), c.lastName) << c.in;
        EXPECT_EQ(CleanAlphaNumText(c.in), c.alphaNum) << c.in;
        EXPECT_EQ(CleanAddressText(c.in), c.address) << c.in;
    }
}

struct LibraryNameCase {
    const char* a;
    const char* b;
    bool same;
};

class LibraryName : public ::testing::TestWithParam<LibraryNameCase> {};

TEST_P(LibraryName, IsOneEntryAsAClerkReadsTheList) {
    EXPECT_EQ(SameLibraryName(GetParam().a, GetParam().b), GetParam().same) << GetParam().a << " / " << GetParam().b;
    // The comparison must be symmetric, since a caller may pass the stored and the typed name in
    // either order.
    EXPECT_EQ(SameLibraryName(GetParam().b, GetParam().a), GetParam().same) << "either way round";
}

// Case and outer spaces do not count, but inner spacing does, and a name is not matched by its
// beginning. A name of spaces equals an empty one.
INSTANTIATE_TEST_SUITE_P(Names, LibraryName,
                         ::testing::Values(LibraryNameCase{"Medicare", "MEDICARE", true},
                                           LibraryNameCase{"  Blue Cross ", "blue cross", true},
                                           LibraryNameCase{"Blue  Cross", "Blue Cross", false},
                                           LibraryNameCase{"Medicare B", "Medicare", false},
                                           LibraryNameCase{"", "   ", true}));

// Double quotes delimit the literal, so a double quote inside the text would end it early and is
// turned into a single one; an apostrophe can stay. Only the empty string becomes Null: a single
// space is kept as text.
TEST(SqlText, QuotesTextAndGivesNullForEmpty) {
    EXPECT_EQ(SqlTextLiteral(""), "Null");
    EXPECT_EQ(SqlTextLiteral("say \"hi\""), "\"say 'hi'\"");
    EXPECT_EQ(SqlTextLiteral("O'Brien"), "\"O'Brien\"");
    EXPECT_EQ(SqlTextLiteral(" "), "\" \"");
}

struct CityCase {
    const char* text;
    const char* city;
    const char* state;
    const char* zip;
};

TEST(CityStateZip, SplitsAtTheCommaOrTheLastSpaces) {
    // After a comma the rest needs at least seven characters, two for the state and five for the
    // ZIP, so "IL62704" splits without a space and "IL 627" leaves both fields empty. Without a
    // comma the last two words are taken, which keeps "san antonio" together. The state is put in
    // upper case, the city is not.
    const CityCase cases[] = {
        {"Springfield, IL 62704-1234", "Springfield", "IL", "62704-1234"},
        {"Springfield IL 62704", "Springfield", "IL", "62704"},
        {"  New York, ny 10001  ", "New York", "NY", "10001"},
        {"san antonio tx 78201", "san antonio", "TX", "78201"},
        {"Springfield, IL 627", "Springfield", "", ""},  // rest shorter than 7
        {"Springfield,IL62704", "Springfield", "IL", "62704"},
        {"Springfield", "", "", ""},
        {"", "", "", ""},
        {"X 62704", "", "X", "62704"},
    };
    for (const CityCase& c : cases) {
        // The "x" values would survive if an output were left untouched. The function returns true
        // for text it cannot split as well, so a caller has to look at the fields, which are then
        // empty.
        std::string city = "x", state = "x", zip = "x";
        EXPECT_TRUE(SplitCityStateZip(c.text, city, state, zip));
        EXPECT_EQ(city, c.city) << c.text;
        EXPECT_EQ(state, c.state) << c.text;
        EXPECT_EQ(zip, c.zip) << c.text;
    }
}

struct BlockCase {
    const char* text;
    bool result;
    const char* line1;
    const char* line2;
    const char* line3;
    const char* city;
    const char* state;
    const char* zip;
};

TEST(AddressBlock, TakesLinesApartAndTheLastIntoCityStateZip) {
    // The text is taken apart from three lines up, with blank lines not counted. The last line
    // goes to city, state and ZIP, and up to three before it fill the address lines, so "D" in the
    // six-line row is dropped. With fewer lines, the trimmed text stays whole in line1, breaks
    // included. In the rows with "~" the result is false and the text is handed back unsplit in
    // line1.
    const BlockCase cases[] = {
        {"~~~", false, "~~~", "", "", "", "", ""},
        {"\r\n\r\n", true, "", "", "", "", "", ""},
        {"~\r\n~", false, "~\r\n~", "", "", "", "", ""},
        {"Dr. Jones\r\nClinic\r\nSpringfield, IL 62704", true, "Dr. Jones", "Clinic", "", "Springfield", "IL", "62704"},
        {"Dr. \"Doc\" Jones\nClinic\nSuite 5\nSpringfield IL 62704", true, "Dr. 'Doc' Jones", "Clinic", "Suite 5",
         "Springfield", "IL", "62704"},
        {"A\r\n\r\nB\r\nC\r\nD\r\nCity ST 12345", true, "A", "B", "C", "City", "ST", "12345"},
        {" Dr. Jones\r\nSpringfield, IL 62704 ", true, "Dr. Jones\r\nSpringfield, IL 62704", "", "", "", "", ""},
        {"Dr. Jones", true, "Dr. Jones", "", "", "", "", ""},
        {"", true, "", "", "", "", "", ""},
    };
    for (const BlockCase& c : cases) {
        std::string l1 = "x", l2 = "x", l3 = "x", city = "x", state = "x", zip = "x";
        EXPECT_EQ(SplitAddressBlock(c.text, l1, l2, l3, city, state, zip), c.result) << c.text;
        EXPECT_EQ(l1, c.line1) << c.text;
        EXPECT_EQ(l2, c.line2) << c.text;
        EXPECT_EQ(l3, c.line3) << c.text;
        EXPECT_EQ(city, c.city) << c.text;
        EXPECT_EQ(state, c.state) << c.text;
        EXPECT_EQ(zip, c.zip) << c.text;
    }
}

// The entity type is "1" for a person, "2" for text that begins with "2*", and empty when there is
// no text.
struct NameCase {
    int stripSwitch;
    const char* text;
    const char* first;
    const char* last;
    const char* middle;
    const char* entityType;
};

TEST_F(StripSwitchTest, FullNameSplitsPersonsAndOrganisations) {
    // An organisation's whole name goes into the last-name field and is cleaned only while the
    // switch is on. For a person, a single word is the last name, a leading "DR" is skipped, and a
    // comma puts the last name first. The second of several words is cut to its initial and the
    // rest stays together, so "Mary Ann van Dyke" gives MARY, A, VAN DYKE.
    const NameCase cases[] = {
        {1, "John A. Smith", "JOHN", "SMITH", "A", "1"},
        {1, "2*Acme Lab, Inc.", "", "ACME LAB  INC", "", "2"},
        {0, "2*Acme Lab, Inc.", "", "Acme Lab, Inc.", "", "2"},
        {0, "john a. smith", "JOHN", "SMITH", "A", "1"},  // persons are always cleaned
        {1, "Cher", "", "CHER", "", "1"},
        {1, "Smith, John", "JOHN", "SMITH", "", "1"},
        {1, "DR ALAN REYES", "ALAN", "REYES", "", "1"},
        {1, "John Smith", "JOHN", "SMITH", "", "1"},
        {1, "john  a  smith ", "JOHN", "SMITH", "A", "1"},
        {1, "Mary Ann van Dyke", "MARY", "VAN DYKE", "A", "1"},
        {1, "", "", "", "", ""},
        {1, "2*", "", "", "", "2"},
    };
    for (const NameCase& c : cases) {
        SetStripCharsSwitch(c.stripSwitch);
        std::string first = "x", last = "x", middle = "x", entityType = "x";
        // Empty text also returns true and clears all four outputs, which the "x" start values
        // make visible.
        EXPECT_TRUE(SplitFullName(c.text, first, last, middle, entityType));
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(last, c.last) << c.text;
        EXPECT_EQ(middle, c.middle) << c.text;
        EXPECT_EQ(entityType, c.entityType) << c.text;
    }
}

}  // namespace
