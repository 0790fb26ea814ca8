#include "platform/ui/RadioRow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A window with an edit, a row of answers "A".."E" in a button group, and an edit after it.
class RadioRowWindow {
public:
    explicit RadioRowWindow(int answers) {
        auto* layout = new QHBoxLayout(&window);
        before = new QLineEdit(&window);
        layout->addWidget(before);
        for (int i = 0; i < answers; ++i) {
            auto* answer = new QRadioButton(QString(QChar(u'A' + i)), &window);
            group.addButton(answer, i);
            layout->addWidget(answer);
        }
        after = new QLineEdit(&window);
        layout->addWidget(after);
        qv::ui::makeRadioRow(&group);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    QAbstractButton* answer(int index) const { return group.button(index); }
    int focused() const {
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        return button ? group.id(button) : -1;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QWidget window;
    QButtonGroup group;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
};

struct ArrowCase {
    const char* name;
    int answers;
    int checked;       // -1: none
    int hidden;        // -1: none
    int disabled;      // -1: none
    int from;          // the focused answer
    Qt::Key key;
    int expected;      // the answer checked and focused after the key
};

class ArrowOnARow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowOnARow, ChecksTheAnswerItMovesTo) {
    const ArrowCase& c = GetParam();
    RadioRowWindow row(c.answers);
    if (c.checked >= 0) row.answer(c.checked)->setChecked(true);
    if (c.hidden >= 0) row.answer(c.hidden)->hide();
    if (c.disabled >= 0) row.answer(c.disabled)->setEnabled(false);
    row.answer(c.from)->setFocus();
    row.press(c.key);
    EXPECT_EQ(row.group.checkedId(), c.expected);
    EXPECT_EQ(row.focused(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowOnARow,
    ::testing::Values(ArrowCase{"RightWithNoneChecked", 2, -1, -1, -1, 0, Qt::Key_Right, 1},
                      ArrowCase{"DownWithNoneChecked", 3, -1, -1, -1, 0, Qt::Key_Down, 1},
                      ArrowCase{"LeftWithNoneCheckedWraps", 2, -1, -1, -1, 0, Qt::Key_Left, 1},
                      ArrowCase{"RightFromTheCheckedOne", 3, 1, -1, -1, 1, Qt::Key_Right, 2},
                      ArrowCase{"RightFromTheLastWraps", 3, 2, -1, -1, 2, Qt::Key_Right, 0},
                      ArrowCase{"UpFromTheCheckedOne", 3, 2, -1, -1, 2, Qt::Key_Up, 1},
                      ArrowCase{"PassesOverAHiddenNone", 4, 0, 0, -1, 3, Qt::Key_Right, 1},
                      ArrowCase{"PassesOverADisabledAnswer", 3, 0, -1, 1, 0, Qt::Key_Right, 2}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// The clerk's way along a Y/N row: Tab in, Right, Tab out, Shift+Tab back lands on the answer
// checked, never on one only looked at.
TEST(RadioRow, TabEntersAtTheCheckedAnswerOrTheFirst) {
    RadioRowWindow row(2);
    row.before->setFocus();
    row.press(Qt::Key_Tab);
    EXPECT_EQ(row.focused(), 0) << "none checked: the first";
    EXPECT_EQ(row.group.checkedId(), -1) << "Tab only moves";
    row.press(Qt::Key_Right);
    row.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), row.after) << "one Tab leaves the row";
    row.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(row.focused(), 1);
    row.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), row.before);

    // A row emptied by its window is entered at the first answer again; Space checks it.
    row.group.setExclusive(false);
    row.answer(1)->setChecked(false);
    row.group.setExclusive(true);
    row.press(Qt::Key_Tab);
    EXPECT_EQ(row.focused(), 0);
    row.press(Qt::Key_Space);
    EXPECT_EQ(row.group.checkedId(), 0);
}

// A row without a button group (buttons exclusive by their parent) takes the same rule.
TEST(RadioRow, TheButtonsOfOneHolderTakeTheSameRule) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    std::vector<QRadioButton*> answers;
    for (const char* text : {"Yes", "No"}) {
        answers.push_back(new QRadioButton(QString::fromLatin1(text), &window));
        layout->addWidget(answers.back());
    }
    qv::ui::makeRadioRow(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    answers[0]->setFocus();
    QTest::keyClick(answers[0], Qt::Key_Left);
    EXPECT_TRUE(answers[1]->isChecked());
    EXPECT_TRUE(answers[1]->hasFocus());
    EXPECT_FALSE(answers[0]->focusPolicy() & Qt::TabFocus);
}

}  // namespace
