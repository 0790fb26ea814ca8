// The grid as the screens use it: rows and columns counted over the whole grid with the fixed
// header row and column, cell texts and formats, colours, subtotals, finding rows, the current
// cell under mouse and keys, and the cell editor.
#include "quorvia/controls/VSFlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A payment grid: header row 0, fixed column 0, columns Type, Amount, Date.
class VSFlexGridTest : public ::testing::Test {
protected:
    // Builds the grid the tests count on: header row 0 and payment rows 1 to 3. Rows and columns
    // come first, because the fixed counts and the header texts need cells to refer to. The window
    // is the parent of both widgets and deletes them.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        grid = new CVSFlexGrid(&window);
        next = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(next);
        grid->ClearStructure();
        grid->SetRows(1);
        grid->SetCols(4);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SetTextMatrix(0, 1, "Type");
        grid->SetTextMatrix(0, 2, "Amount");
        grid->SetTextMatrix(0, 3, "Date");
        // The leading tab leaves the fixed column 0 empty, so the first text lands in column 1.
        grid->AddItem("\tInsurance Pmt\t125.5\t2005-03-07");
        grid->AddItem("\tPatient Pmt\t20\t3/8/05");
        grid->AddItem("\tContract Adj\t-4.25\t");
    }
    // Focus, key and mouse tests need an active window, so this waits for it. A failed ASSERT
    // returns from this helper only, not from the test that called it.
    void show() {
        window.resize(500, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Turns whole-grid numbers into the model's, which leave out the fixed row and column: cell
    // (3, 2) is model index (2, 1). This holds while the grid has one fixed row and one fixed
    // column.
    QPoint cellCentre(long row, long col) const {
        const QModelIndex index = grid->model()->index(static_cast<int>(row - 1), static_cast<int>(col - 1));
        return grid->visualRect(index).center();
    }
    QString shown(long row, long col) const { return grid->GetCell(CVSFlexGrid::kCellTextDisplay, row, col).toString(); }

    QWidget window;
    CVSFlexGrid* grid;
    QLineEdit* next;
};

TEST_F(VSFlexGridTest, RowsAndColumnsCountTheFixedOnesAndTheHeaderRowIsTheViewsHeader) {
    EXPECT_EQ(grid->GetRows(), 4);
    EXPECT_EQ(grid->GetCols(), 4);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->GetTextMatrix(1, 1), QString("Insurance Pmt"));
    // Header section 1 is grid column 2, because the sections start after the fixed column.
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Amount"));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QString("Insurance Pmt"));
}

TEST_F(VSFlexGridTest, HeadingsShowOverAGridWithoutAHeaderRowWhoseRowsStayCountedFromZero) {
    // With no fixed row the former header becomes ordinary row 0, and with no fixed column the
    // model's columns match the grid's. That is why four headings are given below and section 2 is
    // column 2.
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    show();
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    grid->SetColHeadings({"Kind", "Type", "Amount", "Date"});
    EXPECT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Amount"));
    EXPECT_EQ(grid->GetTextMatrix(0, 1), QString("Type")) << "the former header row is row 0";
    grid->SetFixedRows(1);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Amount")) << "a header row's own text";
    // Heading and header row both said Amount until now. A different text shows that the view
    // takes it from row 0.
    grid->SetTextMatrix(0, 2, "Paid");
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Paid"));
}

TEST_F(VSFlexGridTest, AddItemInsertsBeforeARowAndRemoveItemTakesOneOut) {
    // The new row takes number 1 and pushes the old row 1 down to 2. It has no text for column 3.
    grid->AddItem("\tSec Ins Pmt\t5", 1);
    EXPECT_EQ(grid->GetRows(), 5);
    EXPECT_EQ(grid->GetTextMatrix(1, 1), QString("Sec Ins Pmt"));
    EXPECT_EQ(grid->GetTextMatrix(2, 1), QString("Insurance Pmt"));
    // Texts beyond the last column are dropped, missing ones stay empty.
    EXPECT_EQ(grid->GetTextMatrix(1, 3), QString());

    // Row 2 is the insurance payment after the insertion above, so the patient payment moves up
    // into its place.
    grid->RemoveItem(2);
    EXPECT_EQ(grid->GetTextMatrix(2, 1), QString("Patient Pmt"));
    // Without a number the last row goes, here the contract adjustment. The header and two payment
    // rows remain.
    grid->RemoveItem();
    EXPECT_EQ(grid->GetRows(), 3);
    EXPECT_EQ(grid->GetTextMatrix(2, 1), QString("Patient Pmt"));
}

