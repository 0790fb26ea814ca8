/*
 * Drives the payer library, payer selection and physician library dialogs through their controls,
 * against the fixture's billing database. Tests store rows first, through the store functions or
 * plain SQL, then build the dialog, act on it, and read the result from the tables, the dialog and
 * the recorded messages. Answers must be queued before the click that raises the question; a
 * question without a queued answer is answered as Enter would answer it. Control 1 is the save
 * button in both library dialogs. The registry link cases need neither a dialog nor a database.
 */
#include "quorvia/libraries/LibraryHooks.h"
#include "quorvia/libraries/PayerLibraryDlg.h"
#include "quorvia/libraries/PhyLibraryDlg.h"
#include "quorvia/libraries/SelectPayerDlg.h"
#include "quorvia/libraries/tests/DialogTestSupport.h"

#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/CodeComboBox.h"
#include "quorvia/controls/ColumnListCombo.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/libraries/io/PayerStore.h"
#include "quorvia/libraries/io/PhysicianStore.h"
#include "platform/uitesting/WindowAudit.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using dialogtest::DialogTest;

class PayerDialogsTest : public DialogTest {
protected:
    // Stores a payer with nothing but a name and returns its key. Call it before building a
    // dialog: the list is filled during construction, and later changes to the table need
    // FillPayerList.
    std::int64_t payer(const std::string& name) {
        PayerRecord record;
        record.name = name;
        return SavePayer(db, record);
    }
    // Stores a patient whose primary payer is the given key, which makes that payer count as in
    // use, and returns the patient's ID.
    std::int64_t patientWith(std::int64_t primary) {
        db.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\", \"PrimaryPayerFKey\") VALUES ('P', 0, ?1)")
            .bind(1, primary)
            .exec();
        return db.lastInsertId();
    }
    // Finds a row by the payer's key, so that tests do not depend on the order of the list. Gives
    // -1 when the key is not listed.
    static int rowOf(const LibraryList* list, std::int64_t key) {
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->Data(row) == key) return row;
        return -1;
    }
};

TEST_F(PayerDialogsTest, TypeCodesAndGreyedReports) {
    CPayerLibraryDlg dialog;
    auto* codes = control<CColumnListCombo>(&dialog, CPayerLibraryDlg::IDC_INS_TYPE);
    // ASSERT stops the test here if the count is wrong, so the fixed rows read below exist.
    ASSERT_EQ(codes->count(), 26);
    EXPECT_EQ(codes->GetItemText(15), "MA");
    EXPECT_EQ(codes->GetItemText(16), "");
    EXPECT_EQ(codes->GetItemText(20), "15");
    // Row 16 is blank, so blank rows are let through; the text of the others must pass the same
    // code check that saving relies on.
    for (int row = 0; row < codes->count(); ++row)
        EXPECT_TRUE(codes->GetItemText(row).isEmpty() || IsInsuranceTypeCode(codes->GetItemText(row).toStdString())) << row;
    EXPECT_FALSE(control(&dialog, CPayerLibraryDlg::IDC_LIST_REPORT)->isEnabled());
    EXPECT_FALSE(control(&dialog, CPayerLibraryDlg::IDC_USAGE_REPORT)->isEnabled());
}

