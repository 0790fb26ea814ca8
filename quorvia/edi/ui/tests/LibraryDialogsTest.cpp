// The Previous Submission Reports, Submitter/Receiver Library and Send Exported Claims dialogs
// offscreen, driven by control ids.
#include "quorvia/edi/ui/tests/EdiDialogFixture.h"

#include "platform/testing/TempFolder.h"
#include "platform/uitesting/WindowAudit.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/MultiColumnComboBox.h"
#include "quorvia/db/CurrentSchema.h"
#include "quorvia/edi/export/PrintImageExport.h"
#include "quorvia/edi/ui/ExportClaimsDlg.h"
#include "quorvia/edi/ui/ReceiverLibraryDlg.h"
#include "quorvia/edi/ui/SendExportedClaimsDlg.h"
#include "quorvia/edi/ui/SubmissionReportsDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Claims 1 and 2 share a file name and batch number and so make one batch of two. Claim 3 has no
// submission number, and claim 4 is the one claim of contract 7. A dialog set to contract 0
// therefore lists two batches, and one with no contract set lists three.
class SubmissionReportsTest : public editest::EdiDialogTest {
protected:
    void SetUp() override {
        EdiDialogTest::SetUp();
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName") VALUES (1, 'Lee'))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "strFileName",
                      "strBatchNumber", "ExportSubmissionNumber", "ExportFunctionalGroupNum") VALUES
            (1, 1, 0, 'old.txt', '20240101080000', 5, 50), (2, 1, 0, 'old.txt', '20240101080000', 5, 51),
            (3, 1, 0, 'new.txt', '20261213094502', NULL, 90), (4, 1, 7, 'other.txt', '20250101000000', 6, 60))");
    }
    // Reads one column from top to bottom. QTableWidget::item gives null for a cell that was never
    // filled, so this may be asked only for columns in which the dialog puts an item on each row.
    static std::vector<QString> column(const CSubmissionReportsDlg& dialog, int c) {
        std::vector<QString> texts;
        for (int row = 0; row < dialog.List()->rowCount(); ++row) texts.push_back(dialog.List()->item(row, c)->text());
        return texts;
    }
};

// Column 0 holds the file name, 3 the time of the batch, 4 the submission number and 6 the number
// of claims in the batch.
TEST_F(SubmissionReportsTest, ListsBatchesNewestFirstAndReturnsTheChosenOne) {
    CSubmissionReportsDlg dialog;
    // Set before OnInitDialog, because the rows are expected straight after it. With contract 0,
    // other.txt of contract 7 must not appear.
    dialog.SetContractID("0");
    dialog.OnInitDialog();
    EXPECT_EQ(column(dialog, 0), (std::vector<QString>{"new.txt", "old.txt"}));
    // The time is read out of the batch number: 20261213094502 is 2026-12-13 09:45:02, shown month
    // first and without the seconds.
    EXPECT_EQ(column(dialog, 3), (std::vector<QString>{"12/13/2026 09:45", "01/01/2024 08:00"}));
    // Claim 3 was stored with a NULL submission number, which the list shows as N/A rather than as
    // a blank or a zero.
    EXPECT_EQ(column(dialog, 4), (std::vector<QString>{"N/A", "5"}));
    // Claims 1 and 2 fold into a single row with the count 2, even though their functional group
    // numbers, 50 and 51, differ.
    EXPECT_EQ(column(dialog, 6), (std::vector<QString>{"1", "2"}));
    control(&dialog, 1)->click();   // nothing chosen: stays open
    // A QDialog's result is 0 until something finishes it, so this shows that the click on button
    // 1 did not accept the dialog.
    EXPECT_EQ(dialog.result(), 0);
    // Row 1 is the older batch, so the chosen name and number below cannot come from a default to
    // the first row.
    dialog.List()->selectRow(1);
    control(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenFileName(), "old.txt");
    EXPECT_EQ(dialog.ChosenBatchNumber(), "20240101080000");
}

