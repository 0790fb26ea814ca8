// The display and value texts of field values.
#include "quorvia/db/FieldValue.h"

#include <gtest/gtest.h>

namespace {

// One value with the text expected from VariantToText and the one expected from
// VariantValueToText. In the table they differ for null alone, which displays as NULL but has an
// empty value text.
struct TextCase {
    FieldValue value;
    const char* display;
    const char* plain;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is named by its display
// text instead of a byte dump.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.display; }

class FieldValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(FieldValueText, GivesTheDisplayAndTheValueText) {
    EXPECT_EQ(VariantToText(GetParam().value), GetParam().display);
    EXPECT_EQ(VariantValueToText(GetParam().value), GetParam().plain);
}

// Floating-point cases expect six decimals and a three-digit exponent, so -0.00125 reads
// -1.250000e-003. Currency drops trailing zeros (-12.50 gives -12.5), and a date made without a
// time shows none.
INSTANTIATE_TEST_SUITE_P(
    EveryType, FieldValueText,
    ::testing::Values(TextCase{std::monostate(), "NULL", ""},
                      TextCase{std::int16_t{-12}, "-12", "-12"},
                      TextCase{std::int32_t{123456}, "123456", "123456"},
                      TextCase{1.0f, "1.000000e+000", "1.000000e+000"},
                      TextCase{-0.00125, "-1.250000e-003", "-1.250000e-003"},
                      TextCase{1e300, "1.000000e+300", "1.000000e+300"},
                      TextCase{qv::parseCurrency("-12.50"), "-12.5", "-12.5"},
                      TextCase{*qv::DateValue::fromParts(2003, 1, 2), "1/2/2003", "1/2/2003"},
                      TextCase{*qv::DateValue::fromParts(2003, 1, 2, 13, 45, 0), "1/2/2003 1:45:00 PM",
                               "1/2/2003 1:45:00 PM"},
                      TextCase{std::string("O'Brien"), "O'Brien", "O'Brien"},
                      TextCase{true, "TRUE", "TRUE"},
                      TextCase{false, "FALSE", "FALSE"},
                      TextCase{std::uint8_t{0x0A}, "0x0A", "0x0A"}));

}  // namespace