TEST_F(VSFlexGridTest, CellsOutsideTheGridAndFixedRowChangesAreRefused) {
    EXPECT_THROW(grid->GetTextMatrix(4, 1), std::out_of_range);
    EXPECT_THROW(grid->SetTextMatrix(1, 4, "x"), std::out_of_range);
    // Row 0 is the fixed header, which can neither be removed nor have a row inserted before it.
    EXPECT_THROW(grid->RemoveItem(0), std::out_of_range);
    EXPECT_THROW(grid->AddItem("x", 0), std::out_of_range);
    EXPECT_THROW(grid->AddItem("x", 5), std::out_of_range);
    // The header row counts as a row, so the grid cannot shrink to none while it is fixed.
    EXPECT_THROW(grid->SetRows(0), std::invalid_argument);
    EXPECT_THROW(grid->SetFixedRows(2), std::invalid_argument);
    EXPECT_THROW(grid->SetColAlignment(1, 3), std::invalid_argument);
    EXPECT_THROW(grid->SetEditable(3), std::invalid_argument);
    // The refused calls must leave the grid as it was.
    EXPECT_EQ(grid->GetRows(), 4);
}

TEST_F(VSFlexGridTest, SetRowsKeepsTheFirstRowsAndAddsEmptyOnes) {
    grid->SetRowStatus(1, 2);
    // The count includes the header, so 2 keeps the header and one payment row.
    grid->SetRows(2);
    EXPECT_EQ(grid->GetTextMatrix(1, 1), QString("Insurance Pmt"));
    EXPECT_EQ(grid->GetRowStatus(1), 2);
    grid->SetRows(3);
    // Row 2 held the patient payment before the grid was cut. Growing again gives a fresh row with
    // neither the old text nor a status.
    EXPECT_EQ(grid->GetTextMatrix(2, 1), QString());
    EXPECT_EQ(grid->GetRowStatus(2), 0);
}

struct FormatCase {
    const char* format;
    const char* stored;
    const char* shown;
};

// Makes a failing case name its format and its stored text.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format << " of " << c.stored; }

class VSFlexGridFormats : public VSFlexGridTest, public ::testing::WithParamInterface<FormatCase> {};

