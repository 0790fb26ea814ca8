// The refresh-rate rules: rounding, the 5 to 64 second range, junk, and the value kept as typed.
#include "utilities/qvmonitor/core/RefreshRate.h"

#include "platform/settings/tests/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

// Checks how typed refresh rates become a timer interval, the text put back in the box and a flag
// saying whether to store it. The cases run through one parameterized test that compares the three
// results separately. A last test goes through the real setting instead, inside a sandbox.
struct RateCase {
    const char* typed;
    int interval;
    const char* box;
    bool save;
};

class TypedRefreshRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(TypedRefreshRate, GivesTheIntervalAndTheBoxText) {
    const qvmonitor::RefreshRate rate = qvmonitor::ApplyRefreshRate(GetParam().typed);
    EXPECT_EQ(rate.intervalMilliseconds, GetParam().interval);
    EXPECT_EQ(rate.boxText, GetParam().box);
    EXPECT_EQ(rate.save, GetParam().save);
}

// Halves go to the even second: 7.5 and 8.5 both give 8000. A rate in range keeps its typed text,
// blanks included, while one out of range is replaced by the limit. 3000000 counts as junk, so it
// gives 10 unsaved rather than 64.
INSTANTIATE_TEST_SUITE_P(
    Entries, TypedRefreshRate,
    ::testing::Values(RateCase{"3", 5000, "5", true}, RateCase{"5", 5000, "5", true}, RateCase{"6", 6000, "6", true},
                      RateCase{"64", 64000, "64", true}, RateCase{"65", 64000, "64", true},
                      RateCase{"-2", 5000, "5", true}, RateCase{"7.5", 8000, "7.5", true},
                      RateCase{"8.5", 8000, "8.5", true}, RateCase{" 12 ", 12000, " 12 ", true},
                      RateCase{"5.5", 6000, "5.5", true}, RateCase{"4.5", 5000, "5", true},
                      RateCase{"abc", 10000, "10", false}, RateCase{"", 10000, "10", false},
                      RateCase{"3000000", 10000, "10", false}, RateCase{"12abc", 10000, "10", false},
                      RateCase{"inf", 10000, "10", false}, RateCase{"-3000000", 10000, "10", false}));

TEST(StoredRefreshRate, IsTenWhenMissingAndKeptAsTyped) {
    qv::test::SettingsSandbox sandbox;
    // Read before anything is stored, so this is the default.
    EXPECT_EQ(qvmonitor::ReadRefreshRate(), "10");
    ASSERT_TRUE(qvmonitor::StoreRefreshRate("7.5"));
    EXPECT_EQ(qvmonitor::ReadRefreshRate(), "7.5");
}

}  // namespace
