// The claim page's smaller dialogs offscreen: notes with templates and print preview, the
// certificate form picker and Clear Time Stamp.
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/claims/claimpage/AttachCmnDlg.h"
#include "quorvia/claims/claimpage/ClearTimeStampDlg.h"
#include "quorvia/claims/claimpage/NotesDlg.h"
#include "quorvia/claims/claimpage/SaveNoteTemplateDlg.h"
#include "quorvia/db/ArchivedText.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using qv::ui::findControl;

// Drives the dialogs as a user would, by clicking buttons found through their control ids, and
// checks the results, the database and the messages shown. The fixture adds patient 9 with claim 5
// to the test database and puts a recording service in place of the message service, so messages
// are collected and not displayed. TearDown puts the earlier service back, which keeps later tests
// from writing to this recorder.
class ClaimPageDialogsTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        // The base class goes first, since the inserts below need its database.
        BillingDatabaseTest::SetUp();
        previous_ = qv::installMessageService(recorder);
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName") VALUES (9, 'Doe'))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (5, 9))");
    }
    void TearDown() override { qv::installMessageService(previous_); }
    // Messages add up over the whole test, so a test that causes several must look at the last one
    // or expect the full list.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : recorder->shown()) all.push_back(message.text);
        return all;
    }
    static void click(QWidget* dialog, int id) {
        auto* button = findControl<QPushButton>(dialog, id);
        // A failed ASSERT leaves only this helper, and the calling test goes on. A disabled button
        // is found but does not react to the click.
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();

private:
    std::shared_ptr<qv::MessageService> previous_;
};

TEST_F(ClaimPageDialogsTest, NotesComeBackWithCrLfAndTheInsertedDateAndTime) {
    CNotesDlg notes(db);
    notes.SetNoteText("First line\r\nsecond");
    notes.OnInitDialog();
    auto* edit = findControl<QPlainTextEdit>(&notes, CNotesDlg::kNote);
    EXPECT_EQ(edit->toPlainText(), "First line\nsecond");
    // Filling the editor leaves the cursor at the start; without this move the date would go in
    // before "First line".
    edit->moveCursor(QTextCursor::End);
    click(&notes, CNotesDlg::kInsertDateTime);
    const QString after = edit->toPlainText();
    // The time of the run is not known, so just the text before it and the space after it are
    // compared.
    EXPECT_TRUE(after.startsWith("First line\nsecond\n")) << after.toStdString();
    EXPECT_TRUE(after.endsWith(" ")) << after.toStdString();
    click(&notes, 1);
    EXPECT_EQ(notes.result(), QDialog::Accepted);
    EXPECT_TRUE(notes.m_strNoteText.startsWith("First line\r\nsecond\r\n"));
}

TEST_F(ClaimPageDialogsTest, PrintPreviewStoresTheNoteOrSaysTheClaimIsNotSaved) {
    // Both ids keep their default of -1, which leads to the message and to no store.
    CNotesDlg unsaved(db);
    unsaved.SetNoteText("x");
    unsaved.OnInitDialog();
    click(&unsaved, CNotesDlg::kPrintPreview);
    // Messages are compared before any report is requested, so the outcome does not depend on
    // whether a report can be shown.
    EXPECT_EQ(texts(), std::vector<std::string>{"Can not print the note until the claim is saved."});
    EXPECT_EQ(findControl<QPushButton>(&unsaved, 2)->text(), "Close");
    EXPECT_FALSE(unsaved.m_bStored);

    CNotesDlg claim(db);
    claim.m_nClaimID = 5;
    claim.m_bReadOnly = true;
    // The apostrophe checks that the text reaches the database whole, and the line break that it
    // is stored as CR LF.
    claim.SetNoteText("O'Brien called\r\nagain");
    claim.OnInitDialog();
    for (int id : {1, CNotesDlg::kInsertDateTime, CNotesDlg::kLoadTemplate, CNotesDlg::kSaveTemplate}) {
        EXPECT_FALSE(findControl(&claim, id)->isEnabled()) << id;
    }
    EXPECT_TRUE(findControl<QPlainTextEdit>(&claim, CNotesDlg::kNote)->isReadOnly());
    click(&claim, CNotesDlg::kPrintPreview);
    EXPECT_TRUE(claim.m_bStored);
    EXPECT_EQ(scalar(R"(SELECT "ClaimNote" FROM "Claim Form Table" WHERE "ClaimID" = 5)"), "O'Brien called\r\nagain");

    CNotesDlg patient(db);
    // The claim id stays -1, so the preview takes the patient branch.
    patient.m_nPatientID = 9;
    patient.SetNoteText("patient note");
    patient.OnInitDialog();
    click(&patient, CNotesDlg::kPrintPreview);
    EXPECT_EQ(scalar(R"(SELECT "PatientNotes" FROM "Patient Table" WHERE "PatientID" = 9)"), "patient note");
}

