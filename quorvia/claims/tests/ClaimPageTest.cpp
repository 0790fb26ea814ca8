// The claim page offscreen: its controls by id, the calendars and grid cells driven by real mouse
// and key events, the save and load through the window, and the edit states on its controls.
#include "ClaimWindowTest.h"

#include "brixcal/BrixCalendarCtrl.h"
#include "platform/db/SchemaEditor.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/ControlId.h"
#include "platform/uitesting/WindowAudit.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/controls/BrixCalendar.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/x837/GuideCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <iterator>

namespace {

using namespace claims;

// Exercises the claim page through the same paths a clerk uses: mouse clicks on calendar days,
// keys typed into grid cells and fields, and the save and load of a claim. A test calls open()
// first, which builds and shows the page and loads a new or stored claim for patient 9; the
// helpers then find controls by id, click dates and type cells. Results are read from three places
// that have to agree: the widgets, the page's claim entry and the database. The denial line tests
// build on the same fixture and run over a table of cases.
class ClaimPageTest : public claimswindowtest::ClaimWindowTest {
protected:
    // The page is destroyed before the base fixture takes down what the page was built on.
    void TearDown() override {
        page.reset();
        ClaimWindowTest::TearDown();
    }
    // The default procedure 99213 and one day are what new claims start from; the set-up test
    // finds the code in the default-values row.
    void addPatient() override {
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", )"
                   R"("PrimaryPayerFKey", "DefaultProcedure", "DefaultfDays") VALUES (9, 'Doe', 'Jo', 0, 0, '99213', 1))");
    }
    // Minus one asks for a new claim, and the last argument of LoadClaim is true just in that
    // case. The page must be shown and exposed before the tests send it mouse and key events. A
    // failed ASSERT here leaves this helper, not the calling test.
    void open(long claimId = -1) {
        page = std::make_unique<CClaimPage>(db);
        page->resize(1200, 900);
        page->OnInitDialog();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        ASSERT_TRUE(page->LoadClaim(9, claimId, claimId == -1));
    }
    template <class T = QWidget>
    T* control(int id) {
        // The lookup needs both the id and the widget type to match; a miss is reported with its
        // id and comes back as null.
        T* found = qv::ui::findControl<T>(page.get(), id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    void clickDate(int calendarId, const QString& date, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        CBrixCalendar* calendar = page->Calendar(calendarId);
        // repaint() paints at once instead of waiting for the event loop, so the cells read below
        // belong to the year and month just set.
        calendar->Control()->repaint();
        for (int i = 0; i < CBrixCalendarCtrl::kCellCount; ++i) {
            const CalendarCell& cell = calendar->Control()->Cell(i);
            // Matches on the date text and skips cells that are not valid, so a date outside the
            // shown month ends in the failure below rather than in a click on the wrong day.
            if (cell.valid && cell.dateText == date) {
                // Clicks the middle of the cell, away from borders shared with its neighbours.
                QTest::mouseClick(calendar->Control(), Qt::LeftButton, keys,
                                  QPoint((cell.rect.left + cell.rect.right) / 2, (cell.rect.top + cell.rect.bottom) / 2));
                return;
            }
        }
        ADD_FAILURE() << "no day " << date.toStdString() << " on calendar " << calendarId;
    }
    // Types into a cell of the line grid as a user does: select it, type, Enter.
    void typeCell(long row, long col, const QString& text) {
        CVSFlexGrid* grid = page->LineGrid();
        grid->Select(row, col);
        grid->setFocus();
        // F2 opens the editor on the current cell, so Select has to come before it.
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* editor = grid->GetEditWindow();
        ASSERT_NE(editor, nullptr) << "no editor on " << row << "," << col;
        // With the old text selected, the first key replaces it; otherwise the typed text would be
        // added to what the cell holds.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets work queued by the commit run, so callers see the grid after the entry has been
        // accepted or the editor opened again on refused text.
        QCoreApplication::processEvents();
    }
    std::unique_ptr<CClaimPage> page;
};

TEST_F(ClaimPageTest, SetUpGivesTheDialogsControlsGridsAndPickers) {
    // One heading is set and its neighbour is not: column 19 takes the profile's text and column
    // 20 keeps its built-in "Amount 8".
    WriteProfileString("Defaults", "CHead7", "Copay 2");
    // The picker is to list two of these five: Aging.v7.rpt as "Aging", without its version, and
    // Aging.v6.rpt as "Aging.v6". The SPECIAL report, SUBMIT.rpt and the text file stay out.
    for (const char* file : {"Aging.v7.rpt", "Aging.v6.rpt", "Denial.SPECIAL.v7.rpt", "SUBMIT.rpt", "Notes.txt"}) {
        std::ofstream(folder.file(file)) << "x";
    }
    open();
    EXPECT_EQ(qv::ui::controlId(page.get()), CClaimPage::IDD);
    EXPECT_EQ(control<QCheckBox>(ids::MultiplyUnits)->text(), "Multiply Charge by Units when calculating totals");
    EXPECT_EQ(control<QPushButton>(ids::OtherFieldsButton)->text(), ">> View\nOther Fields");
    EXPECT_EQ(control<QLabel>(ids::ClaimIdLine)->text(), "Claim ID: <New>");
    EXPECT_EQ(control<QComboBox>(ids::ClaimStatus)->currentText(), "Unbilled");
    QComboBox* reports = control<QComboBox>(ids::ReportPicker);
    QStringList listed;
    for (int i = 0; i < reports->count(); ++i) listed << reports->itemText(i);
    EXPECT_EQ(listed, (QStringList{"<Quick Report>", "Aging", "Aging.v6"}));
    CVSFlexGrid* other = page->OtherFieldsGrid();
    EXPECT_EQ(other->GetTextMatrix(0, 19), "Copay 2");
    EXPECT_EQ(other->GetTextMatrix(0, 20), "Amount 8");
    EXPECT_EQ(other->GetTextMatrix(0, 39), "Approved Amt");
    EXPECT_EQ(page->LineGrid()->GetCols(), 17);
    EXPECT_EQ(other->GetCols(), 41);
    EXPECT_EQ(page->LineGrid()->GetRows(), 1) << "only the entry row";
    EXPECT_EQ(control<QComboBox>(ids::DelayCode)->count(), 11);
    EXPECT_EQ(control<QLineEdit>(ids::DefaultCode)->text(), "99213");
}

// Each code picker offers the guide's list the writer checks its code against, after a row of
// its own for no code.
TEST_F(ClaimPageTest, CodePickersOfferTheGuidesLists) {
    open();
    struct PickerCase {
        int id;
        const GuideCodeList& codes;
        const char* ownRow;   // nullptr: none
    };
    // The delay codes have no row of their own, so their first code is row 0; the other pickers
    // start with a row whose code is empty, and for the resubmission code that row carries a hint.
    const PickerCase pickers[] = {
        {ids::ResubmissionCode, guidecodes::ClaimFrequency, " If left blank, '1' is assumed"},
        {ids::DelayCode, guidecodes::DelayReason, nullptr},
        {ids::OtherQualifier, guidecodes::OtherDateQualifier, ""},
        {ids::OtherQualifier2, guidecodes::OtherDateQualifier, ""},
        {ids::PaperReport, guidecodes::PaperworkReportProfessional, ""},
        {ids::PaperTransmission, guidecodes::PaperworkTransmission, ""},
    };
    for (const PickerCase& picker : pickers) {
        auto* combo = control<CMultiColumnComboBox>(picker.id);
        QStringList rows, expected;
        // Code and words are joined with a bar, so a mismatch in either column shows up in one
        // comparison.
        for (int i = 0; i < combo->count(); ++i) rows << combo->ColumnText(i, 0) + "|" + combo->ColumnText(i, 1);
        if (picker.ownRow) expected << QString("|") + picker.ownRow;
        // The page puts a space before the description in its second column, and the expected text
        // has to carry it.
        for (const GuideCode& code : picker.codes.codes) expected << QString(code.code) + "| " + code.description;
        EXPECT_EQ(rows, expected) << picker.id;
    }
    // In the order the page has always offered them.
    QStringList delays, qualifiers;
    for (int i = 0; i < 4; ++i) delays << control<CMultiColumnComboBox>(ids::DelayCode)->ColumnText(i, 0);
    for (int i = 0; i < 11; ++i) qualifiers << control<CMultiColumnComboBox>(ids::OtherQualifier)->ColumnText(i, 0);
    // The order is by text, not by number: "10" and "11" come before "2".
    EXPECT_EQ(delays, (QStringList{"1", "10", "11", "2"}));
    EXPECT_EQ(qualifiers, (QStringList{"", "453", "454", "438", "484", "455", "471", "360", "361", "297", "296"}));
    // The empty row is row 0, so row 20 is the twentieth code of the list.
    EXPECT_EQ(control<CMultiColumnComboBox>(ids::PaperReport)->ColumnText(20, 1), " Report of Tests and Analysis Report");
}

TEST_F(ClaimPageTest, CalendarClicksWithShiftAndCtrlMakeAndStretchLines) {
    open();
    CBrixCalendar* right = page->Calendar(ids::RightCalendar);
    right->SetYear(2024);
    right->SetMonth(3);
    clickDate(ids::RightCalendar, "3/1/2024");
    // Shift fills the range from the day clicked before: 3/1 to 3/4 gives four lines, which with
    // the entry row makes five rows.
    clickDate(ids::RightCalendar, "3/4/2024", Qt::ShiftModifier);
    CVSFlexGrid* grid = page->LineGrid();
    ASSERT_EQ(grid->GetRows(), 5);
    EXPECT_EQ(grid->GetTextMatrix(3, ColFrom), "3/4/2024");
    EXPECT_EQ(right->Control()->SelectedDates().size(), 4);
    // Ctrl stretches the last line instead of adding one: row 3 keeps its From of 3/4 and gets 3/9
    // as its To. The row count stays at five, and 3/9 is not marked as selected.
    clickDate(ids::RightCalendar, "3/9/2024", Qt::ControlModifier);
    EXPECT_EQ(grid->GetRows(), 5);
    EXPECT_EQ(grid->GetTextMatrix(3, ColTo), "3/9/2024");
    EXPECT_FALSE(right->Control()->SelectedDates().contains("3/9/2024"));
    clickDate(ids::RightCalendar, "3/12/2024", Qt::AltModifier);
    EXPECT_EQ(grid->GetTextMatrix(4, ColTo), "");
    // Clearing a marked date removes its line.
    DataEntryOptionValues values = DataEntryOptions::Current();
    // With AddingDates off, a click on a marked day clears the mark.
    values.AddingDates = false;
    DataEntryOptions::Set(values);
    // 3/2 is one of the days the Shift click marked, so it has a line and a mark to lose.
    clickDate(ids::RightCalendar, "3/2/2024");
    EXPECT_EQ(grid->GetRows(), 5);
    EXPECT_FALSE(right->Control()->SelectedDates().contains("3/2/2024"));
}

TEST_F(ClaimPageTest, TypedCellsAreCheckedAndABadDateKeepsTheEditorOpen) {
    open();
    // Six digits are read as month, day and two-digit year: 123107 becomes 12/31/2007.
    typeCell(0, ColFrom, "123107");
    CVSFlexGrid* grid = page->LineGrid();
    ASSERT_EQ(grid->GetRows(), 2) << "the entry row became a line";
    EXPECT_EQ(grid->GetTextMatrix(0, ColFrom), "12/31/2007");
    EXPECT_EQ(grid->GetTextMatrix(0, ColPrint), "Yes");
    // 12/30/2007 is one day before the line's From date, the nearest value that has to be refused.
    typeCell(0, ColTo, "123007");
    EXPECT_EQ(texts(), std::vector<std::string>{"You can not have a 'To' date that is before the 'From' date!"});
    QCoreApplication::processEvents();
    ASSERT_NE(grid->GetEditWindow(), nullptr) << "the editor stays open";
    // The editor holds the typed date already in its long form, while the cell below it stays
    // empty because nothing was accepted.
    EXPECT_EQ(grid->GetEditWindow()->text(), "12/30/2007");
    EXPECT_EQ(grid->GetTextMatrix(0, ColTo), "");
    // Escape gives up the refused date; until then the open editor would stand in the way of the
    // next cell.
    QTest::keyClick(grid->GetEditWindow(), Qt::Key_Escape);
    // Parentheses mean a negative amount, as in the display; the claim's total follows at once
    // without a save.
    typeCell(0, ColCharge, "(12.50)");
    EXPECT_EQ(grid->GetTextMatrix(0, ColCharge), "($12.50)");
    EXPECT_EQ(control<QLineEdit>(ids::TotalCharge)->text(), "($12.50)");
}

// Keys past a cell's or a field's room are refused as they are typed (the COB's, with the reserved
// columns the clerk's own, among them), and what the cell shows is what its line holds.
TEST_F(ClaimPageTest, TypedTextStopsAtItsLengthInTheGridsAndTheFields) {
    // Written before open(), so that the page comes up with the reserved columns switched on.
    WriteProfileInt("Defaults", "EnabledReserved", 1);
    open();
    typeCell(0, ColFrom, "123107");
    struct CellCase {
        CVSFlexGrid* grid;
        long row, column;
        const char* typed;
        const char* kept;
    };
    CVSFlexGrid* lines = page->LineGrid();
    CVSFlexGrid* other = page->OtherFieldsGrid();
    // Each text is one or two keys longer than its cell takes: "030012" has six characters for
    // five places, so the last one is refused and "03001" stays.
    for (const CellCase c : {CellCase{lines, 0, ColQualifier, "030012", "03001"}, CellCase{lines, 0, ColPlace, "1234567", "12345"},
                             CellCase{lines, 0, ColEpsdt, "ABCDEFG", "ABCDE"},
                             CellCase{other, 1, 6, "12345678901234567", "123456789012345"},
                             CellCase{other, 1, 27, "1234567", "12345"}}) {
        c.grid->Select(c.row, c.column);
        c.grid->setFocus();
        QTest::keyClick(c.grid, Qt::Key_F2);
        QLineEdit* editor = c.grid->GetEditWindow();
        ASSERT_NE(editor, nullptr) << c.column;
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        // Checked before Enter, which shows that the extra keys were stopped while typing and not
        // cut off at the commit.
        EXPECT_EQ(editor->text().toStdString(), c.kept) << c.column;
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Row 0 of the line grid and row 1 of the other grid are the same line, index 0, because
        // the other grid has a heading row; its columns are read through other() instead of
        // cell().
        const std::string held = c.grid == lines ? page->Entry().lines.cell(0, static_cast<int>(c.column))
                                                 : page->Entry().lines.other(0, static_cast<int>(c.column));
        EXPECT_EQ(held, c.kept) << c.column;
    }
    // Keys that do not fit are dropped silently, without a message.
    EXPECT_EQ(texts(), std::vector<std::string>{});
    struct FieldCase {
        int id;
        int typed;
        int kept;
    };
    for (const FieldCase c : {FieldCase{ids::OriginalRef, 60, 50}, FieldCase{ids::Diagnosis1, 25, 20},
                              FieldCase{ids::FollowUpRef, 40, 30}, FieldCase{ids::DefaultCob, 8, 5}}) {
        auto* field = control<QLineEdit>(c.id);
        field->clear();
        // Types the same digit as often as the case says; 60 keys into OriginalRef leave 50.
        QTest::keyClicks(field, QString(c.typed, QLatin1Char('7')));
        EXPECT_EQ(field->text().size(), c.kept) << c.id;
    }
    // Puts the profile value back to 0, so the reserved columns are off again at the end of the
    // test.
    WriteProfileInt("Defaults", "EnabledReserved", 0);
}

// The grid shows the line's Print/Export flag and CMN mark in words; both are stored as the export
// reads them.
TEST_F(ClaimPageTest, PrintExportReadsYesOrNoAndRefusesOtherText) {
    open();
    typeCell(0, ColFrom, "123107");
    CVSFlexGrid* grid = page->LineGrid();
    EXPECT_EQ(grid->GetTextMatrix(0, ColPrint), "Yes") << "a new line prints and exports";
    typeCell(0, ColPrint, "n");
    EXPECT_EQ(grid->GetTextMatrix(0, ColPrint), "No");
    // The claim holds the flag as "0" for No and "-1" for Yes; the words exist in the grid alone.
    EXPECT_EQ(page->Entry().lines.cell(0, ColPrint), "0");
    typeCell(0, ColPrint, "Yes");
    EXPECT_EQ(page->Entry().lines.cell(0, ColPrint), "-1");
    // Text that is neither word must leave the stored "-1" alone, which is checked after the
    // Escape.
    typeCell(0, ColPrint, "maybe");
    EXPECT_EQ(texts(), std::vector<std::string>{"Print/Export takes Yes or No."});
    ASSERT_NE(grid->GetEditWindow(), nullptr) << "the editor stays open";
    QTest::keyClick(grid->GetEditWindow(), Qt::Key_Escape);
    EXPECT_EQ(page->Entry().lines.cell(0, ColPrint), "-1");
    EXPECT_EQ(grid->GetTextMatrix(0, ColPrint), "Yes");
    // The CMN column beside it reads the same words.
    EXPECT_EQ(grid->GetTextMatrix(0, ColCmn), "No");
    // One letter is enough, in either column and either case: "n" and "y" are taken like the full
    // words.
    typeCell(0, ColCmn, "y");
    EXPECT_EQ(grid->GetTextMatrix(0, ColCmn), "Yes");
    EXPECT_EQ(page->Entry().lines.cell(0, ColCmn), "-1");
}

// A procedure code typed one Tab short lands in EMG, which takes Y or N only: refused with a word
// where it was typed, the editor kept open with the text, the line's EMG left as it was.
TEST_F(ClaimPageTest, TheEmgCellRefusesAProcedureCode) {
    open();
    typeCell(0, ColFrom, "123107");
    CVSFlexGrid* grid = page->LineGrid();
    grid->Select(0, ColPlace);
    grid->setFocus();
    // Each key to the widget with the focus: the first one typed opens the cell's editor.
    const auto type = [](const QString& keys) {
        for (const QChar key : keys) QTest::keyClicks(QApplication::focusWidget(), QString(key));
    };
    // The Tab at the end commits the place and moves one column on, which is how the next keys
    // come to land in EMG.
    type(QStringLiteral("11\t"));
    ASSERT_EQ(grid->GetCol(), ColEmg);
    type(QStringLiteral("E0260"));
    QLineEdit* editor = grid->GetEditWindow();
    ASSERT_NE(editor, nullptr) << "typing opens the EMG cell";
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(texts(), std::vector<std::string>{"EMG takes Y or N: whether the service was an emergency."});
    // Compares the pointer, not just for null: the same editor must still be open with its text,
    // not a new one.
    ASSERT_EQ(grid->GetEditWindow(), editor) << "the editor stays open";
    EXPECT_EQ(editor->text(), "E0260");
    EXPECT_EQ(page->Entry().lines.cell(0, ColEmg), "");
    QTest::keyClick(editor, Qt::Key_Escape);
    // A lower-case y is accepted and stored as "Y", in the grid and in the claim alike.
    typeCell(0, ColEmg, "y");
    EXPECT_EQ(grid->GetTextMatrix(0, ColEmg), "Y");
    EXPECT_EQ(page->Entry().lines.cell(0, ColEmg), "Y");
}

TEST_F(ClaimPageTest, SaveAndLoadThroughTheWindow) {
    open();
    page->Calendar(ids::RightCalendar)->SetYear(2024);
    page->Calendar(ids::RightCalendar)->SetMonth(3);
    clickDate(ids::RightCalendar, "3/1/2024");
    control<QLineEdit>(ids::Diagnosis1)->setText("J45.909");
    // The charges and codes of the line come from the patient's defaults; the test adds the date
    // and the diagnosis.
    const SaveOutcome outcome = page->SaveClaim();
    ASSERT_TRUE(outcome.saved && outcome.claimAdded) << ::testing::PrintToString(texts());
    const long id = page->Entry().claimId;
    // The save writes the new row's id back into the grid, so the line is known as stored before
    // any reload. The table holds one row, so the query needs no condition.
    EXPECT_EQ(page->LineGrid()->GetTextMatrix(0, ColLineId).toStdString(),
              scalar(R"(SELECT "BillingItemID" FROM "Billing Item Table")"));
    // Loads the stored claim as an existing one into the same page, so what follows comes from the
    // database.
    page->LoadClaim(9, id, false);
    EXPECT_EQ(control<QLineEdit>(ids::Diagnosis1)->text(), "J45.909");
    EXPECT_EQ(page->LineGrid()->GetTextMatrix(0, ColFrom), "3/1/2024");
    // The calendar's marks are not stored by themselves; they have to come back from the loaded
    // line's date.
    EXPECT_TRUE(page->Calendar(ids::RightCalendar)->Control()->SelectedDates().contains("3/1/2024"));
}

// A claim billed to its secondary: each view's print and export status names the billing its
// bill-date caption names (the other-fields view shows the primary's), also after switching.
TEST_F(ClaimPageTest, StatusNamesTheBillingOfTheCaptionsBesideItInEitherView) {
    // The secondary payer is set before open(), so the patient already has it when the page loads.
    db.execute(R"(UPDATE "Patient Table" SET "SecondaryPayerFKey" = 2 WHERE "PatientID" = 9)");
    open();
    // This adds the line to the claim entry directly, past the grid, so ShowLines has to draw it
    // afterwards.
    page->Entry().AddServiceLine("3/1/2024", false);
    page->ShowLines();
    control<QCheckBox>(ids::BillSecondary)->click();
    ASSERT_TRUE(page->SaveClaim().saved) << ::testing::PrintToString(texts());
    // The two dates are crossed on purpose: the primary is printed but not exported, the secondary
    // exported but not printed. A view that mixed the two billings would show two dates or none.
    db.execute(R"(UPDATE "Claim Form Table" SET "dtmPrinted" = '2024-01-02', "dtmSecExported" = '2024-02-03')");
    page->LoadClaim(9, page->Entry().claimId, false);
    struct View {
        bool otherFields;
        const char* billDate;
        const char* status;
    };
    const View secondary{false, "Sec Bill Dt", "Sec Not Printed\nSec Exported: 2/3/2024"};
    const View primary{true, "Bill Date", "Printed: 1/2/2024\nNot Exported"};
    // The secondary view comes twice, so the way back from the other fields is tested as well as
    // the way there.
    for (const View& view : {secondary, primary, secondary}) {
        // The button toggles, so it is clicked just when the page is not yet in the wanted view;
        // the first round needs no click.
        if (page->IsOtherFieldsShown() != view.otherFields) control<QPushButton>(ids::OtherFieldsButton)->click();
        ASSERT_EQ(page->IsOtherFieldsShown(), view.otherFields);
        EXPECT_EQ(control<QLabel>(1940)->text().toStdString(), view.billDate) << view.otherFields;
        EXPECT_EQ(control<QLabel>(ids::StatusText)->text().toStdString(), view.status) << view.otherFields;
    }
}

// The Resub Code typed as a clerk types it in the other-fields view reads with its words once the
// caret leaves the box; the claim keeps the bare code, also after going back to the lines.
TEST_F(ClaimPageTest, ATypedResubCodeShowsItsWordsClosedAndTheBareCodeIsSaved) {
    open();
    page->Calendar(ids::RightCalendar)->SetYear(2024);
    page->Calendar(ids::RightCalendar)->SetMonth(3);
    clickDate(ids::RightCalendar, "3/1/2024");
    page->OnToggleOtherFields();
    ASSERT_TRUE(page->IsOtherFieldsShown());
    // Focus checks and focusWidget() need an active window, so the page is activated and waited
    // for before any key is sent.
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    auto* resub = control<CMultiColumnComboBox>(ids::ResubmissionCode);
    resub->lineEdit()->setFocus();
    ASSERT_TRUE(resub->lineEdit()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_EQ(resub->DrawnClosedText(), "7") << "while the caret is in it, the code reads as typed";
    // Tab takes the caret out of the box, and that is the moment the drawn text changes from "7"
    // to "7 - Replacement".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(resub->lineEdit()->hasFocus());
    EXPECT_EQ(resub->DrawnClosedText(), "7 - Replacement");
    EXPECT_EQ(qv::ui::codesWithoutWords(page.get()), QStringList{});
    QTest::keyClicks(control<QLineEdit>(ids::OriginalRef), "A1234");
    page->OnToggleOtherFields();
    ASSERT_FALSE(page->IsOtherFieldsShown());
    ASSERT_TRUE(page->SaveClaim().saved) << ::testing::PrintToString(texts());
    // Reads both fields in one text: the code must be the bare 7, without its words, next to the
    // reference typed after it.
    EXPECT_EQ(scalar(R"(SELECT "MedicaidResubmissionCode" || '|' || "OriginalRefNo" FROM "Claim Form Table")"), "7|A1234");
}

TEST_F(ClaimPageTest, PaidAndPermanentFreezeTheControls) {
    open();
    page->Entry().AddServiceLine("3/1/2024", false);
    page->ShowLines();
    QCheckBox* paid = control<QCheckBox>(ids::Paid);
    DataEntryOptionValues values = DataEntryOptions::Current();
    values.AutoEnterPaymentsToZeroBalance = false;
    DataEntryOptions::Set(values);
    // Permanent comes first and Paid on top of it, so the stricter state is reached from the
    // milder one: the line grid goes from 2 to 0, and the insurance balance box from enabled to
    // disabled.
    control<QCheckBox>(ids::Permanent)->click();
    EXPECT_EQ(page->LineGrid()->GetEditable(), 2) << "applied amounts stay editable";
    EXPECT_FALSE(control<QLineEdit>(ids::Diagnosis1)->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(ids::UseInsuranceBalance)->isEnabled());
    paid->click();
    EXPECT_EQ(page->LineGrid()->GetEditable(), 0);
    EXPECT_EQ(page->OtherFieldsGrid()->GetEditable(), 0);
    EXPECT_FALSE(control<QCheckBox>(ids::UseInsuranceBalance)->isEnabled());
    // The calendar is hidden, not just disabled, so no day can be clicked on a paid claim.
    EXPECT_FALSE(page->Calendar(ids::RightCalendar)->isVisible());
    EXPECT_FALSE(control<QPushButton>(ids::NotesButton)->isEnabled()) << "no notes dialog installed";
}

TEST_F(ClaimPageTest, EnterMovesOnAndTheArrowsWrap) {
    open();
    page->Entry().AddServiceLine("3/1/2024", false);
    page->ShowLines();
    CVSFlexGrid* grid = page->LineGrid();
    grid->setFocus();
    // ColCmn is the last column shown in the line grid, so a step to the right has nowhere to go
    // but back to column 0 of the same row.
    grid->Select(0, ColCmn);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetCol(), 0) << "Enter on the last shown column goes back to the first";
    EXPECT_EQ(grid->GetRow(), 0);
    grid->Select(0, ColCmn);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->GetCol(), 0);
    // Row 1 is the entry row below the single line, so Down from there wraps to row 0 and keeps
    // the column.
    grid->Select(1, 3);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetRow(), 0);
    DataEntryOptionValues values = DataEntryOptions::Current();
    // With MovingDown set, Enter goes down instead of right: from row 0, column 3 to row 1, column
    // 3. The option takes effect at once on the open page.
    values.MovingDown = true;
    DataEntryOptions::Set(values);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetRow(), 1);
    EXPECT_EQ(grid->GetCol(), 3);
}

