/*
 * Drives the code lookup, code library and procedure library dialogs through their controls and
 * checks their lists, fields and recorded messages. Codes are stored first, then a dialog is
 * created, told its kind where it needs one, and filled by OnInitDialog; after that the tests
 * type, click and select as a user would. Answers to questions are queued before the action that
 * asks, since the dialog waits for them within the call. Failed stores are forced with triggers in
 * the database.
 */
#include "quorvia/libraries/CodeLibAdv.h"
#include "quorvia/libraries/CodeLibrariesDlg.h"
#include "quorvia/libraries/ProcCodeLibDlg.h"
#include "quorvia/libraries/tests/DialogTestSupport.h"

#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/Profile.h"
#include "quorvia/libraries/io/CodeLibraryStore.h"
#include "quorvia/libraries/io/ProcCodeStore.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using dialogtest::DialogTest;

class CodeDialogsTest : public DialogTest {
protected:
    // Stores into the library "Default" with contract 0, where the dialogs under test look when
    // nothing else is chosen.
    void addCode(const std::string& kind, const std::string& code, const std::string& description) {
        AddOrModifyCode(db, CodeScope{kind, true, 0, "Default"}, code, description);
    }
    // The charge is plain text such as "1234.5"; the dialogs turn it into money when they show it.
    // Without a product code the field stays empty, which changes the code the lookup returns.
    void addProc(const std::string& code, const std::string& charge, const std::string& product = {}) {
        ProcCodeValues values;
        values.code = code;
        values.charge = charge;
        values.productCode = product;
        values.description = "Desc " + code;
        AddOrModifyProcCode(db, ProcScope{"Default", true, 0}, values);
    }
};

TEST_F(CodeDialogsTest, LookupSearchesByKeywordAndTheFirstMatchsCodeShowsAll) {
    addCode("Diagnostic Code", "250.00", "Diabetes");
    addCode("Diagnostic Code", "401.9", "Hypertension");
    // Of another kind, so it must stay out of both lists below.
    addCode("Modifier", "25", "Other kind");
    CCodeLibAdv lookup;
    lookup.SetField("Diagnostic Code");
    // Kind and keyword are set before OnInitDialog, which runs the first search with them: "tens"
    // is found within "Hypertension".
    lookup.SetKeyword("tens");
    lookup.OnInitDialog();
    EXPECT_EQ(column(lookup.List(), 0), (std::vector<std::string>{"401.9"}));
    // No row was clicked: the lookup has chosen the first row of its list by itself.
    EXPECT_EQ(lookup.GetCode(), "401.9");

    // The keyword is now the full code of the one match, so the search shows the whole kind and
    // empties the field.
    type(&lookup, CCodeLibAdv::IDC_KEYWORD, "401.9");
    click(&lookup, CCodeLibAdv::IDC_SEARCH);
    EXPECT_EQ(column(lookup.List(), 0), (std::vector<std::string>{"250.00", "401.9"}));
    EXPECT_TRUE(control<QLineEdit>(&lookup, CCodeLibAdv::IDC_KEYWORD)->text().isEmpty());
    // Searching keeps the earlier choice until another row is selected.
    EXPECT_EQ(lookup.GetCode(), "401.9");
    // Cancelling drops the choice, so a caller that reads the code after a cancel gets an empty
    // text.
    lookup.reject();
    EXPECT_EQ(lookup.GetCode(), "");
}

TEST_F(CodeDialogsTest, LookupOfAnEmptyPlaceOfServiceLibraryShowsTheBuiltInCodes) {
    CCodeLibAdv lookup;
    lookup.SetField("Place of Service");
    lookup.OnInitDialog();
    // Nothing is stored for this kind, so all 29 rows are the dialog's own. A code within the list
    // and the last description, at index 28, are checked to catch a shifted or shortened table.
    ASSERT_EQ(lookup.List()->RowCount(), 29);
    EXPECT_EQ(lookup.List()->Text(20, 0), "50");
    EXPECT_EQ(lookup.List()->Text(28, 1), "Other Unlisted Facility");
}

