// Modifiers compared as the sets of codes they name, however each side keeps or writes them.
#include "quorvia/base/ModifierSet.h"

#include <gtest/gtest.h>

namespace {

struct ModifierCase {
    const char* a;
    const char* b;
    bool same;
};

class ModifierSets : public ::testing::TestWithParam<ModifierCase> {};

TEST_P(ModifierSets, AreTheSameWhereTheyNameTheSameCodes) {
    EXPECT_EQ(qv::sameModifierSet(GetParam().a, GetParam().b), GetParam().same) << GetParam().a << " / " << GetParam().b;
    EXPECT_EQ(qv::sameModifierSet(GetParam().b, GetParam().a), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ModifierSets,
    ::testing::Values(ModifierCase{"RR KX", "RRKX", true}, ModifierCase{"RR KX", "KXRR", true}, ModifierCase{"rr,kx", "KX:RR", true},
                      ModifierCase{"RR KX", "RR", false}, ModifierCase{"RR", "RRKXGA", false}, ModifierCase{"RR KX", "NU", false},
                      ModifierCase{"25", "25 25", true}, ModifierCase{"", "  ", true}, ModifierCase{"RT", "", false},
                      // A letter left over, or a fifth code, never reached the payer in the claim file.
                      ModifierCase{"RTL", "RT", true}, ModifierCase{"GP KX 59 76 LT", "GPKX5976", true}));

TEST(ModifierSet, KeyIsSortedCodesAndTheTextKeepsTheSidesOrder) {
    EXPECT_EQ(qv::modifierSetKey("RR KX"), "KXRR");
    EXPECT_EQ(qv::modifierSetKey(" - "), "");
    EXPECT_EQ(qv::modifierCodesText("rrkx"), "RR KX");
    EXPECT_EQ(qv::modifierCodesText("KX, RR"), "KX RR");
}

}  // namespace