// The direction of a sort outlives the dialog in which it was clicked: the first click on a
// heading sorts upwards, and the next click on it sorts downwards, even in another dialog.
TEST_F(SubmissionReportsTest, SortingContinuesInTheNextDialog) {
    {
        // The inner block destroys this dialog before the next one is built, so what carries over
        // cannot be held in the dialog object. No contract is set here, so the batch of contract 7
        // is listed too.
        CSubmissionReportsDlg dialog;
        dialog.OnInitDialog();
        ASSERT_EQ(column(dialog, 0).size(), 3u);
        dialog.OnHeaderClick(6);
        EXPECT_EQ(column(dialog, 6), (std::vector<QString>{"1", "1", "2"}));
    }
    CSubmissionReportsDlg again;
    again.OnInitDialog();
    EXPECT_EQ(column(again, 0)[0], "new.txt");   // query order first
    again.OnHeaderClick(6);
    // This is the first click in this dialog but the second on column 6 overall, hence 2, 1, 1 in
    // place of the 1, 1, 2 seen before.
    EXPECT_EQ(column(again, 6), (std::vector<QString>{"2", "1", "1"}));
}

// Stores two receivers whose order by ID and order by name differ: Beta is entry 3 and Alpha entry
// 4, while the dialog's list sorts by name. In the tests row 0 is therefore Alpha and row 1 Beta,
// but a query ordered by ID gives Beta first. Beta is of type 1 with a first name and no export
// format; Alpha is of type 2 with a format and no first name.
class ReceiverLibraryTest : public editest::EdiDialogTest {
protected:
    void SetUp() override {
        EdiDialogTest::SetUp();
        db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterQualifier_NM102",
                      "SubmitterFirstName_NM104", "RecLibExportFormat") VALUES (3, 'Beta', '1', 'Ann', NULL),
                      (4, 'Alpha', '2', NULL, 'NHIC 837'))");
    }
    QLineEdit* edit(const QWidget* dialog, int id) { return control<QLineEdit>(dialog, id); }
    // Qt sends textEdited for a user's edits but not for setText, so the signal is emitted by hand
    // to make the change count as typing.
    void type(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->textEdited(text);
    }
    // Keys and Alt letters reach a window only while it is the active one.
    static void showActive(QWidget& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // A failed ASSERT leaves this helper only. The calling test goes on, with the failure
        // already recorded against it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // A button reached as a clerk reaches it without the mouse: Shift+Tab from the entry name,
    // round past the list, then Space. (An Alt letter clicks a button only after a delay.)
    static void pressByKeys(QWidget& dialog, int button) {
        // Alt+L moves the focus to the entry name, so the walk starts from the same field wherever
        // the focus was before.
        QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
        // Eight presses are the limit, so that a button which cannot be reached by keys ends in
        // the failed assertion below and not in an endless loop.
        for (int presses = 0; presses < 8 && qv::ui::controlId(QApplication::focusWidget()) != button; ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(qv::ui::controlId(QApplication::focusWidget()), button);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // The columns text goes into the SELECT as it is, so a caller may pass a whole SQL expression,
    // such as several columns joined with a bar between them. Joining with || gives NULL as soon
    // as one part is NULL, so a column that may be empty needs coalesce.
    std::string row(const std::string& columns, long id) {
        return scalar("SELECT " + columns + " FROM \"Receiver Library Table\" WHERE \"ID\" = " + std::to_string(id));
    }
};

// Without SetPreselect the dialog opens on a new entry. The test blanks the submitter type, saves,
// and then checks both the stored row and what the form shows afterwards.
TEST_F(ReceiverLibraryTest, ANewEntryWithoutTypeOrFirstNameIsANonPersonEntity) {
    CReceiverLibraryDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(control<QComboBox>(&dialog, CReceiverLibraryDlg::IDC_FORMAT)->currentText(), "ANSI 837 w/~");
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_PASSWORD)->echoMode(), QLineEdit::Password);
    // The type is emptied on purpose: the save has to fill in 2 by itself, and the form has to
    // show that 2 afterwards.
    control<CMultiColumnComboBox>(&dialog, CReceiverLibraryDlg::IDC_SUBMITTER_TYPE)->SetWindowText("");
    type(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME), "Gamma's \"1\"");
    type(edit(&dialog, CReceiverLibraryDlg::IDC_PASSWORD), "s3cret");
    control(&dialog, 1)->click();
    // The name holds an apostrophe and double quotes, which must reach the table unchanged. In
    // this query the apostrophe is doubled, as an SQL string needs.
    const std::string id = scalar(R"(SELECT "ID" FROM "Receiver Library Table" WHERE "EntryName" = 'Gamma''s "1"')");
    // The test must stop here if no row was found, because std::stol throws on an empty string.
    ASSERT_FALSE(id.empty());
    // A missing first name is stored as NULL and not as an empty text, which is why coalesce turns
    // it into the word null for the comparison. The final T was never entered; it is what a new
    // entry gets for ISA15.
    EXPECT_EQ(row(R"("SubmitterQualifier_NM102" || '|' || coalesce("SubmitterFirstName_NM104", 'null') || '|' ||
                     "RecLibExportFormat" || '|' || "SubmitterPassword_ISA04" || '|' || "TestProductionIndicator_ISA15")",
                  std::stol(id)),
              "2|null|ANSI 837 w/~|s3cret|T");
    // Save goes on showing the saved entry, and the list highlights it.
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "Gamma's \"1\"");
    // The number given to the new row is put back into the form, so the form now belongs to a
    // stored entry.
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ID)->text().toStdString(), id);
    EXPECT_EQ(control<CMultiColumnComboBox>(&dialog, CReceiverLibraryDlg::IDC_SUBMITTER_TYPE)->GetWindowText(), "2");
    EXPECT_EQ(dialog.List()->currentItem()->text(), "Gamma's \"1\"");
    EXPECT_FALSE(dialog.Changed());
    EXPECT_TRUE(texts().empty());
}

