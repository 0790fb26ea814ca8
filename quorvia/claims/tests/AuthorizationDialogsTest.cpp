// The authorization library (284) and selection (280) offscreen, and the claim page's "..." that
// fills the claim from the picked authorization.
#include "quorvia/claims/AuthorizationsDlg.h"
#include "quorvia/claims/AuthsSelect.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/tests/ClaimPageFixture.h"
#include "quorvia/controls/VSFlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace claims;

// Runs the authorization library dialog, the selection dialog and the claim page's pick button
// against one small seeded database, driving the grids by row and column. SetUp gives each test
// patient 10 with no authorizations and patient 9 with A1 (10 allowed, from January) and A2 (4
// allowed, from February), and the expected row numbers and totals rest on that seed. Edits go
// through the real cell editor, message answers are queued on the shared recorder beforehand, and
// results are read back from the grid, the dialog's rows or the tables.
class AuthorizationDialogsTest : public claimspagetest::ClaimPageFixture {
protected:
    void SetUp() override {
        ClaimPageFixture::SetUp();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientMI") )"
                   R"(VALUES (10, 'O''Brien', 'Ann', 'Q'))");
        authorization(9, "A1", "97110", 10, "2024-01-01");
        authorization(9, "A2", "97112", 4, "2024-02-01");
    }
    // Inserts one authorization. Parameter ?3 is used twice, so the procedure code and the product
    // code are always equal, and ?4 and ?5 carry the allowed quantity and the start date. The end
    // date is fixed at 2024-12-31, so seeded rows already have the end date that the library
    // dialog requires.
    void authorization(long patient, const char* number, const char* code, double allowed, const char* start) {
        db.prepare(R"(INSERT INTO "278_2000F_ServiceLevel" ("PatientFID", "278_HCR02_CertificationNumber", )"
                   R"("278_HI01_2_ProcedureCode", "278ProductCode", "278_HI01_6_Quantity", "278_DTP03_DateStart", )"
                   R"("278_DTP03_DateEnd", "278_2000C_NM109_SubscriberIdentificationCode", "RenderingPhyFID") )"
                   R"(VALUES (?1, ?2, ?3, ?3, ?4, ?5, '2024-12-31', 'M1', 0))")
            .bind(1, static_cast<std::int64_t>(patient)).bind(2, number).bind(3, code).bind(4, allowed).bind(5, start)
            .exec();
    }
    // Types into a grid cell as the user's edit does: the text lands and the grid reports it.
    static void edit(CVSFlexGrid* grid, long row, long col, const QString& text) {
        grid->Select(row, col);
        grid->StartCellEdit();
        QLineEdit* editor = grid->GetEditWindow();
        ASSERT_NE(editor, nullptr) << row << "," << col;
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(AuthorizationDialogsTest, LibraryEditsSortsDeletesAndSavesOnce) {
    CAuthorizationsDlg dialog(db);
    // The chooser stands in for an interactive patient pick and returns patient 10, whose name
    // SetUp stored with an apostrophe.
    dialog.SetPatientChooser([] { return 10L; });
    dialog.OnInitDialog();
    CVSFlexGrid* grid = dialog.Grid();
    ASSERT_EQ(grid->GetRows(), 4) << "header, two rows, the new-record row";
    EXPECT_EQ(grid->GetTextMatrix(1, 2), "Doe, Jo");
    EXPECT_EQ(grid->GetTextMatrix(1, 0), "Del");
    EXPECT_EQ(grid->GetTextMatrix(3, 0), "Del");

    // A new row: patient pick, then the typed values; a six-digit date gets its slashes.
    dialog.PickPatient(3);
    EXPECT_EQ(grid->GetTextMatrix(3, 2), "O'Brien, Ann Q");
    EXPECT_EQ(grid->GetRows(), 5) << "a new-record row follows";
    // The apostrophe in the number has to survive the save; the query at the end of the test looks
    // for it unchanged.
    edit(grid, 3, 4, QStringLiteral("N'1"));
    edit(grid, 3, 5, QStringLiteral("010105"));
    EXPECT_EQ(grid->GetTextMatrix(3, 5), "1/1/2005");
    edit(grid, 3, 6, QStringLiteral("12/31/2005"));
    edit(grid, 3, 7, QStringLiteral("97140"));
    edit(grid, 3, 8, QStringLiteral("6"));

    // The first sort on column 4 is ascending, giving A1, A2, N'1. Sorting the same column again
    // gives N'1, A2, A1, which puts A1 in row 3 for the deletion below.
    dialog.SortByColumn(4);
    EXPECT_EQ(grid->GetTextMatrix(1, 4), "A1");
    dialog.SortByColumn(4);
    EXPECT_EQ(grid->GetTextMatrix(1, 4), "N'1") << "the second sort reverses";

    // The answer must be queued before DeleteRow, which asks for confirmation while it runs.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    dialog.DeleteRow(3);   // A1, last after the reversed sort
    // A deleted row is hidden rather than removed, so the numbers of the other grid rows do not
    // shift.
    EXPECT_TRUE(grid->GetRowHidden(3));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // One string checks the whole save: A1 is gone, A2 is untouched, and the new row holds patient
    // 10 with 010105 stored as 2005-01-01. In SQL a null in any joined part makes that row's text
    // null and group_concat skips it, so a row saved without its patient would be missing here.
    EXPECT_EQ(scalar(R"(SELECT group_concat("278_HCR02_CertificationNumber" || '/' || "PatientFID" || '/' || )"
                     R"("278_DTP03_DateStart", ';') FROM (SELECT * FROM "278_2000F_ServiceLevel" ORDER BY 1))"),
              "A2/9/2024-02-01;N'1/10/2005-01-01");
    dialog.accept();
    EXPECT_EQ(count("278_2000F_ServiceLevel"), 2) << "a second OK writes nothing again";
}

// A date the program cannot read stays in the open editor after the message; the cell and the
// row keep what they held until a date is typed.
TEST_F(AuthorizationDialogsTest, AnUnreadableDateIsRefusedInItsEditorAndKept) {
    CAuthorizationsDlg dialog(db);
    dialog.OnInitDialog();
    CVSFlexGrid* grid = dialog.Grid();
    const QString before = grid->GetTextMatrix(1, 5);
    grid->Select(1, 5);
    grid->StartCellEdit();
    QLineEdit* editor = grid->GetEditWindow();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("13/45/2024"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    // Exactly one message is expected; the same count at the end shows that the valid date raised
    // no second one.
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text,
              "That is not a valid date!  Please type the date as MM/DD/YYYY, MMDDYYYY or M/D/YY.");
    // Comparing pointers proves this is the same editor, not a new one opened on the cell, so the
    // test can go on typing into it.
    ASSERT_EQ(grid->GetEditWindow(), editor) << "the editor stays open";
    EXPECT_EQ(editor->text(), QStringLiteral("13/45/2024"));
    EXPECT_EQ(grid->GetTextMatrix(1, 5), before);
    // Rows() has no header entry, so Rows()[0] belongs to grid row 1.
    EXPECT_FALSE(dialog.Rows()[0].changed);

    // Eight digits are read as MMDDYYYY, so 03012024 is shown as 3/1/2024.
    editor->setText(QStringLiteral("03012024"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->GetTextMatrix(1, 5), "3/1/2024");
    EXPECT_TRUE(dialog.Rows()[0].changed);
    EXPECT_EQ(recorder->shown().size(), 1u);
}

TEST_F(AuthorizationDialogsTest, ProviderColumnOffersTheRenderingNames) {
    // Zed is inserted before Amy to show that the list is sorted by name, and Ord is there to be
    // left out because its type is Ordering.
    db.execute(R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyType") VALUES ('Zed', 'Rendering'), )"
               R"(('Amy', 'General'), ('Ord', 'Ordering'))");
    CAuthorizationsDlg dialog(db);
    dialog.OnInitDialog();
    dialog.show();
    CVSFlexGrid* grid = dialog.Grid();
    grid->Select(1, 3);
    grid->edit(grid->currentIndex());
    auto* list = qv::ui::findControl<QComboBox>(grid, 3);
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    // The blank first entry puts Amy at index 1 and Zed at index 2, the index chosen below.
    EXPECT_EQ(names, (QStringList{"", "Amy", "Zed"}));
    list->setCurrentIndex(2);
    // Focus leaves the list and the selection moves to another cell before anything is read, so
    // the checks see the committed value rather than the list's pending one.
    grid->setFocus();
    QCoreApplication::processEvents();
    grid->Select(1, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->GetTextMatrix(1, 3), "Zed");
    EXPECT_EQ(dialog.Rows()[0].provider, "Zed");
    EXPECT_TRUE(dialog.Rows()[0].changed);
}

TEST_F(AuthorizationDialogsTest, CancelAfterDeleteLeavesTheTableAndAnIncompleteRowKeepsTheDialogOpen) {
    CAuthorizationsDlg dialog(db);
    dialog.OnInitDialog();
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    dialog.DeleteRow(1);
    // The deletion was confirmed, yet both records remain after Cancel: DeleteRow changes only the
    // dialog's state, and the table is written on OK.
    dialog.reject();
    EXPECT_EQ(count("278_2000F_ServiceLevel"), 2);

    CAuthorizationsDlg again(db);
    again.OnInitDialog();
    // Column 6 is the end date. Clearing it is accepted by the editor; the requirement is enforced
    // only when the dialog is accepted.
    edit(again.Grid(), 1, 6, QString());
    again.accept();
    EXPECT_NE(again.result(), QDialog::Accepted);
    // The recorder is shared by both dialogs in this test, so back() picks the latest message
    // instead of relying on a count.
    EXPECT_EQ(recorder->shown().back().text, "The end date is a required field.  Delete the record before closing.");
    EXPECT_EQ(again.Grid()->GetRowStatus(1), 2) << "the refused row stays marked";
}

TEST_F(AuthorizationDialogsTest, SelectionColoursUsedUpRowsAndOkWithoutARowIsCancel) {
    db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "PriorAuthorizationNo") VALUES (1, 9, 'A2'))");
    // Claim 1 names A2 as its prior authorization and bills 4 units of A2's code 97112, so A2 has
    // 4 - 4 = 0 left while A1 keeps its 10.
    db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "CPT", "ProductCode", "fDays") )"
               R"(VALUES (1, 9, '2024-03-01', '97112', '97112', 4))");
    AuthsSelect select(db);
    select.SetPatient(9, "Doe, Jo");
    CVSFlexGrid* grid = select.Grid();
    // The rows are the header and two authorizations; unlike the library grid, there is no
    // new-record row.
    ASSERT_EQ(grid->GetRows(), 3);
    EXPECT_EQ(grid->GetTextMatrix(1, 1), "A2") << "newest start first";
    EXPECT_EQ(grid->GetTextMatrix(1, 2), "0.000000");
    // A2, with nothing left, gets a different back colour from A1, which still has units.
    EXPECT_EQ(grid->GetCell(CVSFlexGrid::kCellBackColor, 1, 1).toInt(), 0x0000FF);
    EXPECT_EQ(grid->GetCell(CVSFlexGrid::kCellBackColor, 2, 1).toInt(), 0x00FF00);

    // Patient 10 has no authorizations, so the grid holds only its header and OK has no row to
    // return. The result is Rejected, so a caller testing for Accepted does not go on to use a
    // pick.
    AuthsSelect empty(db);
    empty.SetPatient(10, "O'Brien, Ann Q");
    EXPECT_EQ(empty.Grid()->GetRows(), 1);
    empty.accept();
    EXPECT_EQ(empty.result(), QDialog::Rejected);
}

TEST_F(AuthorizationDialogsTest, PickOnTheClaimPageFillsTheNumberAndDefaultRow) {
    // The timer must be set before the click, because the click does not return until the modal
    // dialog closes. The callback runs from the dialog's own event loop, picks a row and closes
    // it.
    QTimer::singleShot(0, [] {
        auto* select = qobject_cast<AuthsSelect*>(QApplication::activeModalWidget());
        ASSERT_NE(select, nullptr);
        // Newest start comes first, so row 1 is A2 and row 2 is A1.
        select->Grid()->Select(2, 1);
        select->accept();
    });
    QTest::mouseClick(control<QPushButton>(ids::AuthPick), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(ids::PriorAuth)->text(), "A1");
    EXPECT_EQ(control<QLineEdit>(ids::DefaultCode)->text(), "97110");
    // The default units come out as 1, not the 10 that A1 allows.
    EXPECT_EQ(control<QLineEdit>(ids::DefaultUnits)->text(), "1");
}

}  // namespace
