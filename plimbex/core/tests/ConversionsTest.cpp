// The qbXML value conversions: texts to values and back, locale-free.
#include "plimbex/core/ComError.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"

#include <gtest/gtest.h>

#include <ostream>


namespace {

using namespace ModConvertDtypes;
using plimbex::ComError;

// Pins down how amounts, singles, dates and booleans turn into request text and back, above all
// which rounding applies where. Amounts are built from plain text through this helper, so the
// expected digits do not pass through a binary float. The version test changes the shared session
// and puts it back itself, as there is no fixture to do so.
qv::Currency Money(const char* text) { return qv::parsePlainNumber(text); }

struct AmountCase {
    const char* amount;
    const char* text;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.amount; }

class Amount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(Amount, AddsATenthOfACentAndRoundsToTheEvenCent) {
    EXPECT_EQ(CurToAmount(Money(GetParam().amount)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Examples, Amount,
                         ::testing::Values(AmountCase{"2.125", "2.13"}, AmountCase{"2.1241", "2.13"},
                                           AmountCase{"2.1239", "2.12"}, AmountCase{"2.124", "2.12"},
                                           AmountCase{"12", "12.00"}, AmountCase{"-2.125", "-2.12"},
                                           AmountCase{"-2.1261", "-2.13"}, AmountCase{"0", "0.00"},
                                           AmountCase{"-0.5", "-0.50"}, AmountCase{"1234567.5", "1234567.50"}));

// Seven integer digits are a minimum: shorter numbers are padded with zeros after the sign, longer
// ones keep their digits.
TEST(Conversions, NumberPicturesPadRoundAndSeparate) {
    EXPECT_EQ(CurToStr4(Money("12.5")), "0000012.5000");
    EXPECT_EQ(CurToStr4(Money("-3")), "-0000003.0000");
    EXPECT_EQ(CurToStr4(Money("123456789.0001")), "123456789.0001");
    EXPECT_EQ(SngToStr5(2.0f), "0000002.00000");
    EXPECT_EQ(SngToQuantity(-1.5f), "-0000001.50000");
    EXPECT_EQ(CurToDisplay(Money("1234.5")), "1,234.50");
}

struct SingleCase {
    float value;
    const char* text;
};
class SingleText : public ::testing::TestWithParam<SingleCase> {};
TEST_P(SingleText, ComesFromTheShortestDecimalFormRoundedHalfToEven) {
    EXPECT_EQ(SngToStr5(GetParam().value), GetParam().text);
}
// 0.000015 and 0.000025 are ties only in decimal form, since neither is exact in binary; both land
// on the even digit 2. A negative value that rounds to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Examples, SingleText,
                         ::testing::Values(SingleCase{1234.56f, "0001234.56000"}, SingleCase{12345.67f, "0012345.67000"},
                                           SingleCase{0.000015f, "0000000.00002"}, SingleCase{0.000025f, "0000000.00002"},
                                           SingleCase{999999.5f, "0999999.50000"}, SingleCase{0.999999f, "0000001.00000"},
                                           SingleCase{-0.000001f, "0000000.00000"}, SingleCase{16777216.0f, "16777216.00000"},
                                           SingleCase{-2.5f, "-0000002.50000"}));

TEST(Conversions, MoneyDisplayAndBooleans) {
    // The display rounds this half cent away from zero, to .13, where CurToAmount turns -2.125
    // into -2.12.
    EXPECT_EQ(CurToDisplay(Money("-1234567.125")), "-1,234,567.13");
    EXPECT_EQ(CurToDisplay(Money("0.004")), "0.00");
    EXPECT_EQ(BoolToStr(true), "1");
    EXPECT_EQ(BoolToStr(false), "0");
}

TEST(Conversions, TextsBecomeMoneySinglesAndPercentages) {
    EXPECT_EQ(StrToCur("12.5%"), Money("12.5"));
    EXPECT_EQ(StrToCur(""), qv::Currency());
    EXPECT_EQ(StrToCur("-0.75"), Money("-0.75"));
    EXPECT_FLOAT_EQ(PctToSng("7.25%"), 7.25f);
    // Singles read from text are rounded to four decimals.
    EXPECT_FLOAT_EQ(StrToSng("1.23456"), 1.2346f);
    EXPECT_FLOAT_EQ(StrToSng(""), 0.0f);
}

TEST(Conversions, TextThatIsNoNumberIsATypeMismatchAndTooBigAnOverflow) {
    for (const char* text : {"abc", "1,5", "12.5.1", "%", "nan"}) {
        try {
            StrToCur(text);
            // ADD_FAILURE records the miss and lets the loop go on to the remaining texts.
            ADD_FAILURE() << text;
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), 13) << text;
        }
    }
    try {
        StrToCur("99999999999999999999");
        ADD_FAILURE();
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    // 40000 exceeds the 16-bit maximum of 32767. Halves go to the even number, so 2.5 gives 2 and
    // 3.5 gives 4.
    EXPECT_THROW(StrToInt16("40000"), ComError);
    EXPECT_EQ(StrToInt16("2.5"), 2);
    EXPECT_EQ(StrToInt16("3.5"), 4);
}

TEST(Conversions, DatesAndDateTimes) {
    EXPECT_EQ(StrToDate("2005-03-07"), *qv::DateValue::fromParts(2005, 3, 7));
    // The offset is dropped and the clock time is kept as written, without a shift to another
    // zone.
    EXPECT_EQ(StrToDate("2005-03-07T14:05:09-08:00"), *qv::DateValue::fromParts(2005, 3, 7, 14, 5, 9));
    EXPECT_TRUE(IsNullDate(StrToDate("None")));
    EXPECT_TRUE(IsNullDate(StrToDate("")));
    // Slashed dates are read month first.
    EXPECT_EQ(StrToDate("3/7/2005"), *qv::DateValue::fromParts(2005, 3, 7));
    EXPECT_THROW(StrToDate("yesterday"), ComError);
    EXPECT_EQ(DateToStr(NullDate()), "None");
    EXPECT_EQ(DateTimeToStr(NullDate()), "None");
    EXPECT_EQ(DateToStr(*qv::DateValue::fromParts(2005, 3, 7)), "2005-03-07");
}

TEST(Conversions, DateTimesCarryTheTimeFromVersion20) {
    auto when = *qv::DateValue::fromParts(2005, 3, 7, 14, 5, 9);
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(1, 1);
    EXPECT_EQ(DateTimeToStr(when), "2005-03-07");
    plimbex::session().qbXMLVersionNumber = plimbex::qbVersion(2);
    EXPECT_EQ(DateTimeToStr(when), "2005-03-07T14:05:09");
    // The session is shared by the whole process, so a version left behind would change what later
    // tests see.
    plimbex::session() = plimbex::SessionState{};
}

TEST(Conversions, BooleansFromTextOrNumbers) {
    EXPECT_TRUE(StrToBool("TRUE"));
    EXPECT_FALSE(StrToBool("false"));
    // Numbers count as true when they are not zero; a word other than true or false is refused.
    EXPECT_TRUE(StrToBool("-1"));
    EXPECT_FALSE(StrToBool("0"));
    EXPECT_THROW(StrToBool("yes"), ComError);
}

}  // namespace