TEST_F(ReceiverLibraryTest, ChoosingNonPersonEmptiesAndLocksTheFirstName) {
    CReceiverLibraryDlg dialog;
    dialog.SetPreselect(3);
    dialog.OnInitDialog();
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_FIRST_NAME)->text(), "Ann");
    EXPECT_FALSE(edit(&dialog, CReceiverLibraryDlg::IDC_FIRST_NAME)->isReadOnly());
    // setEditText changes the box from the program, without a key press. The dialog must react to
    // the new value all the same, and must count it as an unsaved change.
    control<CMultiColumnComboBox>(&dialog, CReceiverLibraryDlg::IDC_SUBMITTER_TYPE)->setEditText("2");
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_FIRST_NAME)->text(), "");
    EXPECT_TRUE(edit(&dialog, CReceiverLibraryDlg::IDC_FIRST_NAME)->isReadOnly());
    EXPECT_TRUE(dialog.Changed());
}

// Moves the highlight away from an edited entry three times: first with Cancel, then with Yes and
// a rename, and last with the default answer.
TEST_F(ReceiverLibraryTest, SwitchingAfterAnEditAsksAndCancelKeepsTheFields) {
    CReceiverLibraryDlg dialog;
    dialog.SetPreselect(3);
    dialog.OnInitDialog();
    type(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME), "Beta 2");
    // The answer is queued before the row changes, because the question is asked and answered
    // while setCurrentRow is still running.
    recorder->queueAnswer(qv::MessageAnswer::Cancel);
    dialog.List()->setCurrentRow(0);   // Alpha
    EXPECT_EQ(texts(), std::vector<std::string>{"Do you want to save the 'Beta 2' entry?"});
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "Beta 2");
    // The list had already moved to Alpha when the question came, so Cancel has to move the
    // highlight back as well as keep the fields.
    EXPECT_EQ(dialog.List()->currentItem()->text(), "Beta") << "the list highlights the entry the fields hold";

    // Answers are used in the order they are queued: this one goes to the question whether to
    // save, the next to the rename question.
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    recorder->queueAnswer(qv::MessageAnswer::Yes);   // renames Beta
    // Because Cancel put the highlight back on Beta, row 0 is again a real change of row. Had it
    // stayed on Alpha, the list would report nothing and no question would come.
    dialog.List()->setCurrentRow(0);
    EXPECT_EQ(texts().back(), CReceiverLibraryDlg::RenameQuestion("Beta", "Beta 2"));
    EXPECT_EQ(row(R"("EntryName")", 3), "Beta 2");
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "Alpha");
    EXPECT_EQ(control<QComboBox>(&dialog, CReceiverLibraryDlg::IDC_FORMAT)->currentText(), "NHIC 837");

    // Enter at the question saves what was typed: No would throw it away.
    type(edit(&dialog, 1984), "Alpha Clinic");
    // Row 1 is now Beta 2, which still sorts after Alpha. No answer is queued, so the recorder
    // gives the default one.
    dialog.List()->setCurrentRow(1);
    EXPECT_EQ(texts().back(), "Do you want to save the 'Alpha' entry?");
    // Control 1984 edits the submitter name. The entry name was left alone, so the question
    // whether to save is the last one asked and no rename question follows it.
    EXPECT_EQ(row(R"("SubmitterName_NM103")", 4), "Alpha Clinic");
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "Beta 2");
}

