// CCodeLibraryEdit: a right click focuses the field and offers its own menu, whose choice goes
// out as a command; Cut, Copy and Paste are offered as the main window's Edit commands are.
#include "quorvia/controls/CodeLibraryEdit.h"

#include "ControlTestSupport.h"
#include "quorvia/controls/EditMenus.h"

#include <QClipboard>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using qv::controls::kCommandCodeLibrary;
using qv::controls::kCommandCopy;
using qv::controls::kCommandCut;
using qv::controls::kCommandPaste;

// Opens the field's popup menu with real clicks and inspects it while it is open. answerPopupMenu
// takes the action that should open a menu and a callback that gets the menu; its result tells
// whether one appeared. Each callback also ends the menu, by a choice, Escape or close(). The last
// test loads the menus directly, without a field.
class CodeLibraryEditTest : public ::testing::Test {
protected:
    void rightClick() { QTest::mouseClick(form.control, Qt::RightButton, {}, QPoint(5, 5)); }

    FocusForm<CCodeLibraryEdit> form;
};

TEST_F(CodeLibraryEditTest, RightClickFocusesTheFieldAndOffersCodeLibraryFirst) {
    // Focus starts on another control, so focus on the field can only come from the right click.
    form.next->setFocus();
    std::vector<std::string> items;
    bool focusedWhileOpen = false;
    QSignalSpy chosen(form.control, &CCodeLibraryEdit::commandChosen);

    ASSERT_TRUE(answerPopupMenu([&] { rightClick(); },
                                [&](QMenu& menu) {
                                    items = menuTexts(menu);
                                    // Read inside the callback, because the check is about focus
                                    // while the menu is still open.
                                    focusedWhileOpen = QApplication::focusWidget() == form.control;
                                    QTest::mouseClick(&menu, Qt::LeftButton, {},
                                                      menu.actionGeometry(menu.actions()[0]).center());
                                }));

    EXPECT_EQ(items, (std::vector<std::string>{"Code &Library", "-", "Cu&t", "&Copy ", "&Paste"}));
    EXPECT_TRUE(focusedWhileOpen);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), kCommandCodeLibrary);
}

TEST_F(CodeLibraryEditTest, EditCommandsFollowTheSelectionAndTheClipboard) {
    struct Case {
        const char* name;
        bool select;
        bool readOnly;
        const char* clipboard;
        bool cut, copy, paste;
    };
    // After the name come the set-up (select, read-only, clipboard) and the expected Cut, Copy and
    // Paste. Cut and Copy go with the selection; the last row differs from the second only in
    // being read-only, which turns Paste off.
    const Case cases[] = {
        {"nothing selected, empty clipboard", false, false, "", false, false, false},
        {"selection and clipboard text", true, false, "99213", true, true, true},
        {"read-only field", true, true, "99213", true, true, false},
    };
    for (const Case& c : cases) {
        form.activate();  // the offscreen platform leaves no window active after a popup
        form.control->setText(QStringLiteral("250.00"));
        form.control->setReadOnly(c.readOnly);
        if (c.select) form.control->selectAll(); else form.control->deselect();
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        std::map<int, bool> enabled;
        answerPopupMenu([&] { rightClick(); },
                        [&](QMenu& menu) {
                            // Actions are keyed by the command number in their data, so the checks
                            // don't depend on menu order; an action without data lands under 0.
                            for (const QAction* action : menu.actions()) enabled[action->data().toInt()] = action->isEnabled();
                            menu.close();
                        });
        // Also catches a menu that never opened: the map would be empty, and the lookup would give
        // false.
        EXPECT_TRUE(enabled[kCommandCodeLibrary]) << c.name;
        EXPECT_EQ(enabled[kCommandCut], c.cut) << c.name;
        EXPECT_EQ(enabled[kCommandCopy], c.copy) << c.name;
        EXPECT_EQ(enabled[kCommandPaste], c.paste) << c.name;
    }
}

TEST_F(CodeLibraryEditTest, ClosingTheMenuWithoutAChoiceSendsNothing) {
    QSignalSpy chosen(form.control, &CCodeLibraryEdit::commandChosen);
    // The assertion proves the menu did open, so the zero count below isn't merely due to a
    // missing menu.
    ASSERT_TRUE(answerPopupMenu([&] { rightClick(); }, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); }));
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(CodeLibraryEditTest, LeftClicksDoNotOpenTheMenu) {
    // False is the expected result here; the callback only closes a menu that opens against
    // expectation.
    EXPECT_FALSE(answerPopupMenu([&] { QTest::mouseClick(form.control, Qt::LeftButton, {}, QPoint(5, 5)); },
                                 [](QMenu& menu) { menu.close(); }));
}

TEST(EditMenus, OnlyTheTwoMenusOfTheProgramExist) {
    EXPECT_EQ(menuTexts(*qv::controls::LoadEditPopup(qv::controls::kEditMenu, nullptr)),
              (std::vector<std::string>{"Cu&t", "&Copy ", "&Paste"}));
    EXPECT_EQ(qv::controls::LoadEditPopup(qv::controls::kCodeLibraryMenu, nullptr)->title(), QStringLiteral("PopUp"));
    // An unknown menu number gives a null result rather than an empty menu.
    EXPECT_EQ(qv::controls::LoadEditPopup(999, nullptr), nullptr);
}

}  // namespace