// The box takes the codes of its list only: "CI" (a claim filing indicator) cannot be typed,
// lower case becomes upper case, and a code that is not one (the beginning of one, or what an
// entry held before the list was checked) is refused with a message and nothing is saved.
TEST_F(PayerDialogsTest, TheInsuranceTypeTakesOnlyTheCodesOfItsList) {
    CPayerLibraryDlg dialog;
    dialog.show();
    auto* codes = control<CColumnListCombo>(&dialog, CPayerLibraryDlg::IDC_INS_TYPE);
    type(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME, "Acme");
    QTest::keyClicks(codes->lineEdit(), "CI");
    EXPECT_EQ(codes->currentText(), "C");
    click(&dialog, 1);
    EXPECT_EQ(lastMessage(), "\"C\" is not an insurance type code: choose the \"Ins. Type Code:\" from its list, or leave it "
                             "empty.");
    EXPECT_EQ(count("Payer Table"), 0);

    codes->lineEdit()->clear();
    QTest::keyClicks(codes->lineEdit(), "mb");
    EXPECT_EQ(codes->currentText(), "MB");
    click(&dialog, 1);
    ASSERT_EQ(count("Payer Table"), 1);
    EXPECT_EQ(scalar(R"(SELECT "PayerRecCode" FROM "Payer Table")"), "MB");

    // Written by SQL, the code gets past the box's check on typing. The list is refilled and the
    // payer loaded with Edit, which shows the stored "CI" as it is; only the save refuses it, and
    // the table keeps the old value.
    db.execute(R"(UPDATE "Payer Table" SET "PayerRecCode" = 'CI')");
    dialog.FillPayerList();
    dialog.List()->SelectRow(0);
    click(&dialog, CPayerLibraryDlg::IDC_EDIT);
    EXPECT_EQ(codes->currentText(), "CI");
    click(&dialog, 1);
    EXPECT_NE(lastMessage().find("\"CI\" is not an insurance type code"), std::string::npos) << lastMessage();
    EXPECT_EQ(scalar(R"(SELECT "PayerRecCode" FROM "Payer Table")"), "CI");
}

// Typed and left, the insurance type reads with its words; the payer keeps the bare code.
TEST_F(PayerDialogsTest, TheInsuranceTypeShowsItsWordsClosedAndSavesTheBareCode) {
    CPayerLibraryDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Focus moves only within an active window, and the text drawn depends on whether the caret is
    // in the box. Without this wait the two checks of the drawn text could run before focus works.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* codes = control<CColumnListCombo>(&dialog, CPayerLibraryDlg::IDC_INS_TYPE);
    type(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME, "Acme");
    codes->lineEdit()->setFocus();
    QTest::keyClicks(codes->lineEdit(), "mb");
    EXPECT_EQ(codes->DrawnClosedText(), "MB") << "while the caret is in it";
    // Moving the focus to another field closes the box. The same entry then reads "MB - Medicare
    // Part B" instead of "MB".
    control(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME)->setFocus();
    EXPECT_EQ(codes->DrawnClosedText(), "MB - Medicare Part B");
    EXPECT_EQ(qv::ui::codesWithoutWords(&dialog), QStringList{});
    click(&dialog, 1);
    EXPECT_EQ(scalar(R"(SELECT "PayerRecCode" FROM "Payer Table")"), "MB");
}

// The four refused texts are one above the range, one below it, one that is no number and an empty
// one, so the field may not be left blank. 999, the upper limit itself, is saved and leaves the
// dialog unchanged.
TEST_F(PayerDialogsTest, FollowupDaysOutsideZeroTo999AreRefused) {
    CPayerLibraryDlg dialog;
    type(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME, "Acme");
    for (const char* typed : {"1000", "-1", "abc", ""}) {
        control<QLineEdit>(&dialog, CPayerLibraryDlg::IDC_FOLLOWUP)->setText(typed);
        click(&dialog, 1);
        EXPECT_EQ(count("Payer Table"), 0) << typed;
    }
    control<QLineEdit>(&dialog, CPayerLibraryDlg::IDC_FOLLOWUP)->setText("999");
    click(&dialog, 1);
    EXPECT_EQ(count("Payer Table"), 1);
    EXPECT_FALSE(dialog.Changed());
}

TEST_F(PayerDialogsTest, FailedSaveKeepsWhatWasTyped) {
    // The trigger makes SQLite abort each insert into the payer table, so the save passes the
    // dialog's own checks and fails in the database.
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON \"Payer Table\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CPayerLibraryDlg dialog;
    type(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME, "O'Brien Mutual");
    click(&dialog, 1);
    // rfind with position 0 tests only for the prefix, so the wording of the database error after
    // it may vary.
    EXPECT_EQ(lastMessage().rfind("AddOrModifyCode: ", 0), 0u);
    EXPECT_EQ(control<QLineEdit>(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME)->text(), "O'Brien Mutual");
    EXPECT_TRUE(dialog.Changed());
}