// A name is one receiver: a new entry, or a stored one renamed, under the name of another entry
// (in other capitals or with blanks around it too) is refused, naming that entry as the list shows
// it and saying what to do, before any rename question; nothing is written and the fields keep
// what was typed.
struct TakenNameCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    long opened;   // -1: a new entry
    const char* typed;
};

class SavingUnderAnotherEntrysName : public ReceiverLibraryTest, public ::testing::WithParamInterface<TakenNameCase> {};

TEST_P(SavingUnderAnotherEntrysName, IsRefused) {
    const TakenNameCase& c = GetParam();
    CReceiverLibraryDlg dialog;
    // With -1 the dialog opens on a new entry, so one test body serves new and stored entries
    // alike.
    dialog.SetPreselect(c.opened);
    dialog.OnInitDialog();
    type(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME), c.typed);
    // A second field is changed too, so that a save which wrote only part of the form would show
    // up in the table.
    type(edit(&dialog, 1984), "Second Clinic");
    control(&dialog, 1)->click();
    // The whole list of messages is compared: for ALPHA typed over Beta, a rename question before
    // or after the refusal would fail here.
    EXPECT_EQ(texts(), std::vector<std::string>{"The library already has an entry named 'Alpha'.  Nothing was saved.\n\n"
                                                "Type another name for this entry, or choose 'Alpha' in the list to "
                                                "change that entry."});
    // The inner ORDER BY fixes the order in which the rows are joined. group_concat leaves out
    // NULL values, so without coalesce an entry with no submitter name would vanish from the
    // result instead of ending in a bare colon.
    EXPECT_EQ(scalar(R"(SELECT group_concat("ID" || ':' || "EntryName" || ':' || coalesce("SubmitterName_NM103", ''), ',')
                        FROM (SELECT * FROM "Receiver Library Table" ORDER BY "ID"))"),
              "3:Beta:,4:Alpha:");
    // The field keeps the text exactly as typed. For " alpha " the blanks are ignored when names
    // are compared but are not taken out of the form.
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), c.typed);
    EXPECT_EQ(edit(&dialog, 1984)->text(), "Second Clinic");
    EXPECT_TRUE(dialog.Changed());
}

INSTANTIATE_TEST_SUITE_P(Names, SavingUnderAnotherEntrysName,
                         ::testing::Values(TakenNameCase{"ANewEntry", -1, "Alpha"},
                                           TakenNameCase{"ANewEntryInOtherCapitals", -1, " alpha "},
                                           TakenNameCase{"AStoredEntryRenamed", 3, "ALPHA"}),
                         [](const ::testing::TestParamInfo<TakenNameCase>& info) { return std::string(info.param.name); });

// An older database may hold two entries of one name. The library and the export list them
// apart by entry number, and each is still saved under its own name.
TEST_F(ReceiverLibraryTest, TwoEntriesOfOneNameInAnOlderDatabaseAreListedApart) {
    // The row goes straight into the table, because the dialog itself refuses a second Alpha. The
    // names differ only in capitals, which still counts as the same name.
    db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterName_NM103") VALUES (5, 'ALPHA', 'First'))");
    CReceiverLibraryDlg dialog;
    dialog.OnInitDialog();
    std::vector<QString> listed;
    for (int i = 0; i < dialog.List()->count(); ++i) listed.push_back(dialog.List()->item(i)->text());
    // Only names that occur more than once get the entry number; Beta stays plain.
    EXPECT_EQ(listed, (std::vector<QString>{"Alpha (entry 4)", "ALPHA (entry 5)", "Beta"}));
    dialog.List()->setCurrentRow(1);
    type(edit(&dialog, 1984), "Second");
    control(&dialog, 1)->click();
    // Saving entry 5 under its own name must not be refused, although entry 4 has the same one.
    // Only a new or changed name is held against the other entries.
    EXPECT_TRUE(texts().empty());
    // The entry number shown in the list is a label and must not find its way into the stored
    // name.
    EXPECT_EQ(row(R"("EntryName" || ':' || "SubmitterName_NM103")", 5), "ALPHA:Second");

    CExportClaimsDlg exporting;
    exporting.OnInitDialog();
    auto* receivers = control<QComboBox>(&exporting, CExportClaimsDlg::IDC_RECEIVER);
    std::vector<QString> offered;
    for (int i = 0; i < receivers->count(); ++i) offered.push_back(receivers->itemText(i));
    EXPECT_EQ(offered, (std::vector<QString>{"Alpha (entry 4)", "ALPHA (entry 5)", "Beta"}));
}