// The format changes what is shown, not what is stored: GetTextMatrix must still return the text
// exactly as it was set.
TEST_P(VSFlexGridFormats, ShowNumbersInTheColumnFormatAndKeepTheStoredText) {
    grid->SetColFormat(2, GetParam().format);
    grid->SetTextMatrix(1, 2, GetParam().stored);
    EXPECT_EQ(shown(1, 2).toStdString(), GetParam().shown);
    EXPECT_EQ(grid->GetTextMatrix(1, 2).toStdString(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, VSFlexGridFormats,
    ::testing::Values(FormatCase{"#,###.##", "1234.5", "1,234.5"}, FormatCase{"#,###.##", "1234567", "1,234,567"},
                      FormatCase{"#,###.##", "0.005", "0.01"}, FormatCase{"#,###.##", "-0.004", "0"},
                      FormatCase{"$#,##0.##", "1234.5", "$1,234.5"}, FormatCase{"#,##0.00", "-12", "-12.00"},
                      FormatCase{"####.##", "1234.567", "1234.57"}, FormatCase{"Currency", "1234.5", "$1,234.50"},
                      FormatCase{"Currency", "(12.50)", "($12.50)"}, FormatCase{"#,###.##", "N/A", "N/A"},
                      FormatCase{"", "1234.5", "1234.5"}));

TEST_F(VSFlexGridTest, DateColumnsShowTheShortDate) {
    grid->SetColDataType(3, 7);
    grid->SetColFormat(3, "Short Date");
    // The stored texts differ in form, 2005-03-07 and 3/8/05, yet both show as month, day and
    // four-digit year. An empty cell stays empty instead of showing some default date.
    EXPECT_EQ(shown(1, 3), QString("3/7/2005"));
    EXPECT_EQ(shown(2, 3), QString("3/8/2005"));
    EXPECT_EQ(shown(3, 3), QString());
}

TEST_F(VSFlexGridTest, CellValueIsTheNumberOfTheText) {
    EXPECT_DOUBLE_EQ(grid->GetCell(CVSFlexGrid::kCellValue, 1, 2).toDouble(), 125.5);
    // A text without a number counts as 0 rather than failing.
    EXPECT_DOUBLE_EQ(grid->GetCell(CVSFlexGrid::kCellValue, 1, 1).toDouble(), 0.0);
}

TEST_F(VSFlexGridTest, BackColourSixtyFiveThousandFiveHundredThirtyFiveIsYellowAndZeroTheDefault) {
    // Colours have red in the lowest byte: 65535 is 0x00FFFF, so red and green are 255 and blue is
    // 0, which is yellow. The range covers columns 1 and 2 of row 2.
    grid->SetCell(CVSFlexGrid::kCellBackColor, 2, 1, 2, 2, 65535);
    const QModelIndex cell = grid->model()->index(1, 1);
    EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(grid->GetCell(CVSFlexGrid::kCellBackColor, 2, 1).toLongLong(), 65535);
    EXPECT_FALSE(grid->model()->index(2, 1).data(Qt::BackgroundRole).isValid());

    // Without an end row and column the call reaches the one cell (2, 2), the same as model index
    // (1, 1). The colour 0 takes the setting away, so the model returns no background at all
    // rather than black.
    grid->SetCell(CVSFlexGrid::kCellBackColor, 2, 2, std::nullopt, std::nullopt, 0);
    EXPECT_FALSE(cell.data(Qt::BackgroundRole).isValid());
    // The displayed text follows from the stored text and the format, and cannot be set itself.
    EXPECT_THROW(grid->SetCell(CVSFlexGrid::kCellTextDisplay, 1, 1, 1, 1, "x"), std::invalid_argument);
}

TEST_F(VSFlexGridTest, FindRowMatchesWholeOrLeadingTextWithOrWithoutCase) {
    // The arguments are the text, the first row to look at, the column, whether case counts and
    // whether the whole text must match. Case and whole text count unless the call says otherwise.
    EXPECT_EQ(grid->FindRow("Patient Pmt", std::nullopt, 1), 2);
    EXPECT_EQ(grid->FindRow("patient pmt", std::nullopt, 1), -1);
    EXPECT_EQ(grid->FindRow("patient pmt", 0, 1, false), 2);
    EXPECT_EQ(grid->FindRow("Contract", 1, 1, true, false), 3);
    // The text is in row 1, before the starting row, and the search does not go round to it.
    EXPECT_EQ(grid->FindRow("Insurance Pmt", 2, 1), -1);
    // A search from row 0 includes the header row.
    EXPECT_EQ(grid->FindRow("Type", 0, 1), 0);
    EXPECT_THROW(grid->FindRow("x", 0, 9), std::out_of_range);
}

TEST_F(VSFlexGridTest, SubtotalsSumEachGroupAndTheGrandTotalSkipsHiddenRows) {
    grid->AddItem("\tPatient Pmt\t$1,000.00", 3);
    grid->AddItem("\tDeleted\t999");
    // The row with 999 is hidden, so it must get no total of its own and must not enter the grand
    // total.
    grid->SetRowHidden(5, true);
    // Sums column 2 for each run of equal texts in column 1. The six rows become nine: the totals
    // stand in rows 2, 5 and 7, and the hidden row moves to 8.
    grid->Subtotal(2, 1, 2, "Currency", QColor(60, 60, 60), Qt::white, true);
    // Each group (consecutive rows with the same type) gets its total right below it.
    ASSERT_EQ(grid->GetRows(), 6 + 3);
    EXPECT_EQ(grid->GetTextMatrix(2, 1), QString("Total Insurance Pmt"));
    EXPECT_EQ(grid->GetTextMatrix(2, 2), QString("$125.50"));
    EXPECT_EQ(grid->GetTextMatrix(5, 1), QString("Total Patient Pmt"));
    // The patient payments are 20 and $1,000.00, so the dollar sign and the comma are read as part
    // of the number.
    EXPECT_EQ(grid->GetTextMatrix(5, 2), QString("$1,020.00"));
    EXPECT_EQ(grid->GetTextMatrix(7, 2), QString("($4.25)"));
    EXPECT_TRUE(grid->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());

    // Group column -1 asks for one total over everything: 125.50 + 1,020.00 - 4.25 = 1,141.25.
    // Neither the group totals nor the hidden 999 are counted in.
    grid->Subtotal(2, -1, 2, "Currency");
    EXPECT_EQ(grid->GetTextMatrix(grid->GetRows() - 1, 1), QString("Grand Total"));
    EXPECT_EQ(grid->GetTextMatrix(grid->GetRows() - 1, 2), QString("$1,141.25"));

    // This call takes out the total rows, group and grand alike, and brings the grid back to its
    // six rows.
    grid->Subtotal(1);
    EXPECT_EQ(grid->GetRows(), 6);
    EXPECT_EQ(grid->GetTextMatrix(2, 1), QString("Patient Pmt"));
}

TEST_F(VSFlexGridTest, ClearStructureKeepsTextsButDropsSettings) {
    grid->SetColFormat(2, "Currency");
    grid->SetRowHidden(2, true);
    grid->SetCell(CVSFlexGrid::kCellBackColor, 1, 1, 1, 1, 255);
    grid->ClearStructure();
    // With the Currency format gone, the stored text shows as it is.
    EXPECT_EQ(shown(1, 2), QString("125.5"));
    EXPECT_FALSE(grid->GetRowHidden(2));
    EXPECT_EQ(grid->GetCell(CVSFlexGrid::kCellBackColor, 1, 1).toLongLong(), 0);
    EXPECT_EQ(grid->GetTextMatrix(1, 1), QString("Insurance Pmt"));

    // ClearCells is the counterpart: it empties the texts, those of the header row included.
    grid->ClearCells();
    EXPECT_EQ(grid->GetTextMatrix(1, 1), QString());
    EXPECT_EQ(grid->GetTextMatrix(0, 1), QString());
}

TEST_F(VSFlexGridTest, HiddenRowsAndColumnsAreHiddenInTheView) {
    grid->SetRowHidden(2, true);
    grid->SetColHidden(3, true);
    EXPECT_TRUE(grid->GetRowHidden(2));
    // The view leaves out the header row and the fixed column, so its numbers are one lower than
    // the grid's.
    EXPECT_TRUE(grid->isRowHidden(1));
    EXPECT_TRUE(grid->isColumnHidden(2));
    // Column 0 is the fixed column, which the view draws as its vertical header.
    grid->SetColHidden(0, true);
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
}

TEST_F(VSFlexGridTest, ColumnWidthsAreInTwips) {
    grid->SetColWidth(1, 1440);
    // There are 1440 twips to an inch, so this width is exactly the number of pixels per inch.
    EXPECT_EQ(grid->columnWidth(0), grid->logicalDpiX());
    grid->SetColWidth(0, 720);
    // Half an inch, rounded up at an odd resolution: 96 pixels per inch give 48.
    EXPECT_EQ(grid->verticalHeader()->width(), (grid->logicalDpiX() + 1) / 2);
}

TEST_F(VSFlexGridTest, AutoSizeFitsTheWidestTextPlusTheExtraSpace) {
    grid->SetTextMatrix(1, 1, "A considerably longer payment type");
    grid->AutoSize(1, 1, false, 300);
    const int needed = grid->fontMetrics().horizontalAdvance("A considerably longer payment type");
    // The extra 300 twips are 20 pixels at 96 per inch. The column may be wider than this sum, but
    // not narrower.
    EXPECT_GE(grid->columnWidth(0), needed + 300 * grid->logicalDpiX() / 1440);
}

TEST_F(VSFlexGridTest, CurrentCellFollowsSetRowAndSetCol) {
    grid->SetRow(2);
    grid->SetCol(2);
    // GetText and SetText work on the current cell, which the two calls above moved to the patient
    // payment's amount.
    EXPECT_EQ(grid->GetText(), QString("20"));
    grid->SetText("25");
    EXPECT_EQ(grid->GetTextMatrix(2, 2), QString("25"));
    // The view's own current index must follow, as model index (1, 1) for cell (2, 2).
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    EXPECT_THROW(grid->SetRow(9), std::out_of_range);
}

TEST_F(VSFlexGridTest, AClickMakesTheCellCurrentAndIsTheCellUnderTheMouse) {
    show();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(3, 2));
    EXPECT_EQ(grid->GetRow(), 3);
    EXPECT_EQ(grid->GetCol(), 2);
    EXPECT_EQ(grid->GetMouseRow(), 3);
    EXPECT_EQ(grid->GetMouseCol(), 2);
    // A point five pixels inside the first header section, which belongs to grid column 1. The
    // mouse over the header has to report row 0.
    const QPoint header(grid->horizontalHeader()->sectionViewportPosition(0) + 5, 5);
    QTest::mouseMove(grid->horizontalHeader()->viewport(), header);
    EXPECT_EQ(grid->GetMouseRow(), 0);
    EXPECT_EQ(grid->GetMouseCol(), 1);
}

TEST_F(VSFlexGridTest, TopRowScrollsTheRowsBelowTheHeader) {
    // Sixty more rows cannot fit into the window's 300 pixels, so there is something to scroll.
    for (int i = 0; i < 60; ++i) grid->AddItem("\tLine " + QString::number(i));
    show();
    EXPECT_EQ(grid->GetTopRow(), 1);
    grid->SetTopRow(30);
    EXPECT_EQ(grid->GetTopRow(), 30);
    // Row 2 lies above the visible part, so the grid scrolls back just far enough to make it the
    // top row.
    grid->ShowCell(2, 1);
    EXPECT_EQ(grid->GetTopRow(), 2);
}

TEST_F(VSFlexGridTest, SelectedRowsAreCounted) {
    EXPECT_EQ(grid->GetLongOptionA7(), 0);
    // Rows 1 to 2 and columns 1 to 3 are six cells but count as two rows. The first corner becomes
    // the current cell.
    grid->Select(1, 1, 2, 3);
    EXPECT_EQ(grid->GetLongOptionA7(), 2);
    EXPECT_EQ(grid->GetRow(), 1);
    grid->selectionModel()->clearSelection();
    EXPECT_EQ(grid->GetLongOptionA7(), 0);
}

TEST_F(VSFlexGridTest, TheCellEditorTakesAtMostTheSetLengthAndWritesTheCell) {
    show();
    grid->SetEditable(2);
    grid->SetLongOption74(3);
    grid->Select(1, 1);
    grid->setFocus();
    // The editor does not exist until editing starts, so it has to be fetched after StartCellEdit.
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    grid->StartCellEdit();
    QLineEdit* editor = grid->GetEditWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 3);
    // Selecting the old text makes the typed letters replace it. Otherwise the length limit of 3
    // would leave no room for them.
    editor->selectAll();
    QTest::keyClicks(editor, "ABCD");
    // The fourth letter does not get in, and the text can be read while the editor is still open.
    EXPECT_EQ(grid->GetTextOption5B(), QString("ABC"));
    grid->SetTextOption5B("XY");
    EXPECT_EQ(editor->text(), QString("XY"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the editor is committed and closed from the event loop
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    EXPECT_EQ(grid->GetTextMatrix(1, 1), QString("XY"));
}

TEST_F(VSFlexGridTest, ADoubleClickEditsOnlyWhenTheMouseMayEdit) {
    show();
    // The same double click is tried under both settings: 0 opens no editor, 2 does.
    grid->SetEditable(0);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 1));
    EXPECT_EQ(grid->GetEditWindow(), nullptr);
    grid->SetEditable(2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 1));
    EXPECT_NE(grid->GetEditWindow(), nullptr);
}