TEST_F(CodeDialogsTest, ProcedureLookupGivesCodeWithProductCodeAndCharge) {
    addProc("99213", "75");
    addProc("99214", "1234.5", "P1");
    CCodeLibAdv lookup;
    lookup.SetField("CPT Procedure Code");
    lookup.SetLibraryName("");
    lookup.OnInitDialog();
    ASSERT_EQ(lookup.List()->RowCount(), 2);
    EXPECT_EQ(lookup.List()->Text(0, 3), "");
    lookup.List()->SelectRow(1);
    // Code and product code are joined by a slash; 99213 below has no product code and comes back
    // without one.
    EXPECT_EQ(lookup.GetCode(), "99214/P1");
    EXPECT_EQ(lookup.GetCharge(), "$1,234.50");
    EXPECT_EQ(lookup.GetProductCode(), "P1");
    lookup.List()->SelectRow(0);
    EXPECT_EQ(lookup.GetCode(), "99213");
}

TEST_F(CodeDialogsTest, LookupSortIsRememberedPerKind) {
    addCode("Diagnostic Code", "B", "alpha");
    addCode("Diagnostic Code", "A", "beta");
    CCodeLibAdv lookup;
    lookup.SetField("Diagnostic Code");
    lookup.OnInitDialog();
    // The first sort by a column is ascending: "alpha" before "beta" puts B ahead of A. Sorting by
    // the same column again turns the direction round.
    lookup.SortByColumn(1);
    EXPECT_EQ(column(lookup.List(), 0), (std::vector<std::string>{"B", "A"}));
    lookup.SortByColumn(1);
    EXPECT_EQ(GetProfileInt("Defaults", "Code Lookup Sort Column", -1), 1);
    // 0 stands for descending. The default passed here is 1, so a value that was not stored would
    // fail the check.
    EXPECT_EQ(GetProfileInt("Defaults", "Code Lookup Sort Column Order", 1), 0);
    // Procedure codes remember their sort under a name of their own; getting the default -1 back
    // shows that it was not touched.
    EXPECT_EQ(GetProfileInt("Defaults", "Proc Code Lookup Sort Column", -1), -1);
    CCodeLibAdv again;
    again.SetField("Diagnostic Code");
    again.OnInitDialog();
    // The new dialog takes up descending descriptions, "beta" before "alpha", hence A before B.
    EXPECT_EQ(column(again.List(), 0), (std::vector<std::string>{"A", "B"}));
}

TEST_F(CodeDialogsTest, CodeLibrariesAddEditAndDeleteWithoutAQuestion) {
    CCodeLibrariesDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.LibraryName(), "Default");
    // The code field and the report stay disabled until a kind is selected, as a code cannot be
    // stored without one.
    EXPECT_FALSE(control(&dialog, CCodeLibrariesDlg::IDC_CODE)->isEnabled());
    EXPECT_FALSE(control(&dialog, CCodeLibrariesDlg::IDC_REPORT)->isEnabled());
    dialog.OnSelectField("Modifier");
    type(&dialog, CCodeLibrariesDlg::IDC_CODE, "O'1");
    type(&dialog, CCodeLibrariesDlg::IDC_DESCRIPTION, "Doctor's");
    // Control 1 is the button that stores the typed code. The same button adds a new code and
    // saves an edited one.
    click(&dialog, 1);
    EXPECT_EQ(column(dialog.List(), 0), (std::vector<std::string>{"O'1"}));
    // The description is in column 5 of this list, whereas the lookup shows it in column 1.
    EXPECT_EQ(column(dialog.List(), 5), (std::vector<std::string>{"Doctor's"}));
    EXPECT_TRUE(control<QLineEdit>(&dialog, CCodeLibrariesDlg::IDC_CODE)->text().isEmpty());

    dialog.List()->SelectRow(0);
    // Edit copies the selected row into the fields. The code is left as it was, so storing again
    // changes that row and the list still has one.
    click(&dialog, CCodeLibrariesDlg::IDC_EDIT);
    EXPECT_EQ(control<QLineEdit>(&dialog, CCodeLibrariesDlg::IDC_DESCRIPTION)->text(), "Doctor's");
    type(&dialog, CCodeLibrariesDlg::IDC_DESCRIPTION, "Changed");
    click(&dialog, 1);
    EXPECT_EQ(column(dialog.List(), 5), (std::vector<std::string>{"Changed"}));

    dialog.List()->SelectRow(0);
    click(&dialog, CCodeLibrariesDlg::IDC_DELETE);
    EXPECT_EQ(dialog.List()->RowCount(), 0);
    // No message at all was recorded, neither a question before the delete nor an error from the
    // apostrophes.
    EXPECT_TRUE(recorder->shown().empty());
}