// One click on an entry opens it, the one highlighted before New among them.
TEST_F(ReceiverLibraryTest, OneClickOnAnEntryOpensIt) {
    CReceiverLibraryDlg dialog;
    dialog.SetPreselect(3);
    dialog.OnInitDialog();
    showActive(dialog);
    control(&dialog, CReceiverLibraryDlg::IDC_NEW)->click();
    ASSERT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "");
    auto clickOn = [&](const QString& entry) {
        // value(0) gives null when nothing matches, where first() on an empty list would be
        // undefined. The assertion then leaves the lambda, not the whole test.
        QListWidgetItem* item = dialog.List()->findItems(entry, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        // visualItemRect is measured in the viewport's coordinates, so the click has to go to the
        // viewport and not to the list around it.
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, dialog.List()->visualItemRect(item).center());
    };
    // Beta was the current entry before New. A list signals a change of row only when the row
    // differs, so this is the click that could be lost if the dialog relied on that signal alone.
    clickOn("Beta");
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "Beta");
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_FIRST_NAME)->text(), "Ann");
    clickOn("Alpha");
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "Alpha");
    EXPECT_TRUE(texts().empty());
}

// On a desk's 1280x800 screen the library opens whole, every field of the envelope on the
// screen, and passes every check of the window audit, with the qualifiers of the longest words
// chosen. With QV_AUDIT_PICTURES naming a folder it is saved there as a picture.
TEST_F(ReceiverLibraryTest, OpensWholeOnA1280x800Screen) {
    // The values must be in the table before the dialog opens on entry 3, since the form is filled
    // from there.
    db.execute(R"(UPDATE "Receiver Library Table" SET "AuthorizationInformationQualifier_ISA01" = '03',
                  "SecurityInfoQual_ISA03" = '01', "SenderIDQualifier_ISA05" = '29', "ReceiverIDQualifier_ISA07" = '28',
                  "SubmitterContactQual_PER03" = 'ED', "TestProductionIndicator_ISA15" = 'P' WHERE "ID" = 3)");
    // A receiver's name as a DME supplier's library holds it, read whole in the list.
    db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName") VALUES (5, 'CGS DMERC REGION B'))");
    CReceiverLibraryDlg dialog;
    dialog.SetPreselect(3);
    dialog.OnInitDialog();
    const QString name = QStringLiteral("ReceiverLibrary");
    // Problems are collected in one list and checked at the end, so a single run reports them
    // together.
    QStringList findings = qv::ui::auditEveryCheck(&dialog, name);
    findings << qv::ui::limitsPastTheirColumns(&dialog, name, CurrentColumnSize);
    // availableGeometry leaves out the space that a task bar or panel takes. The assertion below
    // therefore needs a 1280x800 screen with nothing reserved.
    const QRect screen = dialog.screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1280, 800)) << "the test runs on the desk screen";
    // expandedTo takes the larger value in each direction. A hint of 900x850 and a set minimum of
    // 1000x600 give 1000x850, and its height is then reported as too much for 800.
    const QSize least = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
    if (least.width() > screen.width() || least.height() > screen.height())
        findings << QStringLiteral("needs at least %1x%2").arg(least.width()).arg(least.height());
    for (QWidget* field : dialog.findChildren<QWidget*>()) {
        // Hidden fields are passed over. findChildren goes down through all levels, so the line
        // edit inside an editable combo box is checked as well as the box.
        if (!field->isVisible() || !(qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field))) continue;
        // A field's own position is relative to its parent, so it is mapped to screen coordinates
        // first. contains is true only if the whole rectangle fits.
        const QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
        if (!screen.contains(onScreen)) findings << qv::ui::describeWidget(field) + QStringLiteral(": off the screen");
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// Esc closes the library: untouched at once; with a name that cannot be saved, after one question
// that says why and asks whether to close without the entry (Enter closes, No stays, the fields
// as typed and the entry name to correct); with an entry that can be saved, after the question
// whether to save it (Enter saves).
struct EscapeCase {
    const char* name;
    // An empty text is not the same as null: it erases the name and types nothing after it, which
    // gives the case of an entry without a name.
    const char* typed;   // nullptr: nothing typed
    std::optional<qv::MessageAnswer> answer;   // none: Enter
    std::vector<std::string> asked;
    bool closed;
    const char* stored;   // the entries by ID afterwards
};