TEST_F(PayerDialogsTest, EditThenSaveChangesTheLoadedPayer) {
    const std::int64_t key = payer("Acme");
    CPayerLibraryDlg dialog;
    dialog.List()->SelectRow(rowOf(dialog.List(), key));
    click(&dialog, CPayerLibraryDlg::IDC_EDIT);
    EXPECT_EQ(dialog.EditedKey(), key);
    type(&dialog, CPayerLibraryDlg::IDC_ADDRESS1, "1 Main");
    click(&dialog, 1);
    EXPECT_EQ(count("Payer Table"), 1);
    EXPECT_EQ(GetPayer(db, key)->addr1, "1 Main");
    // After the save no payer is loaded any more: key 0 stands for a new entry, so what is typed
    // next does not overwrite Acme.
    EXPECT_EQ(dialog.EditedKey(), 0);
}

// A payer saved under another payer's name (in other capitals, with blanks around it) is asked
// about, the other named by where it is: Enter adds nothing and keeps what was typed, Yes adds it.
// Enter at the question about a payer without a name adds nothing either. A payer edited under
// its own name is saved without a question, though another payer has that name.
TEST_F(PayerDialogsTest, APayerSavedUnderAnotherPayersNameIsAskedAbout) {
    PayerRecord medicare;
    medicare.name = "Medicare";
    medicare.addr1 = "PO Box 1";
    medicare.state = "TX";
    medicare.payerId = "04402";
    const std::int64_t first = SavePayer(db, medicare);
    CPayerLibraryDlg dialog;
    type(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME, " MEDICARE");
    // No answer is queued, so the question gets its default, which is not to save. The table stays
    // at one payer and the typed name keeps its leading blank.
    click(&dialog, 1);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(lastMessage(), "The Payer Library already has a payer named 'Medicare' (PO Box 1, TX; payer ID 04402).\n\n"
                             "Do you want to save this payer under the same name as well?");
    EXPECT_EQ(count("Payer Table"), 1);
    EXPECT_EQ(control<QLineEdit>(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME)->text(), " MEDICARE");
    EXPECT_TRUE(dialog.Changed());

    // The entry is still in the boxes, so the same click asks again and this time stores a second
    // payer under the name.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(&dialog, 1);
    EXPECT_EQ(count("Payer Table"), 2);

    // The first payer now shares its name with the second. Only its address changes, so the number
    // of messages stays at the two from before.
    dialog.List()->SelectRow(rowOf(dialog.List(), first));
    click(&dialog, CPayerLibraryDlg::IDC_EDIT);
    type(&dialog, CPayerLibraryDlg::IDC_ADDRESS1, "PO Box 2");
    click(&dialog, 1);
    EXPECT_EQ(recorder->shown().size(), 2u) << "no question for a payer's own name";
    EXPECT_EQ(GetPayer(db, first)->addr1, "PO Box 2");

    // The save above emptied the boxes, so this entry has an address but no name. The question
    // about the missing name gets no queued answer, and the count stays at 2.
    type(&dialog, CPayerLibraryDlg::IDC_ADDRESS1, "No name");
    click(&dialog, 1);
    EXPECT_EQ(lastMessage(), "This payer does not have a name, are you sure you want to add it?");
    EXPECT_EQ(count("Payer Table"), 2);
}

// Close or a double-click after typing asks to save; a save refused there (a follow-up of 1000
// days) keeps what was typed: the dialog stays open, and no other payer is loaded over it.
TEST_F(PayerDialogsTest, ARefusedSaveOnCloseOrDoubleClickKeepsWhatWasTyped) {
    const std::int64_t key = payer("Acme");
    CPayerLibraryDlg dialog;
    // The dialog has to be visible first, or the check after reject() could not tell a dialog that
    // stayed open from one never shown.
    dialog.show();
    type(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME, "Beta");
    control<QLineEdit>(&dialog, CPayerLibraryDlg::IDC_FOLLOWUP)->setText("1000");
    // Yes agrees to save, but the save then fails on the 1000 days. reject() must notice that
    // failure and not close the dialog.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(lastMessage(), "Please enter an integer between 0 and 999.");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    // The signal is emitted by hand in place of a mouse double-click. The second Yes leads to the
    // same refused save, so Acme is not loaded: the name stays "Beta" and the edited key stays 0.
    emit dialog.List()->rowDoubleClicked(rowOf(dialog.List(), key));
    EXPECT_EQ(control<QLineEdit>(&dialog, CPayerLibraryDlg::IDC_PAYER_NAME)->text(), "Beta");
    EXPECT_EQ(dialog.EditedKey(), 0);
    EXPECT_EQ(count("Payer Table"), 1);
}

