// The exact products and sums of the lines' figures, rounded once, half to even.
#include "plimbex/transactions/LineArithmetic.h"
#include "plimbex/testing/EntityTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace plimbex::test {
namespace {

// Counts in units of the fourth decimal, so Raw(1) is 0.0001 and Raw(12345) is 1.2345.
qv::Currency Raw(std::int64_t raw) { return qv::Currency::fromRaw(raw); }

// The value is a function, so the arithmetic runs inside the test and not while the table is being
// built.
struct ExactCase {
    const char* name;
    std::function<ExactNumber()> value;
    std::int64_t raw;  // at four decimals
};

class ExactRounding : public ::testing::TestWithParam<ExactCase> {};

// Products and sums stay exact until ToCurrency, the one place where these cases round.
TEST_P(ExactRounding, RoundsTheExactValueOnceHalfToEven) {
    EXPECT_EQ(GetParam().value().ToCurrency().raw(), GetParam().raw);
}

// Raw(1) makes halves easy to see: 0.5, 1.5 and 2.5 units round to 0, 2 and 2. JustAboveHalf is
// 0.500001 of a unit, so it goes up to 1. Thirds gives 0.999 and so on, which rounds to 1.0000,
// raw 10000. Smallest takes two percents, a division by 10000, to land exactly on the lowest raw
// value.
INSTANTIATE_TEST_SUITE_P(
    Values, ExactRounding,
    ::testing::Values(
        ExactCase{"HalfDown", [] { return ExactNumber::Of(0.5f) * ExactNumber::Of(Raw(1)); }, 0},
        ExactCase{"HalfUp", [] { return ExactNumber::Of(1.5f) * ExactNumber::Of(Raw(1)); }, 2},
        ExactCase{"HalfToEven", [] { return ExactNumber::Of(2.5f) * ExactNumber::Of(Raw(1)); }, 2},
        ExactCase{"NegativeHalf", [] { return ExactNumber::Of(-1.5f) * ExactNumber::Of(Raw(1)); }, -2},
        ExactCase{"JustAboveHalf", [] { return ExactNumber::Decimal("500001", -10, false); }, 1},
        ExactCase{"Percent", [] { return (ExactNumber::Of(Raw(1500000)) * ExactNumber::Of(10.0f)).Percent(); }, 150000},
        ExactCase{"Markup",
                  [] {
                      // 10 times 2 times 1.15 is 23, or 230000 at four decimals.
                      return ExactNumber::Of(10.0f) * ExactNumber::Of(2.0f) *
                             (ExactNumber::Of(15.0f).Percent() + ExactNumber::Whole(1));
                  },
                  230000},
        ExactCase{"Thirds", [] { return ExactNumber::Decimal("333333333333333333333333", -24, false) * ExactNumber::Whole(3); },
                  10000},
        ExactCase{"Tiny", [] { return ExactNumber::Of(1e-30f) * ExactNumber::Of(1e-30f); }, 0},
        ExactCase{"Cancelled", [] { return ExactNumber::Of(0.1f) + ExactNumber::Of(-0.1f); }, 0},
        ExactCase{"DifferentScales", [] { return ExactNumber::Of(Raw(12345)) - ExactNumber::Of(0.25f); }, 9845},
        ExactCase{"Largest", [] { return ExactNumber::Of(Raw(INT64_MAX)) * ExactNumber::Of(1.0f); }, INT64_MAX},
        ExactCase{"Smallest", [] { return ExactNumber::Whole(INT64_MIN) * ExactNumber::Of(1.0f).Percent().Percent(); },
                  INT64_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

// A number too large fails only when turned into currency, while a NaN is refused as soon as Of
// takes it.
TEST(ExactNumber, BeyondCurrencyOrNoNumberIsAnOverflow) {
    EXPECT_EQ(RaisedBy([] { ExactNumber::Of(3e38f).ToCurrency(); }).number, 6);
    EXPECT_EQ(RaisedBy([] { (ExactNumber::Of(Raw(INT64_MAX)) * ExactNumber::Of(2.0f)).ToCurrency(); }).number, 6);
    EXPECT_EQ(RaisedBy([] { ExactNumber::Of(std::numeric_limits<float>::quiet_NaN()); }).number, 6);
}

// Scaled reports a result beyond 64 bits by returning false, where ToCurrency raises an error.
TEST(ExactNumber, ScalesToOtherDecimals) {
    std::int64_t scaled = 0;
    // 2.675f is a little below 2.675.
    ASSERT_TRUE(ExactNumber::Of(2.675f).Scaled(2, scaled));
    // An exact 2.675 would be a tie and go to the even 268; the float's true value lies under the
    // tie and gives 267.
    EXPECT_EQ(scaled, 267);
    ASSERT_TRUE(ExactNumber::Of(1234567.5f).Scaled(5, scaled));
    EXPECT_EQ(scaled, 123456750000);
    EXPECT_FALSE(ExactNumber::Of(1e30f).Scaled(0, scaled));
}

}  // namespace
}  // namespace plimbex::test