class EscapeInTheLibrary : public ReceiverLibraryTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeInTheLibrary, ClosesIt) {
    const EscapeCase& c = GetParam();
    CReceiverLibraryDlg dialog;
    dialog.SetPreselect(3);
    dialog.OnInitDialog();
    showActive(dialog);
    QLineEdit* name = edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME);
    name->setFocus();
    if (c.typed) {
        // The old name is erased with a key of its own, so that the field also ends up empty when
        // there is nothing to type.
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, QString::fromUtf8(c.typed));
    }
    // Without a queued answer the recorder gives the question's default button, which is what
    // Enter would press.
    if (c.answer) recorder->queueAnswer(*c.answer);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(texts(), c.asked);
    EXPECT_EQ(dialog.isVisible(), !c.closed);
    if (!c.closed) {
        EXPECT_TRUE(name->hasFocus());
        // A case that stays open must have typed something, because a std::string cannot be
        // compared with a null pointer.
        EXPECT_EQ(name->text().toStdString(), c.typed);
    }
    EXPECT_EQ(scalar(R"(SELECT group_concat("ID" || ':' || "EntryName", ',') FROM (SELECT * FROM "Receiver Library Table" ORDER BY "ID"))"),
              c.stored);
}

// The same refusal that Save gives, followed by the question about closing.
const std::string TakenThenClose =
    "The library already has an entry named 'Alpha'.  Nothing was saved.\n\nType another name for this entry, or choose "
    "'Alpha' in the list to change that entry.\n\nClose the library without saving this entry?";

// In NewNameEnter, Enter answers two questions: it saves at the first, and at the second it
// declines the rename. Beta therefore keeps entry 3, and Gamma is added as entry 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, EscapeInTheLibrary,
    ::testing::Values(EscapeCase{"Untouched", nullptr, std::nullopt, {}, true, "3:Beta,4:Alpha"},
                      EscapeCase{"TakenNameEnter", " alpha", std::nullopt, {TakenThenClose}, true, "3:Beta,4:Alpha"},
                      EscapeCase{"TakenNameNo", " alpha", qv::MessageAnswer::No, {TakenThenClose}, false, "3:Beta,4:Alpha"},
                      EscapeCase{"NoNameEnter", "", std::nullopt,
                                 {"The 'Library Entry Name' is a required field.  Please enter a name before saving.\n\n"
                                  "Close the library without saving this entry?"},
                                 true, "3:Beta,4:Alpha"},
                      EscapeCase{"NewNameEnter", "Gamma", std::nullopt,
                                 {"Do you want to save the 'Gamma' entry?", CReceiverLibraryDlg::RenameQuestion("Beta", "Gamma")},
                                 true, "3:Beta,4:Alpha,5:Gamma"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST_F(ReceiverLibraryTest, DeleteRemovesOnlyTheEntryShownAndAnUnsavedOneOnlyClears) {
    CReceiverLibraryDlg dialog;
    dialog.SetPreselect(4);
    dialog.OnInitDialog();
    // No answer is queued, so the question gets its default, which keeps the entry.
    control(&dialog, CReceiverLibraryDlg::IDC_DELETE)->click();
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Receiver Library Table")"), "2") << "Enter deletes nothing";
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "Alpha");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    control(&dialog, CReceiverLibraryDlg::IDC_DELETE)->click();
    EXPECT_EQ(scalar(R"(SELECT group_concat("ID") FROM "Receiver Library Table")"), "3");
    EXPECT_EQ(dialog.List()->count(), 1);

    // After the delete the form holds a new entry and has not moved on to Beta. Otherwise the Yes
    // queued below would remove entry 3, and the final count would be 0 instead of 1.
    type(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME), "Never saved");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    control(&dialog, CReceiverLibraryDlg::IDC_DELETE)->click();
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME)->text(), "");
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Receiver Library Table")"), "1");
}