// Deleting a payer in use asks two questions in turn: whether to see the usage report, and then
// whether to delete. The three attempts answer them Yes; No and Enter; No and Yes. Only the last
// one deletes.
TEST_F(PayerDialogsTest, DeleteOfAPayerInUse) {
    const std::int64_t key = payer("Used");
    const std::int64_t patient = patientWith(key);
    CPayerLibraryDlg dialog;
    // Yes to the usage report: reports are not available yet, nothing is deleted.
    dialog.List()->SelectRow(rowOf(dialog.List(), key));
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(&dialog, CPayerLibraryDlg::IDC_DELETE);
    EXPECT_NE(lastMessage().find(qv::kReportsNotAvailable), std::string::npos);
    EXPECT_TRUE(GetPayer(db, key));
    // Each attempt selects the row again, so it does not depend on what the attempt before left
    // selected.
    dialog.List()->SelectRow(rowOf(dialog.List(), key));
    // No, then Enter at the delete question: nothing is deleted.
    recorder->queueAnswer(qv::MessageAnswer::No);
    click(&dialog, CPayerLibraryDlg::IDC_DELETE);
    EXPECT_EQ(lastMessage(), "Are you sure you want to delete this payer?");
    EXPECT_TRUE(GetPayer(db, key));
    // No, then Yes: the patient's reference goes with the payer.
    dialog.List()->SelectRow(rowOf(dialog.List(), key));
    // Queued answers are used in order: No goes to the usage report, Yes to the deletion.
    recorder->queueAnswer(qv::MessageAnswer::No);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(&dialog, CPayerLibraryDlg::IDC_DELETE);
    EXPECT_EQ(lastMessage(), "Are you sure you want to delete this payer?");
    EXPECT_FALSE(GetPayer(db, key));
    // The patient stays and its reference is set to 0, so it does not point to a payer that is
    // gone.
    EXPECT_EQ(scalar("SELECT PrimaryPayerFKey FROM \"Patient Table\" WHERE PatientID = " + std::to_string(patient)), "0");
    EXPECT_EQ(dialog.List()->RowCount(), 0);
}

TEST_F(PayerDialogsTest, SelectPayerNeedsARowAndGivesThePayer) {
    const std::int64_t key = payer("Acme");
    CSelectPayerDlg dialog;
    // With no row selected, accept() shows the message and leaves the result at 0 instead of
    // closing with Accepted.
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(lastMessage(), "Choose a payer in the list first.");
    PayerRecord record;
    // A mark to show what GetSelectedPayer leaves alone: it fills in the key and name, but the
    // phone set here survives, although the stored payer has none. Callers must not expect a
    // complete record.
    record.phone = "kept";
    EXPECT_FALSE(dialog.GetSelectedPayer(record));
    dialog.List()->SelectRow(rowOf(dialog.List(), key));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.GetSelectedPayer(record));
    EXPECT_EQ(record.key, key);
    EXPECT_EQ(record.name, "Acme");
    EXPECT_EQ(record.phone, "kept");
}

