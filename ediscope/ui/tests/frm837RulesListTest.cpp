// The rule set chooser: the "* 837 Rules.txt" files of the rules folder with the generic set
// selected, a pick by button or double click, and the window closed without a pick.
#include "ediscope/ui/frm837RulesList.h"

#include "ediscope/engine/RuleSets.h"
#include "platform/testing/TempFolder.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The rules folder and the chooser are settings outside the fixture that outlive a test, so
// TearDown resets both. Otherwise later tests would still use this test's folder and chooser.
class RuleSetChooser : public ::testing::Test {
protected:
    void SetUp() override {
        // Three names fit the pattern. "Other Rules.txt" lacks the 837 and the last name goes on
        // after ".txt", so neither may be listed. The files are empty because the list is built
        // from names alone.
        for (const char* name : {"Generic ANSI 837 Rules.txt", "Acme Medicaid 837 Rules.txt", "Zeta 837 Rules.txt",
                                 "Other Rules.txt", "Acme 837 Rules.txt.bak"}) {
            folder_.write(name, "");
        }
        ediscope::OverrideRulesFolder(folder_.path());
    }
    void TearDown() override {
        ediscope::OverrideRulesFolder({});
        ediscope::SetRuleSetChooser(nullptr);
    }

    // Returns the texts in row order, so comparing them checks the sorting as well as the content.
    static QStringList entries(frm837RulesList& window) {
        auto* list = window.findChild<QListWidget*>("lstRuleSets");
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
        return texts;
    }

    qv::test::TempFolder folder_{"ediscope-rule-sets"};
};

TEST_F(RuleSetChooser, ListsTheRuleSetsWithTheGenericOneSelected) {
    frm837RulesList window;
    EXPECT_EQ(window.windowTitle(), "Available Rule Sets");
    // The generic set was written first but is listed second: the entries are in alphabetical
    // order and without their ".txt".
    EXPECT_EQ(entries(window), (QStringList{"Acme Medicaid 837 Rules", "Generic ANSI 837 Rules", "Zeta 837 Rules"}));
    auto* list = window.findChild<QListWidget*>("lstRuleSets");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), "Generic ANSI 837 Rules");
    // The preselected row does not count as a pick; the name stays empty until the window is
    // accepted.
    EXPECT_EQ(window.m_SpecFileName, "");
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdOK")->isDefault());
}

TEST_F(RuleSetChooser, APickNamesTheRuleSetItsFileBelongsTo) {
    // One pick and the rule set name it gives. "Zeta 837 Rules" gives "Zeta 837", which
    // RuleFileName turns back into "Zeta 837 Rules.txt".
    struct Case {
        bool doubleClick;
        const char* picked;
        const char* ruleSet;
    };
    for (const Case& c : {Case{false, "Acme Medicaid 837 Rules", "Acme Medicaid 837"},
                          Case{true, "Zeta 837 Rules", "Zeta 837"},
                          Case{false, "Generic ANSI 837 Rules", "Generic ANSI 837"}}) {
        // A new window for each case, so that no earlier pick or result carries over.
        frm837RulesList window;
        auto* list = window.findChild<QListWidget*>("lstRuleSets");
        const auto item = list->findItems(c.picked, Qt::MatchExactly).front();
        list->setCurrentItem(item);
        if (c.doubleClick) {
            emit list->itemDoubleClicked(item);
        } else {
            window.findChild<QPushButton*>("cmdOK")->click();
        }
        EXPECT_EQ(window.result(), QDialog::Accepted) << c.picked;
        EXPECT_EQ(window.m_SpecFileName, c.picked);
        EXPECT_EQ(window.RuleSetName(), c.ruleSet);
        EXPECT_EQ(ediscope::RuleFileName(window.RuleSetName()), std::string(c.picked) + ".txt")
            << "the analysis finds the picked file";
    }
}

TEST_F(RuleSetChooser, ClosedByItsTitleBarItLeavesTheGenericSet) {
    frm837RulesList window;
    window.show();
    window.close();
    EXPECT_EQ(window.m_SpecFileName, "");
    // Empty although the generic set is the selected row, so a caller can tell that nothing was
    // picked.
    EXPECT_EQ(window.RuleSetName(), "");
}

TEST_F(RuleSetChooser, InstalledItIsAskedWhenNoRuleSetIsGiven) {
    InstallRuleSetChooser();
    // The pick is queued before ChooseRuleSet is called, because that call returns only once the
    // window has been answered. The timer fires when the window's own event loop runs, and by then
    // the window is visible and can be found among the top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<frm837RulesList*>(widget); window != nullptr && window->isVisible()) {
                auto* list = window->findChild<QListWidget*>("lstRuleSets");
                list->setCurrentItem(list->findItems("Zeta 837 Rules", Qt::MatchExactly).front());
                window->findChild<QPushButton*>("cmdOK")->click();
            }
        }
    });
    EXPECT_EQ(ediscope::ChooseRuleSet(), "Zeta 837");
}

}  // namespace
