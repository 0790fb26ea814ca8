// The code lookup's choice on a service line and on the default-values row: code, charge by the
// units, modifier and the description a product code carries.
#include "ClaimEntryFixture.h"

#include "quorvia/claims/engine/ChargeLookup.h"

#include <gtest/gtest.h>

namespace {

using namespace claims;

// The product code as the library holds it, and the description that must be read out of it, empty
// when it carries none.
struct ProductCase {
    const char* productCode;
    const char* description;
};

class ProductCodeDescription : public ::testing::TestWithParam<ProductCase> {};

TEST_P(ProductCodeDescription, IsTheTextAfterTheEiMark) {
    EXPECT_EQ(DescriptionOfProductCode(GetParam().productCode), GetParam().description) << GetParam().productCode;
}

// One character may stand between EI and the equals sign, so EIX=Cane gives Cane, but two may not:
// EIXY=Cane gives nothing. E1 has a digit in place of the letter and does not count as the mark.
INSTANTIATE_TEST_SUITE_P(Codes, ProductCodeDescription,
                         ::testing::Values(ProductCase{"EI=Walker, folding", "Walker, folding"}, ProductCase{"EIX=Cane", "Cane"},
                                           ProductCase{"EI=", ""}, ProductCase{"EI=a", "a"}, ProductCase{"EIXY=Cane", ""},
                                           ProductCase{"E1=Cane", ""}, ProductCase{"A4253", ""}, ProductCase{"", ""}));

// Each test starts with one service line carrying the modifier LT, and a library code E0143 at
// 40.00 that the lookup result refers to.
class CodeLookupTest : public claimstest::ClaimEntryTest {
protected:
    void SetUp() override {
        ClaimEntryTest::SetUp();
        libraryCode("E0143", "E0143", "40.00");
        entry->AddServiceLine("3/5/2024", false);
        entry->lines.setCell(0, ColModifiers, "LT");
    }
    const CodeLookupResult walker{"E0143", "40.00", "NU", "EI=Walker, folding"};
};

// Empty units count as 1 and are written back to the cell, so the charge is 1 x 40.00. The claim's
// total is brought up to date in the same call.
TEST_F(CodeLookupTest, AnEmptyUnitsCellBecomesOneAndTakesTheChargeModifierAndDescription) {
    entry->lines.setCell(0, ColUnits, "");
    entry->ApplyCodeLookup(0, walker);
    EXPECT_EQ(cell(0, ColCode), "E0143");
    EXPECT_EQ(other(0, OtherCode), "E0143");
    EXPECT_EQ(cell(0, ColUnits), "1");
    EXPECT_EQ(cell(0, ColCharge), "$40.00");
    EXPECT_EQ(cell(0, ColModifiers), "NU") << "the library's modifier replaces the one typed";
    EXPECT_EQ(other(0, OtherDescription), "Walker, folding");
    EXPECT_EQ(entry->fields.get(ids::TotalCharge), "$40.00");
    EXPECT_TRUE(texts().empty()) << ::testing::PrintToString(texts());
}

// Three units at 40.00 make $120.00. Unlike the modifier, a description already on the line is not
// replaced.
TEST_F(CodeLookupTest, TheChargeIsTimesTheUnitsAndADescriptionInPlaceStays) {
    entry->lines.setCell(0, ColUnits, "3");
    entry->lines.setOther(0, OtherDescription, "Rental, month 2");
    entry->ApplyCodeLookup(0, walker);
    EXPECT_EQ(cell(0, ColCharge), "$120.00");
    EXPECT_EQ(other(0, OtherDescription), "Rental, month 2");
}

TEST_F(CodeLookupTest, WithoutMultiplyUnitsTheChargeIsTakenAsItIs) {
    options([](DataEntryOptionValues& values) { values.MultiplyUnits = false; });
    entry->lines.setCell(0, ColUnits, "3");
    entry->ApplyCodeLookup(0, walker);
    EXPECT_EQ(cell(0, ColCharge), "$40.00");
    EXPECT_EQ(cell(0, ColUnits), "3");
}

// The default row keeps the charge as the lookup gives it, 40.00 without the dollar sign that a
// service line shows.
TEST_F(CodeLookupTest, TheDefaultRowTakesCodeChargeModifierAndDescription) {
    entry->ApplyDefaultCodeLookup(walker);
    EXPECT_EQ(entry->fields.get(ids::DefaultCode), "E0143");
    EXPECT_EQ(entry->fields.get(ids::DefaultCharge), "40.00");
    EXPECT_EQ(entry->fields.get(ids::DefaultModifiers), "NU");
    EXPECT_EQ(entry->fields.get(ids::DefaultDescription), "Walker, folding");
}

}  // namespace