TEST_F(CodeDialogsTest, CodeLibrariesDeleteBeforeAnySelectionRemovesTheEmptyCodes) {
    addCode("Modifier", "25", "Kept");
    for (int i = 0; i < 2; ++i)
        db.execute("INSERT INTO \"Code Libraries\" (\"LibField\", \"ContractID\", \"LibraryName\") VALUES ('Modifier', 0, 'Default')");
    CCodeLibrariesDlg dialog;
    dialog.OnInitDialog();
    dialog.OnSelectField("Modifier");
    ASSERT_EQ(dialog.List()->RowCount(), 3);
    // With no row selected yet, the code to delete is empty, and one click removes both rows
    // without a code while "25" stays.
    click(&dialog, CCodeLibrariesDlg::IDC_DELETE);
    EXPECT_EQ(column(dialog.List(), 0), (std::vector<std::string>{"25"}));
}

TEST_F(CodeDialogsTest, CodeLibrariesFailedAddKeepsWhatWasTyped) {
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON \"Code Libraries\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CCodeLibrariesDlg dialog;
    dialog.OnInitDialog();
    dialog.OnSelectField("Modifier");
    type(&dialog, CCodeLibrariesDlg::IDC_CODE, "25");
    type(&dialog, CCodeLibrariesDlg::IDC_DESCRIPTION, "Kept");
    click(&dialog, 1);
    // rfind with position 0 tests whether the message begins with this text; what follows is the
    // database's own wording.
    EXPECT_EQ(lastMessage().rfind("OnAddOrModifyLib: ", 0), 0u);
    // The fields are emptied after a successful store, not before it, so a refused code can be
    // stored again without retyping.
    EXPECT_EQ(control<QLineEdit>(&dialog, CCodeLibrariesDlg::IDC_DESCRIPTION)->text(), "Kept");
}

TEST_F(CodeDialogsTest, CodeLibrariesImportAndExportTell) {
    CCodeLibrariesDlg dialog;
    dialog.OnInitDialog();
    dialog.OnSelectField("Diagnostic Code");
    const auto file = folder.file("codes.DAT");
    // The third line has no tab between code and description, so it is skipped and not counted:
    // two codes from three lines.
    std::ofstream(file, std::ios::binary) << "A1\tFirst\r\nB2\tSecond\r\nbad line\r\n";
    // Upper-case DAT is read as text.
    dialog.ImportFrom(QString::fromStdString(file.string()));
    EXPECT_EQ(lastMessage(), "Import Complete!  2 Codes added or updated.");
    EXPECT_EQ(dialog.List()->RowCount(), 2);
    dialog.ImportFrom(QString::fromStdString(folder.file("missing.txt").string()));
    EXPECT_EQ(lastMessage(), "Could not open " + folder.file("missing.txt").string() + " for import!");
    dialog.ExportTo(QString::fromStdString(folder.file("out.txt").string()));
    EXPECT_EQ(lastMessage(), "Export Complete!  2 Codes exported.");
    // The folder does not exist, so the file cannot be created. This message does not name the
    // path, unlike the one for a failed import.
    dialog.ExportTo(QString::fromStdString(folder.file("no/such/out.txt").string()));
    EXPECT_EQ(lastMessage(), "Could not open file for export");
}

