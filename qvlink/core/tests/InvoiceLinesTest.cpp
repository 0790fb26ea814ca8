/*
 * Fixes the arithmetic and the texts of a single invoice line, with neither database nor
 * connection. WorkOutLine combines a service line, the transfer options and the procedure library
 * into LineValues, and LineDescription then joins the code and suffix of those values with the
 * service dates in the chosen format. The other suites cover the small conversions around a
 * transfer: numbers to text, the field position of an error, option flags and the invoice range.
 * Most suites are tables of cases, so a new rule is usually one more row.
 */
#include "qvlink/core/InvoiceLines.h"
#include "qvlink/core/TransferErrors.h"
#include "qvlink/core/TransferMarks.h"
#include "qvlink/core/TransferOptions.h"

#include <gtest/gtest.h>

namespace {

using qvlink::LineValues;
using qvlink::ServiceLine;
using qvlink::TransferOptions;

// Month and day must form a real date of 2024, because the result of fromParts is dereferenced at
// once.
qv::DateValue Day(int month, int day) { return *qv::DateValue::fromParts(2024, month, day); }

struct LineCase {
    const char* name;
    ServiceLine line;
    TransferOptions options;
    // Counted in ten-thousandths: 1000000 is 100.00, which over 2 days gives a rate of 50.0.
    std::int64_t amountRaw;
    const char* code;
    const char* itemName;
    float quantity;
    double rate;
    const char* suffix;
};

// Starts from the default options, so a case names only what it changes. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture anything.
TransferOptions With(void (*change)(TransferOptions&)) {
    TransferOptions options;
    change(options);
    return options;
}

class WorkOutLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(WorkOutLine, GivesAmountCodeItemQuantityAndRate) {
    qvlink::ProcedureLibrary library;
    library.Add("99213", "A1", std::string("Office visit"));
    // A row without a description differs from no row at all: it gives the suffix " - ", while a
    // code and product pair that is not in the library gives an empty suffix. A line without a
    // product code finds this row, whose product code is empty.
    library.Add("J0100", "", std::nullopt);
    const LineValues values = qvlink::WorkOutLine(GetParam().line, GetParam().options, library);
    EXPECT_EQ(values.amount.raw(), GetParam().amountRaw);
    EXPECT_EQ(values.code, GetParam().code);
    EXPECT_EQ(values.itemName, GetParam().itemName);
    EXPECT_EQ(values.quantity, GetParam().quantity);
    // The rate comes from a division, so a difference in the last binary places is tolerated; the
    // quantities are small whole numbers that a float holds exactly.
    EXPECT_DOUBLE_EQ(values.rate, GetParam().rate);
    EXPECT_EQ(values.suffix, GetParam().suffix);
}

ServiceLine Line(std::optional<std::string> cpt, std::optional<std::string> product, std::int64_t chargesRaw,
                 std::optional<double> days) {
    ServiceLine line;
    line.cpt = std::move(cpt);
    line.productCode = std::move(product);
    line.charges = qv::Currency::fromRaw(chargesRaw);
    line.days = days;
    return line;
}

// The charge is 50.00 and replaced only when useAmountPaidAsCharge is set. Payments of 2.00 and
// 15.00 then give 17.00; a contract adjustment alone gives 0, and with all three at zero the
// charge of 50.00 stands again. The lower-case "a1" must still find the library row "A1".
ServiceLine Paid(std::int64_t patient, std::int64_t insurance, std::int64_t contract) {
    ServiceLine line = Line("99213", "a1", 500000, 1.0);
    line.patientPaid = qv::Currency::fromRaw(patient);
    line.insurancePaid = qv::Currency::fromRaw(insurance);
    line.contractAdjusted = qv::Currency::fromRaw(contract);
    return line;
}

// Days that are NULL or zero count as 1, which also keeps the division for the rate defined. The
// rate is not rounded to cents: 12.3456 over 3 days is 4.1152. With useProductCodeAsLineItem the
// suffix stays empty, even where the product code is absent and the line falls back to 99213.
INSTANTIATE_TEST_SUITE_P(
    Lines, WorkOutLine,
    ::testing::Values(
        LineCase{"DaysTwo", Line("99213", "A1", 1000000, 2.0), {}, 1000000, "99213", "99213", 2.0f, 50.0, " - Office visit"},
        LineCase{"DaysNull", Line("99213", "A1", 1000000, std::nullopt), {}, 1000000, "99213", "99213", 1.0f, 100.0, " - Office visit"},
        LineCase{"DaysZero", Line("99213", std::nullopt, 333300, 0.0), {}, 333300, "99213", "99213", 1.0f, 33.33, ""},
        LineCase{"FourDecimals", Line("99213", "x", 123456, 3.0), {}, 123456, "99213", "99213", 3.0f, 12.3456 / 3, ""},
        LineCase{"NoCpt", Line(std::nullopt, std::nullopt, 10000, 1.0), {}, 10000, "Procedure", "Procedure", 1.0f, 1.0, ""},
        LineCase{"Prefix", Line("99213", "A1", 10000, 1.0),
                 With([](TransferOptions& o) { o.itemCodePrefix = "Proc"; }), 10000, "99213", "Proc:99213", 1.0f, 1.0,
                 " - Office visit"},
        LineCase{"NullDescription", Line("J0100", std::nullopt, 10000, 1.0), {}, 10000, "J0100", "J0100", 1.0f, 1.0, " - "},
        LineCase{"ProductCode", Line("99213", "A1", 10000, 1.0),
                 With([](TransferOptions& o) { o.useProductCodeAsLineItem = true; }), 10000, "A1", "A1", 1.0f, 1.0, ""},
        LineCase{"ProductCodeMissing", Line("99213", std::nullopt, 10000, 1.0),
                 With([](TransferOptions& o) { o.useProductCodeAsLineItem = true; }), 10000, "99213", "99213", 1.0f, 1.0, ""},
        LineCase{"ServiceItem", Line("99213", "A1", 10000, 1.0),
                 With([](TransferOptions& o) {
                     // With this off the item is serviceItemCode, yet the code stays 99213, so the
                     // description can still name the procedure.
                     o.useProcedureCodeAsLineItem = false;
                     o.serviceItemCode = "Services";
                 }),
                 10000, "99213", "Services", 1.0f, 1.0, " - Office visit"},
        LineCase{"AmountPaidAsCharge", Paid(20000, 150000, 0),
                 With([](TransferOptions& o) { o.useAmountPaidAsCharge = true; }), 170000, "99213", "99213", 1.0f, 17.0,
                 " - Office visit"},
        LineCase{"OnlyContractAdjustment", Paid(0, 0, 30000),
                 With([](TransferOptions& o) { o.useAmountPaidAsCharge = true; }), 0, "99213", "99213", 1.0f, 0.0,
                 " - Office visit"},
        LineCase{"NothingPaid", Paid(0, 0, 0), With([](TransferOptions& o) { o.useAmountPaidAsCharge = true; }), 500000,
                 "99213", "99213", 1.0f, 50.0, " - Office visit"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    const char* format;
    // Empty when the line has no end date; the start date is 1 March 2024 in every case.
    std::optional<qv::DateValue> toDate;
    const char* expected;
};
class LineItemFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LineItemFormat, BuildsTheDescription) {
    ServiceLine line;
    line.fromDate = Day(3, 1);
    line.toDate = GetParam().toDate;
    LineValues values;
    values.code = "99213";
    // The suffix already brings its own separator, so a format that puts nothing before the
    // description has to drop the leading " - ".
    values.suffix = " - Office visit";
    EXPECT_EQ(qvlink::LineDescription(GetParam().format, line, values), GetParam().expected);
}

// A format text that is not known gives the same result as the default one. An end date equal to
// the start date is shown once, and only a later one gives "3/1/2024 to 3/4/2024".
INSTANTIATE_TEST_SUITE_P(
    Formats, LineItemFormat,
    ::testing::Values(
        FormatCase{"Default", "Date - Procedure Code - Procedure description from code library", std::nullopt,
                   "3/1/2024 - 99213 - Office visit"},
        FormatCase{"Unknown", "Something else", Day(3, 1), "3/1/2024 - 99213 - Office visit"},
        FormatCase{"DateSpan", "Date - Procedure Code - Procedure description from code library", Day(3, 4),
                   "3/1/2024 to 3/4/2024 - 99213 - Office visit"},
        FormatCase{"DateDescription", "Date - Procedure description from code library", Day(3, 4),
                   "3/1/2024 to 3/4/2024 - Office visit"},
        FormatCase{"CodeDescription", "Procedure Code - Procedure description from code library", std::nullopt,
                   "99213 - Office visit"},
        FormatCase{"DescriptionOnly", "Procedure description from code library", std::nullopt, "Office visit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineItemFormatWithoutLibraryRow, LeavesTheDescriptionOut) {
    ServiceLine line;
    line.fromDate = Day(3, 1);
    // The suffix is left empty, as WorkOutLine gives it when the library has no row; no separator
    // may then trail behind the code.
    LineValues values;
    values.code = "99213";
    EXPECT_EQ(qvlink::LineDescription("Date - Procedure Code - Procedure description from code library", line, values),
              "3/1/2024 - 99213");
    EXPECT_EQ(qvlink::LineDescription("Procedure description from code library", line, values), "");
}

struct NumberCase {
    double value;
    const char* text;
};
class RateText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RateText, HasFifteenSignificantDigitsAndAPoint) {
    EXPECT_EQ(qvlink::NumberText(GetParam().value), GetParam().text);
}

// Digits count from the first that is not zero: 100 / 3 keeps 13 places after the point, 1.2345 /
// 7 keeps 15. Trailing zeros go, so 40.0 is "40".
INSTANTIATE_TEST_SUITE_P(Rates, RateText,
                         ::testing::Values(NumberCase{40.0, "40"}, NumberCase{12.5, "12.5"},
                                           NumberCase{100.0 / 3, "33.3333333333333"},
                                           NumberCase{1.2345 / 7, "0.176357142857143"}, NumberCase{0.0, "0"},
                                           NumberCase{-12.34, "-12.34"}, NumberCase{1234567.891, "1234567.891"}));

TEST(QuantityText, IsTheShortestFormOfTheSingle) {
    // The f suffix matters: it passes a float, as a line's quantity is, and not the double tested
    // above.
    EXPECT_EQ(qvlink::NumberText(2.0f), "2");
    EXPECT_EQ(qvlink::NumberText(1.5f), "1.5");
}

struct FieldCase {
    const char* field;
    std::optional<std::int32_t> position;
};
class ErrorField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ErrorField, NamesAPositionFromOne) {
    EXPECT_EQ(qvlink::ErrorFieldPosition(GetParam().field), GetParam().position);
}

// Blanks around the number are allowed, but text after it is not. Positions start at 1, so "0" and
// "-3" give none, and 99999999999 is beyond the range of a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Fields, ErrorField,
                         ::testing::Values(FieldCase{"1", 1}, FieldCase{" 12 ", 12}, FieldCase{"0", std::nullopt},
                                           FieldCase{"-3", std::nullopt}, FieldCase{"", std::nullopt},
                                           FieldCase{"RefNumber", std::nullopt}, FieldCase{"2x", std::nullopt},
                                           FieldCase{"99999999999", std::nullopt}));

struct FlagCase {
    const char* text;
    bool flag;
};
class OptionFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(OptionFlag, ReadsTheOptionsWindowsTexts) { EXPECT_EQ(qvlink::OptionFlag(GetParam().text), GetParam().flag); }

// "1", "-1" and "True" in either spelling switch an option on; an empty text and "yes" leave it
// off.
INSTANTIATE_TEST_SUITE_P(Flags, OptionFlag,
                         ::testing::Values(FlagCase{"1", true}, FlagCase{"0", false}, FlagCase{"True", true},
                                           FlagCase{"TRUE", true}, FlagCase{"False", false}, FlagCase{"-1", true},
                                           FlagCase{"", false}, FlagCase{"yes", false}));

TEST(InvoiceRange, IsCutToFiftyCharacters) {
    EXPECT_EQ(qvlink::InvoiceRange("101", "103"), "101-103");
    const std::string first(30, '7');
    const std::string last = std::string(25, '8') + "é";
    const std::string range = qvlink::InvoiceRange(first, last);
    // The whole range would be 30 + 1 + 26 = 57 characters. The first number and the dash use 31
    // of the 50, which leaves 19 for the last number.
    EXPECT_EQ(range, first + "-" + std::string(19, '8'));
}

}  // namespace
