// The program-wide data-entry options come from the profile, a missing key giving its default.
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"

#include <gtest/gtest.h>

namespace {

class DataEntryOptionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* key : {"UseSameCodesAllGroups", "MovingDown", "AuthReminderUnits", "AutoFill"}) {
            WriteProfileString("Defaults", key, "");
        }
        DataEntryOptions::Set({});
    }
};

TEST_F(DataEntryOptionsTest, ProfileValuesReplaceTheDefaultsAndTheControlsSeeThem) {
    WriteProfileInt("Defaults", "UseSameCodesAllGroups", 0);
    WriteProfileInt("Defaults", "MovingDown", 1);
    WriteProfileInt("Defaults", "AutoFill", 0);
    WriteProfileInt("Defaults", "AuthReminderUnits", 5000);
    DataEntryOptions::LoadFromProfile();
    const DataEntryOptionValues& values = DataEntryOptions::Current();
    EXPECT_FALSE(values.UseSameCodesAllGroups);
    EXPECT_TRUE(values.MovingDown);
    EXPECT_EQ(values.AuthReminderUnits, 999);
    EXPECT_FALSE(DataEntryOptions::AutoFill());
    EXPECT_TRUE(values.ConfirmLineDeletes) << "a missing key keeps its default";
    EXPECT_TRUE(DataEntryOptions::WarnForFutureDates());
}

}  // namespace
