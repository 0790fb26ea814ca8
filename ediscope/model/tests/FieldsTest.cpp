// The rule collections: a loop level read from its text, and the rules kept in file order.
#include "ediscope/model/Fields.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks how toInteger16 turns text into a 16-bit level and how the rule collections treat
// duplicates, keys and failed adds. Each LevelCase pairs a text with the level it must give.
struct LevelCase {
    const char* text;
    int level;
};
class LoopLevel : public ::testing::TestWithParam<LevelCase> {};

// A half goes to the even neighbour: "2.5" gives 2, "3.5" gives 4 and "-0.5" gives 0.
TEST_P(LoopLevel, RoundsHalvesToTheEvenNumber) {
    EXPECT_EQ(ediscope::model::toInteger16(GetParam().text), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Texts, LoopLevel,
                         ::testing::Values(LevelCase{"4", 4}, LevelCase{" 2 ", 2}, LevelCase{"2.5", 2},
                                           LevelCase{"3.5", 4}, LevelCase{"-0.5", 0}, LevelCase{"+7", 7},
                                           LevelCase{"32767", 32767}, LevelCase{"-32768", -32768},
                                           LevelCase{"32767.4", 32767}));

// The range applies after rounding: "32767.4" is accepted above as 32767, but "32767.5" rounds to
// 32768 and overflows. An exponent, as in "1e2", does not count as a number.
TEST(LoopLevelFaults, NoNumberIsATypeMismatchAndTooLargeAnOverflow) {
    for (const char* text : {"", "x", "1e2", "4a", "--1"}) {
        EXPECT_THROW(ediscope::model::toInteger16(text), std::invalid_argument) << text;
    }
    for (const char* text : {"32767.5", "32768", "-32769", "99999999999999999999999"}) {
        EXPECT_THROW(ediscope::model::toInteger16(text), std::out_of_range) << text;
    }
}

// The first two rules are identical and both stay, because neither has a key. The second failing
// add has no key either, so its exception comes from the level text "x".
TEST(RuleCollection, KeepsFileOrderDuplicatesAndKeys) {
    Fields fields;
    fields.Add("L", "A", "1", "2300", "CLM", "", "1", "", "S", "F", "4", "", 0, 0, true);
    fields.Add("L", "A", "1", "2300", "CLM", "", "1", "", "S", "F", "4", "", 0, 0, true);
    fields.Add("L", "B", "1", "2300", "CLM", "", "2", "", "S", "F", "4", "", 0, 0, false, "K");
    ASSERT_EQ(fields.Count(), 3);
    EXPECT_EQ(fields.Item(3)->Key, "K");
    EXPECT_EQ(fields.Item("K")->IndustryFieldName, "B");
    EXPECT_THROW(fields.Add("L", "C", "1", "2300", "CLM", "", "3", "", "S", "F", "4", "", 0, 0, false, "K"),
                 std::invalid_argument);
    EXPECT_THROW(fields.Add("L", "C", "1", "2300", "CLM", "", "3", "", "S", "F", "x", "", 0, 0, false),
                 std::invalid_argument);
    EXPECT_EQ(fields.Count(), 3) << "a failed add adds nothing";
    NSFFields nsf;
    // Compares the results of two calls, so it fails if each call makes a new rule.
    EXPECT_EQ(nsf.NSFField(), nsf.NSFField()) << "one spare rule, made on first use";
    EXPECT_EQ(nsf.Count(), 0) << "and not a member";
}

}  // namespace
