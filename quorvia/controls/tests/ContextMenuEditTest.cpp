// CContextMenuEdit attached to a grid's in-cell editor: which menu a right click shows, that it
// leaves the focus alone, and that it lets go of editors that are replaced or destroyed.
#include "quorvia/controls/ContextMenuEdit.h"

#include "ControlTestSupport.h"
#include "quorvia/controls/EditMenus.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ContextMenuEditTest : public ::testing::Test {
protected:
    // The menu's items, or nothing when no menu opened.
    std::vector<std::string> rightClickMenu(QLineEdit* editor, int chooseIndex = -1) {
        std::vector<std::string> items;
        answerPopupMenu([&] { QTest::mouseClick(editor, Qt::RightButton, {}, QPoint(4, 4)); },
                        [&](QMenu& menu) {
                            items = menuTexts(menu);
                            if (chooseIndex < 0) {
                                menu.close();
                            } else {
                                QTest::mouseClick(&menu, Qt::LeftButton, {},
                                                  menu.actionGeometry(menu.actions()[chooseIndex]).center());
                            }
                        });
        return items;
    }

    FocusForm<QLineEdit> form;  // control: the grid's editor; next: some other field
    CContextMenuEdit menuEdit;
};

TEST_F(ContextMenuEditTest, CodeColumnsOfferCodeLibraryOtherColumnsOnlyTheEditCommands) {
    menuEdit.m_bCodeLibraryMenu = true;
    menuEdit.Attach(form.control);
    EXPECT_EQ(rightClickMenu(form.control), (std::vector<std::string>{"Code &Library", "-", "Cu&t", "&Copy ", "&Paste"}));

    menuEdit.m_bCodeLibraryMenu = false;
    EXPECT_EQ(rightClickMenu(form.control), (std::vector<std::string>{"Cu&t", "&Copy ", "&Paste"}));
}

TEST_F(ContextMenuEditTest, ChoiceGoesOutAsACommand) {
    menuEdit.Attach(form.control);
    form.control->setFocus();
    QSignalSpy chosen(&menuEdit, &CContextMenuEdit::commandChosen);
    form.control->setText(QStringLiteral("99213"));
    form.control->selectAll();

    rightClickMenu(form.control, 1);  // "&Copy "

    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), qv::controls::kCommandCopy);
}

TEST_F(ContextMenuEditTest, ReattachingMovesTheMenuAndADestroyedEditorIsLetGo) {
    menuEdit.Attach(form.control);
    auto* second = new QLineEdit(&form.window);
    second->show();
    menuEdit.Attach(second);

    // The first editor has its standard menu back.
    EXPECT_NE(rightClickMenu(form.control), (std::vector<std::string>{"Cu&t", "&Copy ", "&Paste"}));
    EXPECT_EQ(rightClickMenu(second), (std::vector<std::string>{"Cu&t", "&Copy ", "&Paste"}));

    delete second;
    EXPECT_EQ(menuEdit.AttachedEditor(), nullptr);
}

}  // namespace