TEST_F(ReceiverLibraryTest, AnEntryWithoutNameIsRefused) {
    CReceiverLibraryDlg dialog;
    dialog.OnInitDialog();
    // Another field is filled in, so the form has something to save and the missing name is the
    // only reason to refuse.
    type(edit(&dialog, 1984), "Clinic");
    control(&dialog, 1)->click();
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "The 'Library Entry Name' is a required field.  Please enter a name before saving."});
    EXPECT_EQ(edit(&dialog, 1984)->text(), "Clinic");
}

// The library opens on the receiver in use; a clerk who types another name over it and saves
// by keys is asked whether that is a rename: Yes renames it, No (and Enter) keeps it and saves the
// form as a new receiver, Cancel writes nothing and keeps what was typed.
struct RenameCase {
    const char* name;
    std::optional<qv::MessageAnswer> answer;   // none: Enter
    const char* stored;     // the names in the table by ID
    const char* listed;     // the list's current entry afterwards
};

class TypingANameOverAStoredReceiver : public ReceiverLibraryTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(TypingANameOverAStoredReceiver, AsksWhetherItIsARename) {
    const RenameCase& c = GetParam();
    CReceiverLibraryDlg dialog;
    dialog.SetPreselect(3);
    dialog.OnInitDialog();
    showActive(dialog);
    QLineEdit* name = edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME);
    QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(name->hasFocus()) << "Alt+L goes to the entry name";
    // Selecting the whole name first makes the typed text replace Beta instead of being added to
    // it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "Gamma");
    if (c.answer) recorder->queueAnswer(*c.answer);
    pressByKeys(dialog, 1);
    // The click on Save asks this one question only; the question whether to save belongs to
    // leaving an entry.
    EXPECT_EQ(texts(), std::vector<std::string>{CReceiverLibraryDlg::RenameQuestion("Beta", "Gamma")});
    EXPECT_EQ(recorder->shown()[0].buttons, qv::MessageButtons::YesNoCancel);
    EXPECT_EQ(scalar(R"(SELECT group_concat("EntryName", ',') FROM (SELECT "EntryName" FROM "Receiver Library Table" ORDER BY "ID"))"),
              c.stored);
    EXPECT_EQ(row(R"("SubmitterFirstName_NM104")", 3), "Ann") << "the stored receiver keeps its values";
    EXPECT_EQ(dialog.List()->currentItem()->text().toStdString(), c.listed);
    // The fields show what was saved, or on Cancel still hold what was typed.
    EXPECT_EQ(name->text(), "Gamma");
    // An optional without a value is never equal to Cancel, so the Enter case expects no unsaved
    // change, just as Yes and No do.
    EXPECT_EQ(dialog.Changed(), c.answer == qv::MessageAnswer::Cancel);
}