TEST_F(VSFlexGridTest, LosingTheFocusSetsSetting45ToZero) {
    show();
    grid->SetLongOption2D(1);
    grid->setFocus();
    next->setFocus();
    // SetLongOption2D and GetOption(45) reach the same setting, since 0x2D is 45. Moving the focus
    // to the line edit clears it.
    EXPECT_EQ(grid->GetOption(45).toLongLong(), 0);
}

TEST_F(VSFlexGridTest, TheRowHeightSettingIsInTwips) {
    grid->SetLongOption27(280);
    // Adding 720, half of 1440, rounds to the nearest pixel: 280 twips at 96 per inch give 19.
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), (280 * grid->logicalDpiY() + 720) / 1440);
}

TEST(VSFlexGridWithoutFixedColumn, HasNoRowHeaderAndCountsColumnsFromTheFirstCell) {
    CVSFlexGrid grid;
    grid.SetCols(3);
    grid.SetFixedCols(0);
    grid.AddItem("a\tb\tc");
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
    EXPECT_EQ(grid.model()->columnCount(), 3);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QString("a"));
    // The header row turns into data row 0. It holds no texts, so the added row is now model row
    // 1.
    grid.SetFixedRows(0);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.model()->index(0, 2).data().toString(), QString());
    EXPECT_EQ(grid.model()->index(1, 2).data().toString(), QString("c"));
}

}  // namespace
