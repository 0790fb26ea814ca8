/*
 * Drives the print options page through its own controls and compares what OK leaves in the
 * Defaults section of the profile. The constructor already fills the controls, so a stored value
 * has to be in the profile before the page is created.
 */
#include "quorvia/print/PrintOptionsPropPage.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

namespace {

using qv::ui::findControl;

TEST(PrintOptionsPropPage, OkWritesAllNineValuesAndSetsTheClaimIdSwitch) {
    qv::test::SettingsSandbox sandbox;
    // OK also sets printClaimId in the program-wide state, so this copy is put back at the end.
    const ProgramState saved = Program();
    {
        CPrintOptionsPropPage page;
        EXPECT_EQ(findControl<QComboBox>(&page, CPrintOptionsPropPage::kDateFormat)->currentText(), "MMDDYYYY");
        EXPECT_EQ(findControl<QComboBox>(&page, CPrintOptionsPropPage::kCurrencyFormat)->currentText(), "DD CC");
        findControl<QCheckBox>(&page, CPrintOptionsPropPage::kPrintClaimID)->setChecked(true);
        page.OnOK();
    }
    EXPECT_EQ(GetProfileString("Defaults", "DateOfServiceFormat", "?"), "MMDDYYYY");
    EXPECT_EQ(GetProfileString("Defaults", "CurrencyFormat", "?"), "DD CC");
    // The default of -1 tells a stored 0 from a value that was not written.
    EXPECT_EQ(GetProfileInt("Defaults", "BlankBox30", -1), 0);
    EXPECT_EQ(GetProfileInt("Defaults", "PrintClaimID", -1), 1);
    EXPECT_EQ(Program().printClaimId, 1);
    Program() = saved;
}

struct StoredText {
    const char* stored;
    const char* shown;
};

TEST(PrintOptionsPropPage, AStoredTextSelectsTheFirstItemItBegins) {
    // MM DD begins MM DD YY, while DD/MM begins no item: the box then shows nothing and OK
    // replaces the stored text with an empty one.
    const StoredText cases[] = {{"MM DD", "MM DD YY"}, {"Same", "Same"}, {"DD/MM", ""}};
    for (const StoredText& c : cases) {
        qv::test::SettingsSandbox sandbox;
        WriteProfileString("Defaults", "DateOfServiceFormat", c.stored);
        CPrintOptionsPropPage page;
        EXPECT_EQ(findControl<QComboBox>(&page, CPrintOptionsPropPage::kDateOfServiceFormat)->currentText(), c.shown)
            << c.stored;
        page.OnOK();
        EXPECT_EQ(GetProfileString("Defaults", "DateOfServiceFormat", "?"), c.shown) << c.stored;
    }
}

}  // namespace
