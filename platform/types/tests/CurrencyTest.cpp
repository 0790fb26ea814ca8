// Money parsing, text and arithmetic: exact decimals, rounding and the 64-bit limits.
#include "platform/types/Currency.h"

#include <gtest/gtest.h>

#include <limits>

using qv::Currency;
using qv::InvalidMoney;

namespace {

// Raw amounts count ten-thousandths, so this one reads as -922337203685477.5808. It lies one step
// farther from zero than kMax, which is why negating it has no 64-bit result.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct MoneyCase {
    const char* typed;
    const char* stored;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoneyCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const MoneyCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class ParseTypedMoney : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(ParseTypedMoney, CleansToDigitsPointAndSign) {
    // Comparing the text, not the raw value, also pins the four decimals: "12." must come out as
    // "12.0000".
    EXPECT_EQ(qv::parseCurrency(GetParam().typed).toText(), GetParam().stored) << GetParam().typed;
}

// The fifth decimal decides the rounding, half away from zero: -12.34565 becomes -12.3457, while
// 0.000049999 has a 4 there and becomes zero. Commas need a digit on both sides but not groups of
// three, so "1,2,3" is 123. The last case drops .58079 to .5808, which lands exactly on the lowest
// amount and is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Typed, ParseTypedMoney,
    ::testing::Values(MoneyCase{"(12.50)", "-12.5000"}, MoneyCase{"1,234.5", "1234.5000"},
                      MoneyCase{"$0.005", "0.0050"}, MoneyCase{"-0.005", "-0.0050"},
                      MoneyCase{"  $1,234,567.89\t", "1234567.8900"}, MoneyCase{"1,2,3", "123.0000"},
                      MoneyCase{"12.34567", "12.3457"}, MoneyCase{"12.34564", "12.3456"},
                      MoneyCase{"-12.34565", "-12.3457"}, MoneyCase{"0.00005", "0.0001"},
                      MoneyCase{"0.000049999", "0.0000"}, MoneyCase{"9.99995", "10.0000"},
                      MoneyCase{"12.", "12.0000"}, MoneyCase{".5", "0.5000"},
                      MoneyCase{"+7", "7.0000"}, MoneyCase{"-$5.25", "-5.2500"},
                      MoneyCase{"$-5.25", "-5.2500"}, MoneyCase{"$ 5", "5.0000"},
                      MoneyCase{"( $1,000.00 )", "-1000.0000"}, MoneyCase{"-0", "0.0000"},
                      MoneyCase{"000000000000000000000000012", "12.0000"},
                      MoneyCase{"922337203685477.5807", "922337203685477.5807"},
                      MoneyCase{"-922337203685477.5808", "-922337203685477.5808"},
                      MoneyCase{"-922,337,203,685,477.58079", "-922337203685477.5808"}));

class RejectTypedMoney : public ::testing::TestWithParam<const char*> {};

TEST_P(RejectTypedMoney, ThrowsInvalidMoney) {
    EXPECT_THROW(qv::parseCurrency(GetParam()), InvalidMoney) << '"' << GetParam() << '"';
}

// A sign may be given once, so parentheses together with a minus are refused, as is a comma
// without digits on both sides. The range applies after rounding: 922337203685477.58075 rounds up
// to .5808, one step past the top. 18446744073709551616 is 2 to the 64th, which would wrap to zero
// in unchecked 64-bit arithmetic.
INSTANTIATE_TEST_SUITE_P(
    NotMoney, RejectTypedMoney,
    ::testing::Values("", "   ", "abc", "12abc", "$", "-", ".", "(", "()", "(12.50", "12.50)",
                      "(-12.50)", "-(12.50)", "--5", "-$-5", "1.2.3", "1-2", ",123", "123,",
                      "1,,234", "1,.5", "1, 234", "12 34", "$$5", "5$", "1e5", "0x10", "12.5.",
                      // one ten-thousandth beyond either end of the 64-bit range
                      "922337203685477.5808", "-922337203685477.5809", "922337203685477.58075",
                      "99999999999999999999", "18446744073709551616"));

