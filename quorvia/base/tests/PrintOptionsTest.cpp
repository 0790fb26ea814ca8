#include "quorvia/base/PrintOptions.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "quorvia/base/Profile.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintOptions, GettersGiveTheDefaultsThenWhatIsStored) {
    qv::test::SettingsSandbox sandbox;
    EXPECT_EQ(PrintOptions::GetDateOfServiceFormat(), "MMDDYYYY");
    EXPECT_EQ(PrintOptions::GetDateFormat(), "MMDDYYYY");
    EXPECT_EQ(PrintOptions::GetCurrencyFormat(), "DD CC");
    EXPECT_EQ(PrintOptions::GetBlankAllZeroAmounts() + PrintOptions::GetBlankBox30() + PrintOptions::GetBlankZeroAmounts() +
                  PrintOptions::GetBottomPhone() + PrintOptions::GetPrintHCFAForm(),
              0);
    WriteProfileString("Defaults", "DateOfServiceFormat", "Same");
    WriteProfileString("Defaults", "DateFormat", "MM DD YY");
    WriteProfileString("Defaults", "CurrencyFormat", "DDCC");
    const char* flags[] = {"BlankAllZeroAmounts", "BlankBox30", "BlankZeroAmounts", "BottomPhone", "PrintHCFAForm"};
    for (int i = 0; i < 5; ++i) WriteProfileInt("Defaults", flags[i], i + 1);
    EXPECT_EQ(PrintOptions::GetDateOfServiceFormat(), "Same");
    EXPECT_EQ(PrintOptions::GetDateFormat(), "MM DD YY");
    EXPECT_EQ(PrintOptions::GetCurrencyFormat(), "DDCC");
    EXPECT_EQ(PrintOptions::GetBlankAllZeroAmounts(), 1);
    EXPECT_EQ(PrintOptions::GetBlankBox30(), 2);
    EXPECT_EQ(PrintOptions::GetBlankZeroAmounts(), 3);
    EXPECT_EQ(PrintOptions::GetBottomPhone(), 4);
    EXPECT_EQ(PrintOptions::GetPrintHCFAForm(), 5);
}

}  // namespace