// The stored names are read in order of ID. After a rename Gamma stands first because it keeps
// entry 3, while a new receiver gets a higher number and stands last.
INSTANTIATE_TEST_SUITE_P(
    Answers, TypingANameOverAStoredReceiver,
    ::testing::Values(RenameCase{"YesRenames", qv::MessageAnswer::Yes, "Gamma,Alpha", "Gamma"},
                      RenameCase{"NoMakesANewReceiver", qv::MessageAnswer::No, "Beta,Alpha,Gamma", "Gamma"},
                      RenameCase{"EnterRenamesNothing", std::nullopt, "Beta,Alpha,Gamma", "Gamma"},
                      RenameCase{"CancelWritesNothing", qv::MessageAnswer::Cancel, "Beta,Alpha", "Beta"}),
    [](const ::testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

// New by keys on the opened receiver: empty fields, the name first, saved without a question,
// the opened receiver untouched.
TEST_F(ReceiverLibraryTest, NewByKeysStartsAnEmptyEntryAndSavesItAsANewReceiver) {
    CReceiverLibraryDlg dialog;
    dialog.SetPreselect(3);
    dialog.OnInitDialog();
    showActive(dialog);
    pressByKeys(dialog, CReceiverLibraryDlg::IDC_NEW);
    QLineEdit* name = edit(&dialog, CReceiverLibraryDlg::IDC_ENTRY_NAME);
    ASSERT_TRUE(name->hasFocus());
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(edit(&dialog, CReceiverLibraryDlg::IDC_FIRST_NAME)->text(), "");
    QTest::keyClicks(name, "Delta");
    // Alt+B moves to the submitter name. The text goes to whichever field has the focus, and the
    // query below shows that it was this one.
    QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), "Delta Clinic");
    pressByKeys(dialog, 1);
    // New cut the form's tie to Beta, so a different name is no rename and Save has nothing to
    // ask.
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(scalar(R"(SELECT "SubmitterName_NM103" FROM "Receiver Library Table" WHERE "EntryName" = 'Delta')"),
              "Delta Clinic");
    EXPECT_EQ(row(R"("EntryName" || '|' || "SubmitterFirstName_NM104")", 3), "Beta|Ann");
    EXPECT_EQ(dialog.List()->count(), 3);
}

class SendExportedClaimsTest : public editest::EdiDialogTest {
protected:
    qv::test::TempFolder folder2;
};

TEST_F(SendExportedClaimsTest, RowsAndNumbersComeFromTheProfile) {
    // The profile is written before the dialog is built, because its fields are checked without
    // any further call to fill them.
    WriteProfileString("Defaults", "CustomSendTo2", "https://example.com/upload");
    WriteProfileString("Defaults", "CustomSendTo2Param", "/q");
    WriteProfileString("Terminal", "PhoneNumber", "555");
    // The numbers are kept in a single text with a star before each one. The box starts on the
    // first of them, 5551234, and not on the separate PhoneNumber.
    WriteProfileString("Terminal", "PhoneNumberList", "*5551234*111");
    CSendExportedClaimsDlg dialog;
    EXPECT_EQ(control<QLineEdit>(&dialog, 1390)->text(), "https://example.com/upload");
    EXPECT_EQ(control<QLineEdit>(&dialog, 1395)->text(), "/q");
    auto* phone = control<QComboBox>(&dialog, CSendExportedClaimsDlg::IDC_PHONE);
    EXPECT_EQ(phone->count(), 3);
    EXPECT_EQ(phone->currentText(), "5551234");

    phone->setEditText("555");
    std::vector<std::string> dialled;
    // The hook takes the place of opening a terminal window and notes the number that would have
    // been passed to it.
    dialog.openTerminal = [&](const std::string& number) { dialled.push_back(number); };
    control(&dialog, CSendExportedClaimsDlg::IDC_DIAL)->click();
    // 555 was not in the stored list, so dialling adds it at the end and leaves the order of the
    // others as it was.
    EXPECT_EQ(GetProfileString("Terminal", "PhoneNumberList", ""), "*5551234*111*555");
    EXPECT_EQ(GetProfileString("Terminal", "PhoneNumber", ""), "555");
    EXPECT_EQ(dialled, std::vector<std::string>{"555"});
    EXPECT_TRUE(texts().empty());
}

TEST_F(SendExportedClaimsTest, AnEmptyRowStaysOpenAndAFailedStartWarnsAndCloses) {
    CSendExportedClaimsDlg dialog;
    dialog.SetClaimFile(folder2.file("c.txt"));
    // The row of button 1388 has no program filled in, so there is nothing to start and the dialog
    // stays open without a message.
    control(&dialog, 1388)->click();
    EXPECT_EQ(dialog.result(), 0);
    // The path lies in the test's own empty folder and names a file that does not exist, so the
    // start is bound to fail.
    control<QLineEdit>(&dialog, 1392)->setText(QString::fromStdString(folder2.file("gone.exe").string()));
    control<QLineEdit>(&dialog, 1396)->setText("/x");
    control(&dialog, 1393)->click();
    EXPECT_EQ(texts(), std::vector<std::string>{"WARNING: Unable to execute file:\n\n" + folder2.file("gone.exe").string()});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The parameter typed in the row is remembered even though its program could not be started.
    EXPECT_EQ(GetProfileString("Defaults", "CustomSendTo3Param", ""), "/x");
}

}  // namespace
