// The provider identifiers' checks: the NPI's check digit and the tax ID's nine digits.
#include "quorvia/app/ProviderIds.h"

#include <gtest/gtest.h>

namespace {

struct IdCase {
    const char* text;
    bool valid;
};

class NpiCheck : public ::testing::TestWithParam<IdCase> {};

TEST_P(NpiCheck, TakesTenDigitsWithTheirCheckDigit) {
    EXPECT_EQ(IsValidNpi(GetParam().text), GetParam().valid) << GetParam().text;
}

// For 1234567893 the ten digits add up to 46 and the prefix 80840 to 24, together 70, which ends
// in 0. A last digit of 4 makes it 71, and swapping the first two digits also gives 71, so both
// fail.
INSTANTIATE_TEST_SUITE_P(Npis, NpiCheck,
                         ::testing::Values(IdCase{"1234567893", true}, IdCase{"1245319599", true},
                                           IdCase{"1234567890", false}, IdCase{"1234567894", false},
                                           IdCase{"123456789", false}, IdCase{"12345678931", false},
                                           IdCase{"12345 7893", false}, IdCase{"", false},
                                           IdCase{"2134567893", false}));

class TaxIdCheck : public ::testing::TestWithParam<IdCase> {};

TEST_P(TaxIdCheck, TakesNineDigitsWithOrWithoutHyphens) {
    EXPECT_EQ(IsValidTaxId(GetParam().text), GetParam().valid) << GetParam().text;
}

// Hyphens are skipped in the count but may not stand at either end, so -123456789 fails despite
// its nine digits. A blank is refused outright. Empty text fails on the count, before its first
// character would be read.
INSTANTIATE_TEST_SUITE_P(TaxIds, TaxIdCheck,
                         ::testing::Values(IdCase{"123456789", true}, IdCase{"12-3456789", true},
                                           IdCase{"123-45-6789", true}, IdCase{"12345678", false},
                                           IdCase{"1234567890", false}, IdCase{"12 3456789", false},
                                           IdCase{"-123456789", false}, IdCase{"12-345678A", false},
                                           IdCase{"", false}));

}  // namespace
