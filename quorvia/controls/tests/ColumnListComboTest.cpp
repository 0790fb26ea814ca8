// The column list combo: column widths measured from the texts it holds, the dropped width,
// and rows that must match the columns of the first one.
#include "quorvia/controls/ColumnListCombo.h"

#include <QAbstractItemView>
#include <QStyle>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks a combo whose rows are lists of texts, one text per column, with each test starting on a
// fresh, empty combo. The helpers measure with the combo's own font and style, so the expected
// pixel widths don't depend on the platform's fonts. The first row fixes how many texts later rows
// need, and wider texts in later rows move the column ends.
class ColumnListComboTest : public ::testing::Test {
protected:
    int textWidth(const QString& text) const { return combo.fontMetrics().horizontalAdvance(text); }
    int scrollBar() const { return combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo); }

    CColumnListCombo combo;
};

TEST_F(ColumnListComboTest, TwoTextsMakeTwoColumnsAsWideAsTheirWidestTexts) {
    combo.setFixedWidth(40);
    EXPECT_EQ(combo.AddRow({"WWWW", "Group health plan"}), 0);
    EXPECT_EQ(combo.AddRow({"A", "B"}), 1);

    // A column is its widest text plus 5 pixels, and ColumnEnds holds running sums, not widths.
    // Widest texts of 40 and 100 pixels give the ends 45 and 150, and with a 16 pixel scroll bar a
    // dropped width of 170.
    const int code = std::max(textWidth("A"), textWidth("WWWW")) + 5;
    const int description = std::max(textWidth("Group health plan"), textWidth("B")) + 5;
    ASSERT_EQ(combo.ColumnEnds().size(), 2);
    EXPECT_EQ(combo.ColumnEnds()[0], code);
    EXPECT_EQ(combo.ColumnEnds()[1], code + description);
    // Wide enough for both columns and a scroll bar.
    EXPECT_EQ(combo.GetDroppedWidth(), code + description + scrollBar() + 4);
    EXPECT_EQ(combo.GetItemText(1), QString("A"));
}

TEST_F(ColumnListComboTest, AWiderCodeLaterPushesTheDescriptionColumnRight) {
    combo.AddRow({"1", "Medicare"});
    // The second column's width is the distance between the two ends. "X" is narrower than
    // "Medicare", so this width must stay the same while the first column grows.
    const int description = combo.ColumnEnds()[1] - combo.ColumnEnds()[0];
    combo.AddRow({"12345678", "X"});
    EXPECT_EQ(combo.ColumnEnds()[0], textWidth("12345678") + 5);
    EXPECT_EQ(combo.ColumnEnds()[1], combo.ColumnEnds()[0] + description);
}

TEST_F(ColumnListComboTest, AnEmptyRowAddsNothing) {
    EXPECT_EQ(combo.AddRow({}), -1);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(combo.ColumnEnds().isEmpty());
}

TEST_F(ColumnListComboTest, ARowWithAnotherNumberOfTextsIsRefused) {
    combo.AddRow({"MB", "Medicare Part B"});
    EXPECT_THROW(combo.AddRow({"MC", "Medicaid", "extra"}), std::invalid_argument);
    EXPECT_THROW(combo.AddRow({"MC"}), std::invalid_argument);
    EXPECT_EQ(combo.count(), 1);
}

TEST_F(ColumnListComboTest, AddingRowsChoosesNone) {
    // A plain QComboBox makes the first item put into an empty box current, so the index stays -1
    // only if the control sees to it.
    combo.AddRow({"MB", "Medicare Part B"});
    combo.AddRow({"MC", "Medicaid"});
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(ColumnListComboTest, ItemTextOfAnIndexWithoutItemIsEmpty) {
    combo.AddRow({"MB", "Medicare Part B"});
    EXPECT_EQ(combo.GetItemText(-1), QString());
    EXPECT_EQ(combo.GetItemText(1), QString());
}

TEST_F(ColumnListComboTest, ResetContentKeepsTheColumnsAndSetColumnCountStartsAfresh) {
    combo.AddRow({"MB", "Medicare Part B"});
    const QList<int> ends = combo.ColumnEnds();
    combo.ResetContent();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.ColumnEnds(), ends);

    combo.AddRow({"MB", "Medicare Part B"});
    // Setting the count drops the rows and zeroes the ends, so three texts are accepted where two
    // were required before.
    combo.SetColumnCount(3);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.ColumnEnds(), QList<int>({0, 0, 0}));
    EXPECT_EQ(combo.AddRow({"1", "2", "3"}), 0);
}

TEST_F(ColumnListComboTest, TheDroppedListShowsTheArrowCursor) {
    combo.AddRow({"MB", "Medicare Part B"});
    combo.show();
    combo.showPopup();
    EXPECT_EQ(combo.view()->viewport()->cursor().shape(), Qt::ArrowCursor);
    combo.hidePopup();
}

}  // namespace
