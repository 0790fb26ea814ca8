// The text grid combo: one list item per row of its 5 by 300 table, an empty first row, and
// cells outside the table refused.
#include "quorvia/controls/TextGridComboBox.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TextGridComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override { combo.FormatList(2); }
    void addRow(int row, const QString& code, const QString& description) {
        combo.AddItem(code, 0, row);
        combo.AddItem(description, 1, row);
    }

    CTextGridComboBox combo;
};

TEST_F(TextGridComboBoxTest, TheSecondColumnOfARowAddsNoSecondItem) {
    addRow(0, "01", "Hospital");
    addRow(1, "02", "Clinic");
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QString("02"));
    EXPECT_EQ(combo.CellText(1, 1), QString("Clinic"));
    // Filling adds items without choosing one.
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(TextGridComboBoxTest, AnEmptyFirstRowIsAnEmptyFirstItemWhoseChoiceIsAnEmptyCode) {
    addRow(0, "", "");
    addRow(1, "0100", "All inclusive rate");
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QString());
    combo.SetCurSel(1);
    combo.SetCurSel(0);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QString());
}

TEST_F(TextGridComboBoxTest, EveryCodeColumnIsWiderThanItsWidestText) {
    addRow(0, "1", "Short");
    addRow(1, "WWWWWW", "A much longer description");
    const QFontMetrics metrics = combo.fontMetrics();
    EXPECT_GT(combo.ColumnWidth(0), metrics.horizontalAdvance("WWWWWW"));
    EXPECT_GT(combo.ColumnWidth(1), metrics.horizontalAdvance("A much longer description"));
}

TEST_F(TextGridComboBoxTest, CellsOutsideTheTableAreRefused) {
    EXPECT_THROW(combo.AddItem("x", 5, 0), std::out_of_range);
    EXPECT_THROW(combo.AddItem("x", 0, 300), std::out_of_range);
    EXPECT_THROW(combo.AddItem("x", -1, 0), std::out_of_range);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_NO_THROW(combo.AddItem("last", 4, 299));
}

TEST_F(TextGridComboBoxTest, ColumnCountsOutsideOneToFiveAreRefused) {
    EXPECT_THROW(combo.FormatList(0), std::invalid_argument);
    EXPECT_THROW(combo.FormatList(6), std::invalid_argument);
    EXPECT_EQ(combo.ColumnCount(), 2);
}

TEST_F(TextGridComboBoxTest, FormatListStartsTheRowsAgain) {
    addRow(0, "01", "Hospital");
    combo.clear();
    combo.FormatList(2);
    // Row 0 again after a refill is a new item, not a second column of the old last row.
    addRow(0, "21", "Inpatient");
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.CellText(1, 0), QString("Inpatient"));
}

}  // namespace
