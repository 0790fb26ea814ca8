// The multi-column combo box: dropped width from the column widths, sorted rows that keep their
// columns together, how a row is drawn (separators, hidden columns, disabled colours), and the
// edit part that shows one column while the owner reads another.
#include "quorvia/controls/MultiColumnComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Colours no style would pick, so each pixel tells which rule painted it.
const QColor kWindow(255, 255, 255);
const QColor kButtonFace(200, 0, 0);
const QColor kHighlight(0, 0, 200);
const QColor kShadow(0, 200, 0);

// The tests read the combo in two ways: through its own figures and texts, and through pixels of a
// row painted by its delegate into an image, which needs no open list.
class MultiColumnComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        QPalette palette = combo.palette();
        // The colours go into all three groups, because a disabled combo takes its colours from
        // another group than an active one, and the style's grey would then spoil the comparison.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, kWindow);
            palette.setColor(group, QPalette::Button, kButtonFace);
            palette.setColor(group, QPalette::Highlight, kHighlight);
            palette.setColor(group, QPalette::Dark, kShadow);
        }
        combo.setPalette(palette);
        // The box is kept narrower than the lists under test, so a dropped width can only come
        // from the columns.
        combo.setFixedWidth(60);
    }

    void format(const QList<int>& widths) {
        // The column count has to be set first, because SetColumnWidths refuses a list of another
        // length. The two zeros make column 0 both the item column and the shown column.
        combo.FormatList(static_cast<int>(widths.size()), 0, 0);
        combo.SetColumnWidths(widths);
    }

    // Item `index` as the dropped list draws it.
    QImage drawItem(int index, bool selected = false) const {
        // At 220 pixels the image is wider than the columns of the drawing tests, so the area
        // after the last column is checked as well.
        QImage image(220, combo.ItemHeight(), QImage::Format_RGB32);
        // Black is none of the four test colours, so a pixel the delegate leaves unpainted cannot
        // pass for a painted one.
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled;
        if (selected) option.state |= QStyle::State_Selected;
        option.palette = combo.palette();
        combo.itemDelegate()->paint(&painter, option, combo.model()->index(index, 0));
        return image;
    }

    // The last pixel row is left out, because the line under the item is drawn there in the shadow
    // colour and would mix with the columns' own colours.
    static bool columnHas(const QImage& image, int x, const QColor& color) {
        for (int y = 0; y < image.height() - 1; ++y) {
            if (image.pixelColor(x, y) != color) return false;
        }
        return true;
    }
    // This too stops above the bottom line, which would otherwise be found in a row without
    // separators.
    static bool anywhereAboveBottom(const QImage& image, const QColor& color) {
        for (int y = 0; y < image.height() - 1; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == color) return true;
            }
        }
        return false;
    }

    // The scroll bar's width depends on the style, so the expected widths add it instead of a
    // fixed number.
    int scrollBar() const { return combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo); }

    CMultiColumnComboBox combo;
};

TEST_F(MultiColumnComboBoxTest, WidthsTenAndHundredFiftyDropAListOf168PixelsPlusAScrollBar) {
    format({10, 150});
    // 168 is 6 pixels of margin plus each column with its separator pixel: 6 + (10 + 1) + (150 +
    // 1).
    EXPECT_EQ(combo.GetDroppedWidth(), 168 + scrollBar());
}

TEST_F(MultiColumnComboBoxTest, AHiddenColumnTakesNoRoomInTheDroppedList) {
    format({0, 200});
    // The hidden column adds neither its width nor a separator pixel: 6 + (200 + 1), without a
    // further 1 for column 0.
    EXPECT_EQ(combo.GetDroppedWidth(), 6 + 201 + scrollBar());
}

// The dropped list never cuts a description: its column grows to the longest, and a hidden
// column stays hidden.
TEST_F(MultiColumnComboBoxTest, AShownColumnGrowsToItsLongestText) {
    format({0, 40, 100});
    const QString longest = QStringLiteral("Transfer from Another Health Care Facility");
    // Column 0 gets a long text too, to show that growing does not bring a hidden column back.
    combo.AddRow({"hidden text that is long", "6", longest});
    // A column needs its text's width and 2 pixels more. The assertion below makes sure that this
    // exceeds the 100 set, or the test would show no growth.
    const int needed = combo.fontMetrics().horizontalAdvance(longest) + 2;
    ASSERT_GT(needed, 100);
    EXPECT_EQ(combo.ColumnWidths(), (QList<int>{0, 40, needed}));
    EXPECT_EQ(combo.GetDroppedWidth(), 6 + 41 + needed + 1 + scrollBar());
    // Setting the narrow width again must not undo the growth, since the row is still in the list.
    combo.SetColumnWidths({0, 40, 100});
    EXPECT_EQ(combo.ColumnWidths(), (QList<int>{0, 40, needed})) << "the rows already there count as well";
}