// The list shows the row the keyboard stands on as soon as it has the focus, selected or not.
TEST_F(PayerDialogsTest, SelectPayerTakesTheRowTheKeyboardStandsOnWithEnter) {
    payer("Acme");
    const std::int64_t second = payer("Bolt Health");
    CSelectPayerDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.List()->setFocus();
    // NoUpdate moves the current row without selecting it. SelectedRow() is therefore still -1,
    // and Enter has to fall back on the current row.
    dialog.List()->selectionModel()->setCurrentIndex(dialog.List()->model()->index(rowOf(dialog.List(), second), 0),
                                                     QItemSelectionModel::NoUpdate);
    ASSERT_EQ(dialog.List()->SelectedRow(), -1);
    QTest::keyClick(dialog.List(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenKey(), second);
}

// A payer's whole name shows in both lists that pick or edit payers.
TEST_F(PayerDialogsTest, PayerListsShowALongNameWhole) {
    payer("Blue Cross and Blue Shield of Texas");
    CSelectPayerDlg select;
    CPayerLibraryDlg library;
    QStringList findings;
    for (QDialog* dialog : {static_cast<QDialog*>(&select), static_cast<QDialog*>(&library)}) {
        dialog->show();
        // Lets the pending layout and paint events run, so the audit measures cells at the size
        // they are shown.
        QApplication::processEvents();
        for (const QString& finding : qv::ui::auditWindow(dialog)) {
            // Only findings about cells count here; the audit's other findings are passed over.
            if (finding.contains(QStringLiteral("cell "))) findings << dialog->windowTitle() + ": " + finding;
        }
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(PayerDialogsTest, SelectPayerReloadsAfterTheLibrary) {
    const std::int64_t key = payer("Gone");
    CSelectPayerDlg dialog;
    // The runner takes the place of opening the payer library, and deletes the payer as a user
    // might do there. The list must be read again once it returns, or it would still offer the
    // deleted payer.
    dialog.SetLibraryRunner([&](QWidget*) { DeletePayer(db, key); });
    dialog.List()->SelectRow(0);
    click(&dialog, CSelectPayerDlg::IDC_PAYER_LIBRARY);
    EXPECT_EQ(dialog.List()->RowCount(), 0);
    // The list is empty now, so nothing can be accepted and the chosen key is -1.
    dialog.accept();
    EXPECT_EQ(dialog.ChosenKey(), -1);
}

// ---- Providers ---------------------------------------------------------------------------------

struct NpiCase {
    // Selects the kind of search: true gives searchType=ind with first and last name, false gives
    // searchType=org with the name as orgName.
    bool person;
    const char* last;
    // Used for a person only; for an organisation it is left out of the link even when given.
    const char* first;
    const char* state;
    const char* url;
};

// Derives from the plain test class, not from DialogTest, because the link is built from its
// arguments alone.
class NpiLinks : public ::testing::TestWithParam<NpiCase> {};

TEST_P(NpiLinks, EncodedHttpsQuery) {
    const NpiCase& c = GetParam();
    EXPECT_EQ(BuildNpiLink("registry.example", c.person, c.last, c.first, c.state).toStdString(), c.url);
}

// Empty parts leave out their whole parameter, and the first name comes before the last.
// Characters that mean something in a URL must be encoded: in "A&B=C #1" the & becomes %26, =
// becomes %3D, the blank %20 and # %23. A bare & would end the name early, and a bare # would cut
// off the rest of the query.
INSTANTIATE_TEST_SUITE_P(
    Names, NpiLinks,
    ::testing::Values(
        NpiCase{true, "Smith", "", "TX",
                "https://registry.example/NPPES/NPIRegistrySearch.do?searchType=ind&subAction=Search&lastName=Smith&state=TX"},
        NpiCase{true, "O'Hara", "Ann Marie", "",
                "https://registry.example/NPPES/NPIRegistrySearch.do?searchType=ind&subAction=Search&firstName=Ann%20Marie"
                "&lastName=O%27Hara"},
        NpiCase{false, "A&B=C #1", "Ignored", "",
                "https://registry.example/NPPES/NPIRegistrySearch.do?searchType=org&subAction=Search&orgName=A%26B%3DC%20%231"}));

class PhysicianDialogTest : public DialogTest {
protected:
    QComboBox* classification(const CPhyLibraryDlg& dialog) {
        return control<QComboBox>(&dialog, CPhyLibraryDlg::IDC_CLASSIFICATION);
    }
    // Setting the index in code does not emit textActivated, which Qt sends only for a user's
    // choice, so it is emitted by hand. The text must match an item: findText gives -1 otherwise,
    // and that clears the choice.
    void chooseClass(CPhyLibraryDlg& dialog, const QString& text) {
        auto* box = classification(dialog);
        box->setCurrentIndex(box->findText(text));
        emit box->textActivated(text);
    }
};

// The box starts with 6 classes. A stored entry of type General adds one and the ANSI837I setting
// adds Attending at the top, which makes 8. The box is filled when the dialog is built, so a new
// dialog is needed to see the change.
TEST_F(PhysicianDialogTest, ClassificationsGeneralOnlyWhenStoredAttendingOnlyForInstitutional) {
    {
        CPhyLibraryDlg dialog;
        EXPECT_EQ(classification(dialog)->count(), 6);
    }
    PhysicianEntry general;
    general.name = "G";
    general.type = "General";
    SavePhysician(db, general);
    WriteProfileInt("Defaults", "ANSI837I", 1);
    CPhyLibraryDlg dialog;
    EXPECT_EQ(classification(dialog)->count(), 8);
    EXPECT_EQ(classification(dialog)->itemText(0), "Attending");
}

// Checks come one at a time, the classification before the name. A name of blanks counts as empty,
// so once Facility is chosen the same entry is refused for its name.
TEST_F(PhysicianDialogTest, SaveNeedsClassificationAndName) {
    CPhyLibraryDlg dialog;
    type(&dialog, CPhyLibraryDlg::IDC_FULL_NAME, "   ");
    click(&dialog, 1);
    EXPECT_EQ(lastMessage(), "The classification field is required");
    chooseClass(dialog, "Facility");
    // Choosing Facility also switches the entry to a non-person, which disables the first name.
    EXPECT_TRUE(control<QRadioButton>(&dialog, CPhyLibraryDlg::IDC_NON_PERSON)->isChecked());
    EXPECT_FALSE(control(&dialog, CPhyLibraryDlg::IDC_FIRST_NAME)->isEnabled());
    click(&dialog, 1);
    EXPECT_EQ(lastMessage(), "The Entity Name field is required");
    type(&dialog, CPhyLibraryDlg::IDC_FULL_NAME, "St. Mary's");
    click(&dialog, 1);
    ASSERT_EQ(count("Physician Library Table"), 1);
    // Joins the two columns into one text: entity type 2, for a non-person, followed by the class
    // "Facility".
    EXPECT_EQ(scalar("SELECT PhyEntityType || PhyType FROM \"Physician Library Table\""), "2Facility");
    EXPECT_EQ(control<QListWidget>(&dialog, CPhyLibraryDlg::IDC_LIST)->count(), 1);
}

// The tax ID type chosen by its first key reads with its words; the entry keeps the bare code.
TEST_F(PhysicianDialogTest, TheTaxIdTypeShowsItsWordsClosedAndSavesTheBareCode) {
    CPhyLibraryDlg dialog;
    dialog.show();
    type(&dialog, CPhyLibraryDlg::IDC_FULL_NAME, "St. Mary's");
    chooseClass(dialog, "Facility");
    auto* taxType = control<CCodeComboBox>(&dialog, CPhyLibraryDlg::IDC_TAX_ID_TYPE);
    // The key goes to the closed box, which jumps to the entry beginning with 2.
    QTest::keyClicks(taxType, "2");
    EXPECT_EQ(taxType->DrawnClosedText(), "24 - Tax ID Number");
    click(&dialog, 1);
    EXPECT_EQ(scalar(R"(SELECT "PhyPrimaryCodeType" FROM "Physician Library Table")"), "24");
}

// A person goes out on claims by first and last name: typed as a full name only, it is split as
// every screen splits a name; without a first name it is not stored.
TEST_F(PhysicianDialogTest, APersonIsSavedWithFirstAndLastName) {
    CPhyLibraryDlg dialog;
    // "Dr. Who" yields the last name Who but no first name, so the save is refused until "Ann" is
    // typed in its own box.
    type(&dialog, CPhyLibraryDlg::IDC_FULL_NAME, "Dr. Who");
    chooseClass(dialog, "Rendering");
    ASSERT_TRUE(control<QRadioButton>(&dialog, CPhyLibraryDlg::IDC_PERSON)->isChecked());
    EXPECT_FALSE(dialog.SaveIfDirty(false));
    EXPECT_EQ(lastMessage(), "A person's entry needs a first and a last name: claims send both.  Enter them under "
                             "\"First name:\" and \"Last or organization name:\".");
    EXPECT_EQ(count("Physician Library Table"), 0);
    type(&dialog, CPhyLibraryDlg::IDC_FIRST_NAME, "Ann");
    click(&dialog, 1);
    // The part before the comma is the last name, then come first and middle name: Reyes, Alan, B.
    // MD goes into none of the three but stays in the full name.
    type(&dialog, CPhyLibraryDlg::IDC_FULL_NAME, "Reyes, Alan B MD");
    chooseClass(dialog, "Rendering");
    click(&dialog, 1);
    // In SQL, joining text with NULL gives NULL, so coalesce keeps an entry without a middle name
    // from vanishing out of the result.
    EXPECT_EQ(scalar("SELECT group_concat(PhyName || '|' || PhyFirstName || '|' || coalesce(PhyMiddleName, '') || '|' || "
                     "PhyLastName, ';') FROM \"Physician Library Table\""),
              "Dr. Who|Ann||Who;Reyes, Alan B MD|Alan|B|Reyes");
}

// The full name typed by keys is split into the name boxes as it is left, as every screen splits a
// typed name; parts already typed, or an organisation, are left as they are.
TEST_F(PhysicianDialogTest, AFullNameIsSplitIntoItsPartsAsItIsLeft) {
    struct Case {
        const char* typed;
        // Typed into the last name before the full name is entered. If it is not empty, the split
        // must not happen.
        const char* lastBefore;
        bool organisation;
        const char* parts;   // last|first|middle shown after leaving the full name
    };
    // The third case would split into PATEL and SUSAN, but the last name is already there, so even
    // the empty first name stays empty. In the fourth, the organisation's name goes into no part
    // at all.
    const Case cases[] = {{"PATEL, SUSAN", "", false, "PATEL|SUSAN|"},
                          {"Susan R. Patel", "", false, "Patel|Susan|R"},
                          {"PATEL, SUSAN", "Patel-Rao", false, "Patel-Rao||"},
                          {"Acme Lab", "", true, "||"}};
    for (const Case& c : cases) {
        CPhyLibraryDlg dialog;
        (c.organisation ? control<QRadioButton>(&dialog, CPhyLibraryDlg::IDC_NON_PERSON)
                        : control<QRadioButton>(&dialog, CPhyLibraryDlg::IDC_PERSON))
            ->click();
        type(&dialog, CPhyLibraryDlg::IDC_LAST_NAME, c.lastBefore);
        auto* full = control<QLineEdit>(&dialog, CPhyLibraryDlg::IDC_FULL_NAME);
        // Real key presses are used instead of type(), because the split waits for the field to be
        // finished. Return finishes it without moving the focus.
        QTest::keyClicks(full, c.typed);
        QTest::keyClick(full, Qt::Key_Return);
        auto text = [&](int id) { return control<QLineEdit>(&dialog, id)->text().toStdString(); };
        EXPECT_EQ(text(CPhyLibraryDlg::IDC_LAST_NAME) + "|" + text(CPhyLibraryDlg::IDC_FIRST_NAME) + "|" +
                      text(CPhyLibraryDlg::IDC_MIDDLE),
                  c.parts)
            << c.typed;
    }
}

TEST_F(PhysicianDialogTest, RefusedIdRowsKeepTheEntryDirtyAndAreNotLost) {
    CPhyLibraryDlg dialog;
    type(&dialog, CPhyLibraryDlg::IDC_FULL_NAME, "Dr Ann Who");
    chooseClass(dialog, "Rendering");
    CVSFlexGrid* grid = dialog.Grid();
    // The grid counts its header as row 0 while the model does not, so grid row 1 is model row 0.
    // Columns are the same in both.
    auto edit = [&](long row, long col, const QString& text) {
        grid->model()->setData(grid->model()->index(static_cast<int>(row - 1), static_cast<int>(col)), text, Qt::EditRole);
    };
    edit(1, CPhyLibraryDlg::ColPayer, "0");
    edit(1, CPhyLibraryDlg::ColNumber, "12345");   // no type
    edit(2, CPhyLibraryDlg::ColType, "1C");
    edit(2, CPhyLibraryDlg::ColNumber, "O'9");
    // The header, the two rows typed into and a new blank row for the next ID make four.
    ASSERT_EQ(grid->GetRows(), 4);
    EXPECT_EQ(grid->GetTextMatrix(1, 0), "Del");
    // Rows are saved one by one: row 1 is refused for its missing type, while row 2 is stored all
    // the same. The entry stays changed, so a later save can still pick up row 1.
    EXPECT_FALSE(dialog.SaveIfDirty(false));
    EXPECT_EQ(lastMessage(), "The ID Type is a required field.  Delete the record before closing.");
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(count("Physician ID Table"), 1);
    // Fixing the row saves it; the stored row is not written twice.
    edit(1, CPhyLibraryDlg::ColType, "G2");
    EXPECT_TRUE(dialog.SaveIfDirty(false));
    // 2 and not 3: row 2 was stored by the first attempt, and only row 1 is added now.
    EXPECT_EQ(count("Physician ID Table"), 2);
    EXPECT_FALSE(dialog.Changed());
    EXPECT_EQ(scalar("SELECT count(*) FROM \"Physician ID Table\" WHERE PhyRecFID = " + std::to_string(dialog.CurrentId())), "2");
}

TEST_F(PhysicianDialogTest, TheCurrentGridCellIsYellow) {
    CPhyLibraryDlg dialog;
    CVSFlexGrid* grid = dialog.Grid();
    grid->Select(1, CPhyLibraryDlg::ColNumber);
    // The lowest byte of the colour number is red and the highest blue, so 0x00FFFF is full red
    // and green, which is yellow.
    EXPECT_EQ(grid->GetCell(CVSFlexGrid::kCellBackColor, 1, CPhyLibraryDlg::ColNumber).toLongLong(), 0x00FFFF);
    grid->Select(1, CPhyLibraryDlg::ColType);
    // The cell that was left goes back to 0, so only one cell is marked at a time. Marking cells
    // must not count as a change to the entry.
    EXPECT_EQ(grid->GetCell(CVSFlexGrid::kCellBackColor, 1, CPhyLibraryDlg::ColNumber).toLongLong(), 0);
    EXPECT_EQ(grid->GetCell(CVSFlexGrid::kCellBackColor, 1, CPhyLibraryDlg::ColType).toLongLong(), 0x00FFFF);
    EXPECT_FALSE(dialog.Changed());
}

TEST_F(PhysicianDialogTest, DeleteOfAnEntryInUseIsRefusedWhileOthersHoldLocks) {
    PhysicianEntry entry;
    entry.name = "Used";
    entry.type = "Rendering";
    const std::int64_t id = SavePhysician(db, entry);
    db.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"ContractID\") VALUES ('P', 0)");
    // This claim is what makes the physician count as in use. lastInsertId() must be read before
    // another insert, since it gives the patient added just above.
    db.prepare("INSERT INTO \"Claim Form Table\" (\"PatientID\", \"RenderingPhyFID\") VALUES (?1, ?2)")
        .bind(1, db.lastInsertId())
        .bind(2, id)
        .exec();
    // Two lock rows under different user names, W0 and W1, stand for other people at work. Their
    // patient IDs, 100 and 101, have nothing to do with the patient above.
    for (int i = 0; i < 2; ++i)
        db.prepare("INSERT INTO \"Record Lock Table\" (\"lngPatientFID\", \"strUserName\") VALUES (?1, ?2)")
            .bind(1, 100 + i)
            .bind(2, "W" + std::to_string(i))
            .exec();
    CPhyLibraryDlg dialog;
    // Making the row current loads the entry, and Delete acts on the loaded entry.
    control<QListWidget>(&dialog, CPhyLibraryDlg::IDC_LIST)->setCurrentRow(0);
    ASSERT_EQ(dialog.CurrentId(), id);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(&dialog, CPhyLibraryDlg::IDC_DELETE);
    EXPECT_EQ(lastMessage().rfind("Additional users are still in the system", 0), 0u);
    EXPECT_TRUE(GetPhysician(db, id));

    db.execute("DELETE FROM \"Record Lock Table\"");
    // With the locks gone the deletion gets further and needs a second Yes. The claim remains,
    // with its reference set to 0, and no entry is loaded afterwards.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(&dialog, CPhyLibraryDlg::IDC_DELETE);
    EXPECT_FALSE(GetPhysician(db, id));
    EXPECT_EQ(scalar("SELECT RenderingPhyFID FROM \"Claim Form Table\""), "0");
    EXPECT_EQ(dialog.CurrentId(), 0);
}

}  // namespace
