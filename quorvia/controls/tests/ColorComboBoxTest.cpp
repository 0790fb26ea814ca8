// The colour combo box driven by real keys: yellow while focused, type-ahead completion with the
// completed part selected, typed text that begins no item left alone.
#include "quorvia/controls/ColorComboBox.h"

#include "ControlTestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QStringList kStatuses{"Unbilled", "Submitted", "Resubmitted", "Forwarded", "Accepted", "Denied", "Other"};

class ColorComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.control->setEditable(true);
        form.control->addItems(kStatuses);
        form.control->setCurrentIndex(-1);
    }
    QLineEdit* edit() const { return form.control->lineEdit(); }

    FocusForm<CColorComboBox> form;
};

bool isYellow(const QColor& color) { return color == QColor(255, 255, 0); }

TEST_F(ColorComboBoxTest, EditPartIsYellowWithBlackTextOnlyWhileFocused) {
    form.enter();
    EXPECT_TRUE(isYellow(edit()->palette().color(QPalette::Base)));
    EXPECT_EQ(edit()->palette().color(QPalette::Text), QColor(Qt::black));
    // What the user sees, not only what the palette says: the empty edit part is painted yellow.
    const QImage shown = edit()->grab().toImage();
    EXPECT_TRUE(isYellow(shown.pixelColor(shown.width() - 3, shown.height() / 2)));

    form.leave();
    EXPECT_FALSE(isYellow(edit()->palette().color(QPalette::Base)));
    const QImage left = edit()->grab().toImage();
    EXPECT_FALSE(isYellow(left.pixelColor(left.width() - 3, left.height() / 2)));
}

struct CompletionCase {
    const char* typed;
    const char* text;       // the field afterwards
    const char* selected;   // its selected part
    int index;              // the chosen item
};

void PrintTo(const CompletionCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ColorComboBoxCompletion : public ColorComboBoxTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(ColorComboBoxCompletion, CompletesToTheFirstItemThatBeginsWithTheTypedText) {
    const CompletionCase& c = GetParam();
    form.type(QString::fromLatin1(c.typed));
    EXPECT_EQ(edit()->text().toStdString(), c.text);
    EXPECT_EQ(edit()->selectedText().toStdString(), c.selected);
    EXPECT_EQ(form.control->currentIndex(), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, ColorComboBoxCompletion,
    ::testing::Values(CompletionCase{"Sub", "Submitted", "mitted", 1},
                      // The item's own letter case replaces the typed one.
                      CompletionCase{"res", "Resubmitted", "ubmitted", 2},
                      // A typed letter replaces the selected completion and completes again.
                      CompletionCase{"Re", "Resubmitted", "submitted", 2},
                      CompletionCase{"Submitted", "Submitted", "", 1},
                      CompletionCase{"Xyz", "Xyz", "", -1},
                      // Completion stops being possible as soon as no item fits any more.
                      CompletionCase{"Subz", "Subz", "", -1}));

TEST_F(ColorComboBoxTest, EditingInsideTheTextKeepsTheCaretWhereTheUserIs) {
    form.type("Sbmitted");
    ASSERT_EQ(edit()->text(), QString("Sbmitted"));
    edit()->setCursorPosition(1);
    QTest::keyClicks(QApplication::focusWidget(), "u");
    EXPECT_EQ(edit()->text(), QString("Submitted"));
    EXPECT_EQ(form.control->currentIndex(), 1);
    EXPECT_EQ(edit()->cursorPosition(), 2);
    EXPECT_FALSE(edit()->hasSelectedText());
}

TEST_F(ColorComboBoxTest, TypingOverAChosenItemLeavesNoItemChosen) {
    form.control->setCurrentIndex(4);
    form.enter();
    edit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "Zz");
    EXPECT_EQ(edit()->text(), QString("Zz"));
    EXPECT_EQ(form.control->currentIndex(), -1);
}

TEST_F(ColorComboBoxTest, AnEmptiedFieldStaysEmpty) {
    form.type("Den");
    ASSERT_EQ(edit()->text(), QString("Denied"));
    edit()->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(edit()->text(), QString());
    EXPECT_EQ(form.control->currentIndex(), -1);
}

TEST_F(ColorComboBoxTest, LeavingTheFieldDoesNotPickAnItemByItself) {
    // Qt's own combo would choose "Other" when the field is left holding exactly its text.
    form.enter();
    edit()->setText("Other");
    ASSERT_EQ(form.control->currentIndex(), -1);
    form.leave();
    EXPECT_EQ(form.control->currentIndex(), -1);
    EXPECT_EQ(edit()->text(), QString("Other"));
}

}  // namespace
