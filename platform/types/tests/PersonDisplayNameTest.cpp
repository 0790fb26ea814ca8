// A person's name as every list, page, message and report shows it, made from its stored pieces.
#include "platform/types/PersonDisplayName.h"

#include <gtest/gtest.h>

namespace {

// Checks the one text made from a person's stored name pieces. A row gives the pieces, blank where
// nothing is stored, and the text expected.
struct StoredName {
    const char* last;
    const char* first;
    const char* middle;
    const char* suffix;
    const char* shown;
};

// GoogleTest finds this through the namespace of StoredName, so the two must stay together;
// without it a failing row is printed as raw bytes.
void PrintTo(const StoredName& c, std::ostream* out) { *out << '"' << c.shown << '"'; }

class ShownName : public ::testing::TestWithParam<StoredName> {};

TEST_P(ShownName, HasNoStrayCommaOrBlank) {
    const StoredName& c = GetParam();
    EXPECT_EQ(qv::DisplayPersonName(c.last, c.first, c.middle, c.suffix), c.shown);
}

// The comma needs a last name before it and a first or middle name after it: "Holloway" with "R"
// gives "Holloway, R", but with only "SR" gives "Holloway SR".
INSTANTIATE_TEST_SUITE_P(Stored, ShownName,
                         ::testing::Values(StoredName{"Lee", "Kim", "", "", "Lee, Kim"},
                                           StoredName{"Holloway", "", "", "", "Holloway"},
                                           StoredName{"Holloway", "", "R", "", "Holloway, R"},
                                           StoredName{"Patel", "Susan", "", "JR", "Patel, Susan JR"},
                                           StoredName{"Patel", "Susan", "R", "III", "Patel, Susan R III"},
                                           StoredName{"Holloway", "", "", "SR", "Holloway SR"},
                                           StoredName{"", "Ann", "B", "", "Ann B"},
                                           StoredName{" O'Neil ", "  Ann ", " ", "", "O'Neil, Ann"},
                                           StoredName{"", "", "", "", ""}));

}  // namespace