TEST(PlainNumber, AcceptsOnlyTheExchangeForm) {
    EXPECT_EQ(qv::parsePlainNumber("-1234.5").toText(), "-1234.5000");
    EXPECT_EQ(qv::parsePlainNumber("-.5").toText(), "-0.5000");
    EXPECT_EQ(qv::parsePlainNumber("12.").toText(), "12.0000");
    // The fifth decimal is a 5, so 0.0012 goes up to 0.0013.
    EXPECT_EQ(qv::parsePlainNumber("0.00125").toText(), "0.0013");
    EXPECT_EQ(qv::parsePlainNumber("-.00005").toText(), "-0.0001");
    EXPECT_EQ(qv::parsePlainNumber("0.99995").toText(), "1.0000");
    EXPECT_EQ(qv::parsePlainNumber("-0").raw(), 0);
    // Whole parts of 14 digits and more, either side of the short way.
    EXPECT_EQ(qv::parsePlainNumber("99999999999999.99995").toText(), "100000000000000.0000");
    // Leading zeros must not count towards the size of the number, or this small amount would look
    // too long.
    EXPECT_EQ(qv::parsePlainNumber("000000000000000012.5").toText(), "12.5000");
    // The digits without the sign exceed kMax by one, so a parser that builds a positive 64-bit
    // value and negates it at the end would fail here.
    EXPECT_EQ(qv::parsePlainNumber("-922337203685477.5808").raw(), kMin);
    EXPECT_THROW(qv::parsePlainNumber("922337203685477.5808"), InvalidMoney);
    // Several of these, such as "+5", "$5" and " 5", are forms parseCurrency takes; here they must
    // throw.
    for (const char* text : {"", "-", ".", "-.", "1,234", "$5", "(5)", " 5", "5 ", "+5", "1-2", "1.2.3"})
        EXPECT_THROW(qv::parsePlainNumber(text), InvalidMoney) << '"' << text << '"';
}

TEST(CurrencyText, ShortTextDropsTrailingZeros) {
    struct Case {
        std::int64_t raw;
        const char* full;
        const char* brief;
    };
    // Raw 50 is 0.0050: only zeros at the end go, the ones after the point stay. When all four
    // decimals are zero the point goes too, so 12340000 is "1234".
    const Case cases[] = {{0, "0.0000", "0"},
                          {-125000, "-12.5000", "-12.5"},
                          {12340000, "1234.0000", "1234"},
                          {50, "0.0050", "0.005"},
                          {-1, "-0.0001", "-0.0001"},
                          {kMax, "922337203685477.5807", "922337203685477.5807"},
                          {kMin, "-922337203685477.5808", "-922337203685477.5808"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Currency::fromRaw(c.raw).toText(), c.full);
        EXPECT_EQ(Currency::fromRaw(c.raw).toShortText(), c.brief);
        // The texts read back to the same value.
        EXPECT_EQ(qv::parsePlainNumber(c.full).raw(), c.raw);
        EXPECT_EQ(qv::parsePlainNumber(c.brief).raw(), c.raw);
    }
}

TEST(CurrencyArithmetic, FromCentsKeepsTheSign) {
    EXPECT_EQ(Currency::fromCents(-1250).toText(), "-12.5000");
    EXPECT_EQ(Currency::fromCents(1).raw(), 100);
    // The division truncates to 92233720368547758, the most cents that fit. One more, times 100,
    // is 9223372036854775900, past kMax; the next line does the same below kMin.
    EXPECT_THROW(Currency::fromCents(kMax / 100 + 1), InvalidMoney);
    EXPECT_THROW(Currency::fromCents(kMin / 100 - 1), InvalidMoney);
}

TEST(CurrencyArithmetic, AddsAndSubtractsExactly) {
    Currency total;
    // Ten times 0.10 in binary floating point sums to slightly less than 1; raw steps of 1000 give
    // exactly 10000, so plain equality holds.
    for (int i = 0; i < 10; ++i) total += qv::parseCurrency("0.10");
    EXPECT_EQ(total, qv::parseCurrency("1.00"));
    total -= qv::parseCurrency("2.5");
    EXPECT_EQ(total.toText(), "-1.5000");
    EXPECT_EQ((-total).toText(), "1.5000");
    EXPECT_LT(total, Currency());
}