TEST_F(CodeDialogsTest, ProcedureAddComputesTheAdjustmentAndClearsOnlyAfterStoring) {
    CProcCodeLibDlg dialog;
    dialog.OnInitDialog();
    type(&dialog, CProcCodeLibDlg::IDC_CODE, "99213");
    auto* charge = control<QLineEdit>(&dialog, CProcCodeLibDlg::IDC_CHARGE);
    auto* allowed = control<QLineEdit>(&dialog, CProcCodeLibDlg::IDC_ALLOWED);
    charge->setText("100");
    // setText does not move the focus, so the handler for leaving an amount field is called
    // directly. It formats the text as money and works out the adjustment.
    dialog.OnAmountLeft(charge);
    EXPECT_EQ(charge->text(), "$100.00");
    allowed->setText("0");
    dialog.OnAmountLeft(allowed);
    // An allowed amount of 0 gives no adjustment, although 100 - 0 would be 100.
    EXPECT_TRUE(control<QLineEdit>(&dialog, CProcCodeLibDlg::IDC_ADJUSTMENT)->text().isEmpty());
    allowed->setText("80");
    dialog.OnAmountLeft(allowed);
    // Charge less allowed amount: 100 - 80 = 20.
    EXPECT_EQ(control<QLineEdit>(&dialog, CProcCodeLibDlg::IDC_ADJUSTMENT)->text(), "$20.00");

    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON \"Procedure Code Library\" BEGIN SELECT RAISE(ABORT, 'no'); END");
    click(&dialog, 1);
    EXPECT_EQ(control<QLineEdit>(&dialog, CProcCodeLibDlg::IDC_CODE)->text(), "99213");
    db.execute("DROP TRIGGER refuse");
    // The same click again, with nothing retyped: the values kept after the refusal are the ones
    // stored now.
    click(&dialog, 1);
    EXPECT_TRUE(control<QLineEdit>(&dialog, CProcCodeLibDlg::IDC_CODE)->text().isEmpty());
    ASSERT_EQ(dialog.List()->RowCount(), 1);
    EXPECT_EQ(dialog.List()->Text(0, 4), "$20.00");
    EXPECT_EQ(dialog.List()->Text(0, 5), "");
}

TEST_F(CodeDialogsTest, ProcedureMultiDeleteAsksWithTheCount) {
    for (const char* code : {"A", "B", "C", "D", "E", "F"}) addProc(code, "1");
    CProcCodeLibDlg dialog;
    dialog.OnInitDialog();
    dialog.List()->selectAll();
    // Takes the last of the six rows out of the selection, leaving A to E. The Rows flag widens
    // the one index to its whole row, so no cell of F stays selected.
    dialog.List()->selectionModel()->select(dialog.List()->model()->index(5, 0),
                                            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    dialog.DeleteSelectedCodes();
    EXPECT_EQ(lastMessage(), "Are you sure you want to delete these 5 codes?");
    EXPECT_EQ(column(dialog.List(), 0), (std::vector<std::string>{"F"}));
    // The table is counted as well, so the codes are known to be gone from the database and not
    // just from the list.
    EXPECT_EQ(count("Procedure Code Library"), 1);
}

TEST_F(CodeDialogsTest, ProcedureNewLibraryThroughTheNamePrompt) {
    CProcCodeLibDlg dialog;
    dialog.OnInitDialog();
    recorder->queueTextAnswer(std::string("Specialist's"));
    // "<New>" is an entry of the library list that asks for a name; the answer becomes the current
    // library, apostrophe included.
    dialog.OnSelectLibrary("<New>");
    EXPECT_EQ(dialog.CurrentLibrary(), "Specialist's");
    ASSERT_EQ(recorder->textQuestions().size(), 1u);
    EXPECT_EQ(recorder->textQuestions()[0].caption, "Enter the new library name");
    // No value stands for a cancelled prompt. The dialog then goes to "Default" and does not stay
    // with the library chosen before.
    recorder->queueTextAnswer(std::nullopt);
    dialog.OnSelectLibrary("<New>");
    EXPECT_EQ(dialog.CurrentLibrary(), "Default");
}

}  // namespace