TEST_F(MultiColumnComboBoxTest, ASortedComboKeepsEachRowsColumnsTogether) {
    // Sorting ignores letter case: by character codes the order would be B, C, a. The rows are
    // added out of order, so their second columns must move with them.
    combo.SetSorted(true);
    format({20, 200});
    combo.AddRow({"B", "second"});
    combo.AddRow({"a", "first"});
    // The result is the place where the row landed, which callers need when sorting decides it.
    EXPECT_EQ(combo.AddRow({"C", "third"}), 2);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QString("a"));
    EXPECT_EQ(combo.itemText(1), QString("B"));
    EXPECT_EQ(combo.itemText(2), QString("C"));
    EXPECT_EQ(combo.ColumnText(0, 1), QString("first"));
    EXPECT_EQ(combo.ColumnText(1, 1), QString("second"));
    EXPECT_EQ(combo.ColumnText(2, 1), QString("third"));
    // Adding rows chooses none. A plain QComboBox would make the first row put into an empty list
    // current.
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(MultiColumnComboBoxTest, AnUnsortedComboKeepsTheOrderOfAdding) {
    format({20, 200});
    combo.AddRow({"B", "second"});
    // Sorted, this row would have landed at 0.
    EXPECT_EQ(combo.AddRow({"A", "first"}), 1);
}

TEST_F(MultiColumnComboBoxTest, ColumnsAreSeparatedByAShadowLineAndABottomLine) {
    format({10, 150});
    // Empty texts keep letters off the pixels that are checked.
    combo.AddRow({"", ""});
    const QImage row = drawItem(0);
    // Column 0 starts 2 pixels in and is 10 wide; the separator is the pixel after it.
    EXPECT_TRUE(columnHas(row, 13, kShadow));
    EXPECT_FALSE(columnHas(row, 12, kShadow));
    // Pixel 100 lies in the second column, so the bottom line is not limited to the first.
    EXPECT_EQ(row.pixelColor(100, row.height() - 1), kShadow);
    EXPECT_EQ(row.pixelColor(5, 1), kWindow);
}

TEST_F(MultiColumnComboBoxTest, AColumnOfWidthZeroIsNotDrawnAndTakesNoSeparator) {
    format({0, 150});
    combo.AddRow({"HIDDEN", ""});
    const QImage row = drawItem(0);
    // One column is visible here and the image goes on beyond it, so the last column has no
    // separator after it either.
    EXPECT_FALSE(anywhereAboveBottom(row, kShadow));
    // Nothing of the hidden column's text shows: the row is plain window colour.
    for (int x = 0; x < row.width(); ++x) {
        ASSERT_EQ(row.pixelColor(x, row.height() / 2), kWindow) << x;
    }
}

TEST_F(MultiColumnComboBoxTest, AHighlightedRowHasNoSeparators) {
    format({10, 150});
    combo.AddRow({"", ""});
    const QImage row = drawItem(0, true);
    // Pixel 40 lies in the empty second column, so this is the row's background and not text.
    EXPECT_EQ(row.pixelColor(40, row.height() / 2), kHighlight);
    EXPECT_FALSE(columnHas(row, 13, kShadow));
}

TEST_F(MultiColumnComboBoxTest, ADisabledComboDrawsItsItemsOnTheButtonFace) {
    format({10, 150});
    combo.AddRow({"", ""});
    combo.setEnabled(false);
    // drawItem passes the enabled state even here, so the option's state alone cannot tell the
    // delegate that the combo is disabled. Being disabled also wins over being selected, as the
    // next line shows.
    EXPECT_EQ(drawItem(0).pixelColor(40, combo.ItemHeight() / 2), kButtonFace);
    EXPECT_EQ(drawItem(0, true).pixelColor(40, combo.ItemHeight() / 2), kButtonFace);
}

// Closed, a drop-down list shows the chosen row's code and words; a hidden column and an empty
// text add nothing, and no row shows nothing.
TEST_F(MultiColumnComboBoxTest, AClosedListShowsTheChosenCodeAndItsWords) {
    // The third column has width 0, so its text must not turn up in the closed box.
    format({40, 220, 0});
    combo.AddRow({"", "", ""});
    combo.AddRow({"7", " Emergency", "hidden"});
    // The blank before the word is trimmed; otherwise there would be two spaces after the hyphen.
    EXPECT_EQ(combo.ClosedText(1), "7 - Emergency");
    // A row of empty texts gives no lone hyphen.
    EXPECT_EQ(combo.ClosedText(0), "");
    EXPECT_EQ(combo.ClosedText(-1), "");
    EXPECT_GT(combo.minimumSizeHint().width(), combo.fontMetrics().horizontalAdvance(QStringLiteral("7 - Emergency")))
        << "the box is as wide as what it shows closed";
}