TEST_F(ClaimPageTest, ALineIsEnteredFromTheKeyboardAloneAndSaved) {
    open();
    // The line's pointer "1" names the claim's first diagnosis.
    control<QLineEdit>(ids::Diagnosis1)->setText("J45.909");
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    // Puts the focus on the entry row, so the first key needs no mouse click.
    page->FocusNewLineRow();
    // What a clerk types, cell after cell, with Tab between and Enter after the last; empty
    // steps pass a cell by.
    const char* const typed[] = {"030124", "", "11", "", "99214", "25", "1", "75.00", "", "2"};
    for (const char* text : typed) {
        // Asks for the focused widget again before each key, because the first key moves the focus
        // from the grid to the editor it opens. An empty step sends no key but the Tab.
        for (const QChar key : QString::fromUtf8(text)) QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        // This compares pointers, not texts. It works because "2" occurs once in the table; empty
        // literals may share an address, but none of them is the last entry.
        QTest::keyClick(QApplication::focusWidget(), text == typed[std::size(typed) - 1] ? Qt::Key_Return : Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(page->LineGrid()->GetEditWindow(), nullptr);
    ASSERT_TRUE(page->SaveClaim().saved) << ::testing::PrintToString(texts());
    // The charge typed is per unit: Multiply Charge by Units makes it 150.00 for two.
    EXPECT_EQ(scalar(R"(SELECT "FromDate" || '|' || "Place" || '|' || "CPT" || '|' || "Modifier" || '|' || "Diagnosis" || )"
                     R"('|' || "Charges" || '|' || "fDays" FROM "Billing Item Table")"),
              "2024-03-01|11|99214|25|1|1500000|2.0");
}

// The denial line under the status: what posting recorded on the claim, while the claim stands
// denied, whatever remittance the analyzer staged since (the denial's 835 analyzed again after its
// correction posted, another 835 that denies the claim anew or pays another).
struct DenialLineCase {
    // Becomes the test's name, so it has to be unique in the table and made of letters, digits or
    // underscores.
    const char* name;
    const char* status;
    const char* denialDate;    // null: none recorded
    const char* reasons;
    const char* stagedStatus;  // the claim's latest staged claim payment (CO-50 on its line); null: none
    bool shown;
    const char* reasonsShown;  // after "Denied 12/28/2026"
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const DenialLineCase& c, std::ostream* out) { *out << c.name; }

// Takes its cases through WithParamInterface, so the same helpers serve the table-driven test and
// the plain ones. The plain tests have no parameter and must not call GetParam().
class DenialLine : public ClaimPageTest, public ::testing::WithParamInterface<DenialLineCase> {
protected:
    // Saves a claim with one line through the page itself, so the later updates have a real row to
    // work on, and returns its id.
    long savedClaim() {
        open();
        page->Entry().AddServiceLine("3/1/2024", false);
        page->ShowLines();
        EXPECT_TRUE(page->SaveClaim().saved) << ::testing::PrintToString(texts());
        return page->Entry().claimId;
    }
    // Writes to the table behind the page's back, so the claim has to be loaded again before the
    // page can show the change.
    void recordOnClaim(long claimId, const char* status, const char* date, const char* reasons) {
        db.prepare(R"(UPDATE "Claim Form Table" SET "ClaimStatus" = ?1, "DenialDate" = ?2, "DenialReasons" = ?3 )"
                   R"(WHERE "ClaimID" = ?4)")
            .bind(1, status)
            .bind(2, date)
            .bind(3, reasons)
            .bind(4, static_cast<std::int64_t>(claimId))
            .exec();
    }
    void stage(long claimId, const char* status) {
        db.prepare(R"(INSERT INTO "Claim Payment Table" ("ClaimPaymentLinkID", "ClaimFID", "ClaimStatusCode", )"
                   R"("ClaimPaymentDate") VALUES (71, ?1, ?2, '2027-01-04'))")
            .bind(1, static_cast<std::int64_t>(claimId))
            .bind(2, status)
            .exec();
        db.execute(R"(INSERT INTO "Service Line Payment Table" ("ServicePaymentLinkID", "ClaimPaymentLinkFID") VALUES (81, 71))");
        db.execute(R"(INSERT INTO "Service Line Adjustment Table" ("ServicePaymentLinkFID", "AdjustmentGroupCode", )"
                   R"("AdjustmentReasonCode", "AdjustmentAmount") VALUES (81, 'CO', '50', 12500000))");
    }
    QLabel* denialLine() { return control<QLabel>(ids::DenialReason); }
    // The date goes through the locale's own format, so the expected text follows the machine's
    // settings. The dereference holds because 28 December 2026 is a real date.
    static std::string deniedOn(const char* reasons) {
        return "Denied " + qv::locale::formatShortDate(*qv::DateValue::fromParts(2026, 12, 28)) + reasons;
    }
};

// The reasons are stored one to a line. Shown on the label, the full stop at the end of the first
// is dropped and "; " joins the two; PR-204 has no words and stands bare.
constexpr const char* Reasons = "CO-16 Claim/service lacks information which is needed for adjudication.\nPR-204";

TEST_P(DenialLine, ShowsTheRecordedDenialWhileTheClaimIsDenied) {
    const DenialLineCase& c = GetParam();
    const long claimId = savedClaim();
    recordOnClaim(claimId, c.status, c.denialDate, c.reasons);
    // Staged after the denial is recorded and before the load, so the page sees both at once and
    // has to choose the recorded one.
    if (c.stagedStatus != nullptr) stage(claimId, c.stagedStatus);
    page->LoadClaim(9, claimId, false);
    EXPECT_EQ(denialLine()->isVisible(), c.shown);
    // A hidden label must be empty too, so no old denial text stays behind in it.
    EXPECT_EQ(denialLine()->text().toStdString(), c.shown ? deniedOn(c.reasonsShown) : "");
    EXPECT_EQ(texts(), std::vector<std::string>{});
}

// The cases cross the claim's status with what is recorded and what is staged. The line shows for
// Denied with a date, even without reasons; another status hides it despite a record, and Denied
// without a record stays hidden despite a staged denial.
INSTANTIATE_TEST_SUITE_P(
    ClaimPage, DenialLine,
    ::testing::Values(
        DenialLineCase{"Denied", "Denied", "2026-12-28", Reasons, nullptr, true,
                       ": CO-16 Claim/service lacks information which is needed for adjudication; PR-204"},
        DenialLineCase{"DeniedAndDeniedAgainByAnotherAnalysis", "Denied", "2026-12-28", Reasons, "4", true,
                       ": CO-16 Claim/service lacks information which is needed for adjudication; PR-204"},
        DenialLineCase{"DeniedAndAnotherRemittanceAnalyzed", "Denied", "2026-12-28", Reasons, "1", true,
                       ": CO-16 Claim/service lacks information which is needed for adjudication; PR-204"},
        DenialLineCase{"DeniedWithoutReasons", "Denied", "2026-12-28", nullptr, nullptr, true, ""},
        DenialLineCase{"CorrectionPostedAndTheDenialAnalyzedAgain", "Accepted", nullptr, nullptr, "4", false, ""},
        DenialLineCase{"AnotherStatusBesideARecord", "Submitted", "2026-12-28", Reasons, nullptr, false, ""},
        DenialLineCase{"DeniedByHandWithoutARecord", "Denied", nullptr, nullptr, "4", false, ""}),
    [](const ::testing::TestParamInfo<DenialLineCase>& info) { return std::string(info.param.name); });

TEST_F(DenialLine, EndsWhenTheClerkSavesAnotherStatus) {
    const long claimId = savedClaim();
    recordOnClaim(claimId, "Denied", "2026-12-28", Reasons);
    page->LoadClaim(9, claimId, false);
    // Makes sure the line was there to begin with; otherwise the checks after the save would prove
    // nothing.
    ASSERT_TRUE(denialLine()->isVisible());
    control<QComboBox>(ids::ClaimStatus)->setCurrentText("Resubmitted");
    ASSERT_TRUE(page->SaveClaim().saved) << ::testing::PrintToString(texts());
    // Checked straight after the save, with no reload by the test: saving itself has to refresh
    // the line.
    EXPECT_FALSE(denialLine()->isVisible());
    EXPECT_EQ(denialLine()->text().toStdString(), "");
}

TEST_F(DenialLine, ADatabaseWhoseClaimsKeepNoDenialShowsNone) {
    const long claimId = savedClaim();
    // Comes before the column is dropped, because this update writes to DenialDate.
    recordOnClaim(claimId, "Denied", "2026-12-28", Reasons);
    qv::SchemaEditor schema(db);
    // The claim still has status Denied and its reasons; without the date column the page has to
    // do without the line.
    schema.dropColumn("Claim Form Table", "DenialDate");
    page->LoadClaim(9, claimId, false);
    EXPECT_FALSE(denialLine()->isVisible());
    // The absent column must not lead to an error message while the claim loads.
    EXPECT_EQ(texts(), std::vector<std::string>{});
}

}  // namespace
