// CAutoFillEdit typed into with real key events: completion from the owner's list, the selected
// tail, and the keys that never complete.
#include "quorvia/controls/AutoFillEdit.h"

#include "ControlTestSupport.h"
#include "quorvia/base/DataEntryOptions.h"

#include <gtest/gtest.h>

namespace {

// Types into a focused field with key events, then checks its text, selection and caret. The
// fixture owns the list and gives the control its address, so a test can change the entries in
// place without calling SetList again. The auto-fill switch is static and outlives a test, so
// TearDown turns it back on.
class AutoFillEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.control->SetList(&list);
        form.enter();
    }
    void TearDown() override { DataEntryOptions::SetAutoFill(true); }

    // Declared before form, so it is destroyed after the control that was given its address.
    std::vector<std::string> list{"Springfield\tIL\t62704", "Springdale\tAR", "Boston\tMA"};
    FocusForm<CAutoFillEdit> form;
};

TEST_F(AutoFillEditTest, TypedPrefixCompletesToTheFirstMatchingEntryWithTheTailSelected) {
    QTest::keyClicks(form.control, QStringLiteral("spr"));
    EXPECT_EQ(form.control->text(), QStringLiteral("Springfield"));
    EXPECT_EQ(form.control->selectedText(), QStringLiteral("ingfield"));
    // The caret ends behind the tail: 3 typed letters plus the 8 completed ones.
    EXPECT_EQ(form.control->cursorPosition(), 11);
}

TEST_F(AutoFillEditTest, NextCharacterReplacesTheTailAndANonMatchStaysAsTyped) {
    // After "spr" the tail "ingfield" is selected, so "d" overwrites it; the capital S taken from
    // the entry stays.
    QTest::keyClicks(form.control, QStringLiteral("sprd"));
    EXPECT_EQ(form.control->text(), QStringLiteral("Sprd"));
    EXPECT_FALSE(form.control->hasSelectedText());
}

TEST_F(AutoFillEditTest, ListOrderDecidesBetweenMatches) {
    list = {"Springdale\tAR", "Springfield\tIL"};
    QTest::keyClicks(form.control, QStringLiteral("Spring"));
    EXPECT_EQ(form.control->text(), QStringLiteral("Springdale"));
}

TEST_F(AutoFillEditTest, BackspaceRemovesTheTailWithoutCompletingAgain) {
    QTest::keyClicks(form.control, QStringLiteral("spr"));
    QTest::keyClick(form.control, Qt::Key_Backspace);
    EXPECT_EQ(form.control->text(), QStringLiteral("Spr"));
    QTest::keyClick(form.control, Qt::Key_Backspace);
    EXPECT_EQ(form.control->text(), QStringLiteral("Sp"));
}

TEST_F(AutoFillEditTest, OptionOffOrNoListLeavesTheTextAsTyped) {
    DataEntryOptions::SetAutoFill(false);
    QTest::keyClicks(form.control, QStringLiteral("bos"));
    EXPECT_EQ(form.control->text(), QStringLiteral("bos"));

    DataEntryOptions::SetAutoFill(true);
    // Without this the second "bos" would be added to the first.
    form.control->clear();
    form.control->SetList(nullptr);
    QTest::keyClicks(form.control, QStringLiteral("bos"));
    EXPECT_EQ(form.control->text(), QStringLiteral("bos"));
}

TEST_F(AutoFillEditTest, EnterPassesThroughWithoutCompleting) {
    QTest::keyClicks(form.control, QStringLiteral("Bo"));
    // Typing has already completed to "Boston"; this puts back a bare prefix that Enter could
    // complete.
    form.control->setText(QStringLiteral("Bo"));
    QTest::keyClick(form.control, Qt::Key_Return);
    EXPECT_EQ(form.control->text(), QStringLiteral("Bo"));
}

}  // namespace