TEST_F(ClaimPageDialogsTest, SavingATemplateWritesItsFileAndRefusesNamesLeavingTheFolder) {
    const fs::path templates = folder.path() / "Notes";
    fs::create_directories(templates);
    ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", templates.string()));
    // Long enough that the length needs two bytes: 300 is 1 * 256 + 44, seen below as 0x2C 0x01
    // after the leading 0xFF.
    const std::string note(300, 'a');
    for (const char* name : {"../escape", "a/b"}) {
        CSaveNoteTemplateDlg save;
        save.m_strNoteText = QString::fromStdString(note);
        findControl<QLineEdit>(&save, CSaveNoteTemplateDlg::kName)->setText(name);
        click(&save, 1);
        // A dialog that has not been closed still has result 0, so this shows that it stayed open.
        EXPECT_EQ(save.result(), 0);
        EXPECT_EQ(texts().back(), "Error creating: " + std::string(name) +
                                      "\n\nA filename cannot contain any of the following characters:\n          \\ / : * ?  < > |");
    }
    CSaveNoteTemplateDlg save;
    save.m_strNoteText = QString::fromStdString(note);
    findControl<QLineEdit>(&save, CSaveNoteTemplateDlg::kName)->setText("Visit");
    click(&save, 1);
    EXPECT_EQ(save.result(), QDialog::Accepted);
    const std::string bytes = qv::test::readFileBytes(templates / "Visit.qvn");
    EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\x2C\x01", 3));
    EXPECT_EQ(decodeArchivedText(bytes), note);
    // From the Notes folder, "../escape" would have landed here, one level up.
    EXPECT_FALSE(fs::exists(folder.path() / "escape.qvn"));
}

// One row of the picker and the code expected after OK; the empty code stands for the separator as
// well as for no selection.
struct PickCase {
    const char* entry;   // null: nothing selected
    const char* code;
};
class CertificatePicker : public ClaimPageDialogsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(CertificatePicker, OkGivesTheCodeOfTheChosenForm) {
    CAttachCmnDlg picker;
    auto* list = findControl<QListWidget>(&picker, CAttachCmnDlg::kList);
    // Counts the separator too, so adding a form to the picker means raising this number.
    ASSERT_EQ(list->count(), 23);
    if (GetParam().entry) {
        const auto found = list->findItems(GetParam().entry, Qt::MatchExactly);
        // Exactly one match is needed, as the choice is made by the row's full text.
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
    }
    click(&picker, 1);
    EXPECT_EQ(picker.m_strFormCode.toStdString(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Forms, CertificatePicker,
                         ::testing::Values(PickCase{"CPAP DMERC 03.02", "0302"}, PickCase{"Oxygen DMERC 484.03", "48403"},
                                           PickCase{"--------------------------------------------", ""},
                                           PickCase{nullptr, ""}, PickCase{"TENS DMERC 06.02B", "0602B"}));

TEST_F(ClaimPageDialogsTest, PickerPrintRefusesTheImmunosuppressiveFormAndSkipsFormsWithoutReport) {
    CAttachCmnDlg picker;
    // With a claim id set, a silent return below cannot come from the check for -1.
    picker.m_nClaimID = 5;
    auto* list = findControl<QListWidget>(&picker, CAttachCmnDlg::kList);
    list->setCurrentItem(list->findItems("TENS DMERC 06.03B", Qt::MatchExactly).front());
    click(&picker, CAttachCmnDlg::kPrint);
    // A newer edition is passed over without a message, unlike the form below, whose missing
    // report file is announced.
    EXPECT_TRUE(texts().empty());
    list->setCurrentItem(list->findItems("Immunosuppressive Drugs DMERC 08.02", Qt::MatchExactly).front());
    click(&picker, CAttachCmnDlg::kPrint);
    EXPECT_EQ(texts(), std::vector<std::string>{"This CMN is not available for printing"});
    EXPECT_EQ(picker.result(), 0);
}

TEST_F(ClaimPageDialogsTest, EachClearTimeStampButtonEndsWithItsResult) {
    // Results do not follow the order of the ids: 1337 gives 1001 and 1336 gives 1002. The pairs
    // are spelled out so that a swap in the dialog's table is noticed.
    const std::pair<int, int> buttons[] = {{CClearTimeStampDlg::kResetExport, 1001}, {CClearTimeStampDlg::kResetPrint, 1002},
                                           {CClearTimeStampDlg::kResetSecondaryExport, 1003},
                                           {CClearTimeStampDlg::kResetSecondaryPrint, 1004}, {2, 2}};
    for (const auto& [id, result] : buttons) {
        // A new dialog for each button, so that no result is left over from the click before.
        CClearTimeStampDlg dialog;
        click(&dialog, id);
        EXPECT_EQ(dialog.result(), result) << id;
    }
}

}  // namespace