TEST(CurrencyArithmetic, OverflowThrowsInsteadOfWrapping) {
    const Currency max = Currency::fromRaw(kMax);
    const Currency min = Currency::fromRaw(kMin);
    const Currency tick = Currency::fromRaw(1);
    EXPECT_THROW(max + tick, InvalidMoney);
    EXPECT_THROW(min - tick, InvalidMoney);
    // Subtracting the minimum is adding 2 to the 63rd, so even a left side of one step overflows.
    // A check that looks only at the sign of the left side would miss it.
    EXPECT_THROW(tick - min, InvalidMoney);
    EXPECT_THROW(-min, InvalidMoney);
    EXPECT_EQ((-max).raw(), kMin + 1);
    EXPECT_EQ((max - max).raw(), 0);
    // A copy, so that max is still there to compare with after the failed addition.
    Currency sum = max;
    EXPECT_THROW(sum += tick, InvalidMoney);
    EXPECT_EQ(sum, max);  // a failed addition leaves the total as it was
}

}  // namespace

struct MultiplyCase {
    const char* amount;
    const char* quantity;
    // Places the decimal point of the product moves left: 50.00 x 20 with shift 2 is 1000 / 100 =
    // 10.00, which makes the quantity a percentage.
    int shift;
    const char* product;
};
class MultiplyByQuantity : public ::testing::TestWithParam<MultiplyCase> {};
TEST_P(MultiplyByQuantity, IsExactAndRoundsHalfAwayFromZeroToCents) {
    const MultiplyCase& c = GetParam();
    EXPECT_EQ(qv::parseCurrency(c.amount).multipliedBy(c.quantity, c.shift).toText(), c.product)
        << c.amount << " x " << c.quantity << " shift " << c.shift;
}
INSTANTIATE_TEST_SUITE_P(
    Quantities, MultiplyByQuantity,
    ::testing::Values(MultiplyCase{"25.00", "2", 0, "50.0000"}, MultiplyCase{"10.00", "2.75", 0, "27.5000"},
                      MultiplyCase{"0.10", "3", 0, "0.3000"},  // a double gives 0.30000000000000004
                      MultiplyCase{"0.01", "0.5", 0, "0.0100"}, MultiplyCase{"-0.01", "0.5", 0, "-0.0100"},
                      MultiplyCase{"0.01", "0.49", 0, "0.0000"}, MultiplyCase{"33.33", "1.5", 0, "50.0000"},
                      MultiplyCase{"50.00", "20", 2, "10.0000"}, MultiplyCase{"19.99", "12.5", 2, "2.5000"},
                      MultiplyCase{"1.005", "1", 0, "1.0100"}, MultiplyCase{"20.00", "-1", 0, "-20.0000"},
                      MultiplyCase{"20.00", "0", 0, "0.0000"}, MultiplyCase{"7", ".5", 0, "3.5000"},
                      MultiplyCase{"12.34", "0001.50", 0, "18.5100"}));

TEST(CurrencyArithmetic, MultiplyRefusesWhatIsNotAQuantityAndOverflow) {
    const Currency ten = qv::parseCurrency("10");
    // "1,000" and "$2" are refused although parseCurrency reads such text: a quantity is a plain
    // number.
    for (const char* bad : {"", "abc", "12abc", "1,000", "$2", "1e3", "--1", "."}) {
        EXPECT_THROW((void)ten.multipliedBy(bad), InvalidMoney) << bad;
    }
    EXPECT_THROW((void)qv::parseCurrency("900000000000000").multipliedBy("1000"), InvalidMoney);
    // The quantity itself fits in 64 bits; it is the product, about 1.2e19, that is far beyond the
    // largest amount.
    EXPECT_THROW((void)ten.multipliedBy("1234567890123456789"), InvalidMoney);
}
