// User-named column headings: the profile's text, else the default, nothing outside the range.
#include "quorvia/base/Profile.h"
#include "quorvia/claims/engine/ColumnHeadings.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct HeadingCase {
    int id;
    const char* stored;   // nullptr: not in the profile
    const char* shown;
};

class UserHeadings : public ::testing::TestWithParam<HeadingCase> {
protected:
    qv::test::SettingsSandbox sandbox;
};

TEST_P(UserHeadings, ComeFromTheProfileOrTheirDefault) {
    const HeadingCase& c = GetParam();
    // Picks the profile key the text is stored under: 1221 goes to CHead7 and any other id to
    // THead1. In the table the other id with stored text is 1209, so a new stored case for a
    // further id needs its own key here, or its text lands in THead1.
    if (c.stored != nullptr) WriteProfileString("Defaults", c.id == 1221 ? "CHead7" : "THead1", c.stored);
    EXPECT_EQ(claims::UserColumnHeading(c.id), c.shown);
}

// The ids 1208 and 1223 lie just outside the range 1209 to 1222 and give an empty heading.
// "O'Brien's" checks that an apostrophe comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Headings, UserHeadings,
                         ::testing::Values(HeadingCase{1209, nullptr, "Co-Pay Date"}, HeadingCase{1209, "Paid On", "Paid On"},
                                           HeadingCase{1215, nullptr, "Co-Pay"}, HeadingCase{1221, "O'Brien's", "O'Brien's"},
                                           HeadingCase{1222, nullptr, "Amount 8"}, HeadingCase{1208, nullptr, ""},
                                           HeadingCase{1223, nullptr, ""}));

}  // namespace