TEST_F(MultiColumnComboBoxTest, WrongCountsAreRefused) {
    EXPECT_THROW(combo.AddRow({"A", "a"}), std::invalid_argument);   // not formatted yet
    // With two columns the valid numbers are 0 and 1, so 2 is refused as the item column and, on
    // the next line, -1 as the shown column.
    EXPECT_THROW(combo.FormatList(2, 2, 0), std::invalid_argument);
    EXPECT_THROW(combo.FormatList(2, 0, -1), std::invalid_argument);
    format({10, 150});
    EXPECT_THROW(combo.SetColumnWidths({10}), std::invalid_argument);
    EXPECT_THROW(combo.AddRow({"A"}), std::invalid_argument);
    EXPECT_THROW(combo.AddRow({"A", "a", "extra"}), std::invalid_argument);
    // The refusal comes before anything is inserted, so no half-filled row is left.
    EXPECT_EQ(combo.count(), 0);
}

TEST(MultiColumnComboBoxEdit, ShowsTheShownColumnAndHandsBackTheItemColumn) {
    CMultiColumnComboBox combo;
    combo.setEditable(true);
    // Column 0 is the item column, which the owner reads and writes; column 1 is what the edit
    // shows.
    combo.FormatList(2, 0, 1);
    combo.SetColumnWidths({35, 200});
    combo.AddRow({"CO45", "Charges exceed fee schedule"});
    combo.AddRow({"PR1", "Deductible"});
    auto* edit = qobject_cast<CMultiColumnEdit*>(combo.lineEdit());
    ASSERT_NE(edit, nullptr);

    combo.setCurrentIndex(1);
    EXPECT_EQ(edit->text(), QString("Deductible"));
    EXPECT_EQ(combo.GetWindowText(), QString("PR1"));

    // The owner hands over the item text, and the edit turns it into the words of that row;
    // reading it back goes the other way.
    combo.SetWindowText("CO45");
    EXPECT_EQ(edit->text(), QString("Charges exceed fee schedule"));
    EXPECT_EQ(combo.GetWindowText(), QString("CO45"));

    // Texts of no row pass unchanged, and matching is exact.
    combo.SetWindowText("co45");
    EXPECT_EQ(edit->text(), QString("co45"));
    EXPECT_EQ(combo.GetWindowText(), QString("co45"));
}

TEST(MultiColumnComboBoxEdit, WithTheItemColumnShownTheTextIsTheItemString) {
    CMultiColumnComboBox combo;
    combo.setEditable(true);
    combo.FormatList(2, 0, 0);
    combo.SetColumnWidths({35, 200});
    combo.AddRow({"CO45", "Charges exceed fee schedule"});
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.lineEdit()->text(), QString("CO45"));
    // With one column in both roles nothing is translated, and the edit and the owner see the same
    // text.
    EXPECT_EQ(combo.GetWindowText(), QString("CO45"));
}

TEST(MultiColumnComboBoxEdit, TypingUnchoosesTheItemAndEnterAddsNothing) {
    QWidget window;
    // The window owns the combo and deletes it, so it is made with new and not freed here.
    auto* combo = new CMultiColumnComboBox(&window);
    combo->setEditable(true);
    combo->FormatList(2, 0, 0);
    combo->SetColumnWidths({35, 200});
    combo->AddRow({"CO45", "Charges exceed fee schedule"});
    combo->AddRow({"PR1", "Deductible"});
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus and key presses need an active window, so the test stops here if it does not become
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo->setCurrentIndex(0);
    combo->setFocus();
    // With the whole text selected, the typed letters replace CO45 instead of joining it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "PR");
    // No inline completion either: the text is what was typed.
    EXPECT_EQ(combo->GetWindowText(), QString("PR"));
    // PR is the beginning of PR1, yet no row is taken for it; if the old row stayed current, the
    // owner could read a choice that the text no longer shows.
    EXPECT_EQ(combo->currentIndex(), -1);
    QTest::keyClick(combo, Qt::Key_Return);
    // By default an editable QComboBox adds the typed text as a new item on Return, which would
    // make this 3.
    EXPECT_EQ(combo->count(), 2);
}

// Without an edit part there is nowhere to keep a free text, so setting the text means choosing a
// row.
TEST(MultiColumnComboBoxDropList, WindowTextChoosesTheItemWithThatText) {
    CMultiColumnComboBox combo;
    combo.FormatList(2, 0, 0);
    combo.SetColumnWidths({35, 200});
    combo.AddRow({"11", "Office"});
    combo.AddRow({"21", "Inpatient hospital"});
    combo.SetWindowText("21");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.GetWindowText(), QString("21"));
    combo.SetWindowText("99");
    // An unknown text clears the choice instead of leaving row 1 chosen under a text that was not
    // found.
    EXPECT_EQ(combo.currentIndex(), -1);
}

}  // namespace
