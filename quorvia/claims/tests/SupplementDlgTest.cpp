// The ambulance and chiropractic dialogs offscreen: their controls by id, OK that closes only
// after the row was stored, Delete, Copy Previous Values and Set as Default Values by their
// buttons, and the page's buttons that open them on a saved claim only.
#include "ClaimWindowTest.h"

#include "platform/ui/ControlId.h"
#include "quorvia/base/Profile.h"
#include "quorvia/claims/AmbulanceCertDlg.h"
#include "quorvia/claims/ChiroCertDlg.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/controls/DateEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Claim 21 of patient 9 is stored before each test, so a dialog opened with the default claim id
// has a saved claim behind it. The tests work through real mouse and key events addressed by
// control id, then look at the controls, the tables and the recorded messages.
class SupplementDlgTest : public claimswindowtest::ClaimWindowTest {
protected:
    void SetUp() override {
        ClaimWindowTest::SetUp();
        db.execute(
            R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "dtmFirstClaimDate") VALUES (21, 9, '2024-03-01'))");
    }

    template <class Dialog>
    std::unique_ptr<Dialog> open(long claimId = 21) {
        auto dialog = std::make_unique<Dialog>(db);
        // Claim and patient are set before show(), so whatever the dialog reads as it opens
        // already belongs to them.
        dialog->m_nClaimID = claimId;
        dialog->m_nPatientID = 9;
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    template <class T = QWidget>
    static T* control(QWidget* dialog, int id) {
        T* found = qv::ui::findControl<T>(dialog, id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    static void click(QWidget* dialog, int id) {
        QTest::mouseClick(control<QPushButton>(dialog, id), Qt::LeftButton);
    }
    static void type(QWidget* dialog, int id, const QString& text) {
        QWidget* field = control(dialog, id);
        field->setFocus();
        // For an editable combo box the keys go to its inner line edit. This step has to come
        // before the next one, which then recognises that line edit and clears it.
        if (auto* combo = qobject_cast<QComboBox*>(field)) field = combo->lineEdit();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
        if (auto* box = qobject_cast<QPlainTextEdit*>(field)) box->clear();
        // Keys are sent one at a time, so an input limit acts on them as it does on a clerk's
        // typing.
        QTest::keyClicks(field, text);
    }
};

// One typing case. The dialog number picks the class to open: the ambulance IDD opens that dialog
// and any other number the chiropractic one, after which the test checks that the opened dialog
// really has the number given.
struct ControlCase {
    int dialog;
    int id;
    const char* typed;
    const char* kept;   // what the control holds after the typing: its input limit at work
};

class SupplementControls : public SupplementDlgTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(SupplementControls, EachFieldTakesAtMostItsLimit) {
    const ControlCase& c = GetParam();
    // Both dialogs convert to a CSupplementDlg pointer, so the steps after opening are shared by
    // all cases.
    std::unique_ptr<CSupplementDlg> dialog;
    if (c.dialog == CAmbulanceCertDlg::IDD) {
        dialog = open<CAmbulanceCertDlg>();
    } else {
        dialog = open<CChiroCertDlg>();
    }
    EXPECT_EQ(qv::ui::controlId(dialog.get()), c.dialog);
    type(dialog.get(), c.id, QString::fromUtf8(c.typed));
    QWidget* field = control(dialog.get(), c.id);
    QString held;
    // The casts find the kind of control the id belongs to and read its text the matching way. For
    // example, control 1553 is sent eleven digits and must hold the first ten.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) held = edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(field)) held = combo->currentText();
    if (auto* box = qobject_cast<QPlainTextEdit*>(field)) held = box->toPlainText();
    EXPECT_EQ(held.toStdString(), c.kept);
}

// The cases keep bare character pointers, so these strings live at namespace scope; a temporary
// string would be gone before the test read it.
const std::string Long90(90, 'x');
const std::string Long80(80, 'x');

INSTANTIATE_TEST_SUITE_P(
    Limits, SupplementControls,
    ::testing::Values(ControlCase{229, 1551, "AB", "A"}, ControlCase{229, 1552, "12", "1"},
                      ControlCase{229, 1553, "12345678901", "1234567890"},
                      ControlCase{229, 1550, "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNO"},
                      ControlCase{229, 1554, Long90.c_str(), Long80.c_str()},
                      ControlCase{229, 1555, Long90.c_str(), Long80.c_str()},
                      ControlCase{229, 1561, "12345678901234567890123456789012345678901234",
                                  "1234567890123456789012345678901234567890"},
                      ControlCase{230, 1564, "1234567890", "123456789"}, ControlCase{230, 1563, "MOX", "MO"},
                      ControlCase{230, 1131, "C12", "C1"}, ControlCase{230, 1132, "T12", "T1"},
                      ControlCase{230, 1422, "AB", "A"}, ControlCase{230, 1135, "YN", "Y"},
                      ControlCase{230, 1566, Long90.c_str(), Long80.c_str()}));

TEST_F(SupplementDlgTest, DialogsCarryTheirCaptionsButtonsAndNotes) {
    auto ambulance = open<CAmbulanceCertDlg>();
    EXPECT_EQ(ambulance->windowTitle(), "Ambulance Information");
    EXPECT_EQ(control<QPushButton>(ambulance.get(), 1575)->text(), "&Delete");
    EXPECT_EQ(control<QPushButton>(ambulance.get(), 2019)->text(), "&Copy Previous Values");
    EXPECT_EQ(control<QPushButton>(ambulance.get(), 2020)->text(), "&Set as Default Values");
    QStringList shown;
    for (QLabel* label : ambulance->findChildren<QLabel*>()) shown << label->text();
    EXPECT_TRUE(shown.contains("The information above is only used for the ANSI 837 electronic billing format."));
    EXPECT_TRUE(shown.contains("Round Trip &Purpose Description:"));

    auto chiro = open<CChiroCertDlg>();
    EXPECT_EQ(chiro->windowTitle(), "Chiropractic Information");
    EXPECT_EQ(control<QPushButton>(chiro.get(), 1574)->text(), "&Delete");
    EXPECT_EQ(control<QPushButton>(chiro.get(), 1562)->text(), "&Copy Previous Values");
    // This dialog must not have the defaults button. The lookup is called directly because
    // control() would record a missing control as a failure.
    EXPECT_EQ(qv::ui::findControl(chiro.get(), 2020), nullptr);
    EXPECT_NE(control<CDateEdit>(chiro.get(), 1848), nullptr);
    QComboBox* units = control<QComboBox>(chiro.get(), 1563);
    QStringList items;
    for (int i = 0; i < units->count(); ++i) items << units->itemText(i);
    EXPECT_EQ(items, (QStringList{"DA", "MO", "WK", "YR"}));
    // Emptied first, so that a label of the ambulance dialog cannot satisfy the checks on this
    // one.
    shown.clear();
    for (QLabel* label : chiro->findChildren<QLabel*>()) shown << label->text();
    EXPECT_TRUE(shown.contains("This information is only used for the ANSI 837 electronic billing format."));
    EXPECT_TRUE(shown.contains("&Acute Manifestation Date:"));
}

TEST_F(SupplementDlgTest, OkThatCannotSaveKeepsTheDialogAndItsEntries) {
    // The trigger makes the insert itself fail with the text "locked", which must reach the clerk
    // behind the name of the method that failed.
    db.execute(R"(CREATE TRIGGER refuse BEFORE INSERT ON "Chiropractic Table" BEGIN SELECT RAISE(ABORT, 'locked'); END)");
    auto chiro = open<CChiroCertDlg>();
    type(chiro.get(), 1564, "4");
    type(chiro.get(), 1848, "2/9/2024");
    // Control 1 is OK; the later tests use control 2, Cancel.
    click(chiro.get(), 1);
    EXPECT_TRUE(chiro->isVisible());
    // An ASSERT, because the next line reads the first message and there must be one.
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "CChiroCertDlg::SaveFields: locked");
    EXPECT_EQ(control<QLineEdit>(chiro.get(), 1564)->text(), "4");

    // With the trigger gone, OK is pressed again without retyping. The stored row therefore shows
    // that the failed attempt lost no entry, and that 2/9/2024 is kept as 2024-02-09.
    db.execute("DROP TRIGGER refuse");
    click(chiro.get(), 1);
    EXPECT_FALSE(chiro->isVisible());
    EXPECT_EQ(chiro->result(), QDialog::Accepted);
    EXPECT_EQ(scalar(R"(SELECT "ChiroTreatNumber" || ' ' || "ChiroManDate" FROM "Chiropractic Table" WHERE "ChiroClaimFID" = 21)"),
              "4 2024-02-09");
}

TEST_F(SupplementDlgTest, DefaultsFillANewClaimAndSetAsDefaultsKeepsTheDialogOpen) {
    // Claim 21 has no ambulance row yet, so the dialog is expected to take this profile value as
    // it opens.
    WriteProfileString("Ambulance", "AmbTransCode", "A");
    auto ambulance = open<CAmbulanceCertDlg>();
    EXPECT_EQ(control<QLineEdit>(ambulance.get(), 1551)->text(), "A");
    type(ambulance.get(), 1560, "St. Mary's");
    click(ambulance.get(), 2020);
    EXPECT_TRUE(ambulance->isVisible());
    EXPECT_EQ(GetProfileString("Ambulance", "AmbDestination", ""), "St. Mary's");
    // Setting defaults writes to the profile and leaves the claim's own table untouched.
    EXPECT_EQ(count("Ambulance Table"), 0);
    click(ambulance.get(), 2);
    EXPECT_EQ(count("Ambulance Table"), 0) << "Cancel stores nothing";
}

TEST_F(SupplementDlgTest, CopyPreviousFillsTheFieldsAndDeleteClosesAsCancelled) {
    db.execute(R"(INSERT INTO "Ambulance Table" ("AmbClaimFID", "AmbTransMiles") VALUES (21, '14'))");
    // Claim 22 is the same patient's later claim, April against March, which makes the 14 miles of
    // claim 21 its previous values.
    db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "dtmFirstClaimDate") VALUES (22, 9, '2024-04-01'))");
    auto ambulance = open<CAmbulanceCertDlg>(22);
    // A different value is typed first, to show that copying replaces what the field holds.
    type(ambulance.get(), 1553, "3");
    click(ambulance.get(), 2019);
    EXPECT_EQ(control<QLineEdit>(ambulance.get(), 1553)->text(), "14");
    // Cancelled, so claim 22 stores no row and the count of zero at the end depends on the
    // deletion for claim 21 alone.
    click(ambulance.get(), 2);

    auto first = open<CAmbulanceCertDlg>(21);
    // The answer is queued before the click because the question comes up while the click is being
    // handled. No leaves the dialog open; Yes closes it.
    recorder->queueAnswer(qv::MessageAnswer::No);
    click(first.get(), 1575);
    EXPECT_TRUE(first->isVisible());
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    click(first.get(), 1575);
    EXPECT_FALSE(first->isVisible());
    // Delete ends with the same result as Cancel although the row is gone, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(first->result(), QDialog::Rejected);
    EXPECT_EQ(count("Ambulance Table"), 0);
}

TEST_F(SupplementDlgTest, PageButtonsOpenTheDialogsOnASavedClaimOnly) {
    CClaimPage page(db);
    page.OnInitDialog();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(page.LoadClaim(9, -1, true));
    auto* ambulance = qv::ui::findControl<QPushButton>(&page, claims::ids::Ambulance);
    auto* chiro = qv::ui::findControl<QPushButton>(&page, claims::ids::Chiropractic);
    EXPECT_FALSE(ambulance->isEnabled()) << "greyed until a dialog is installed";
    std::vector<std::pair<std::string, long>> opened;
    ClaimPageDialogs dialogs;
    dialogs.saveView = [&page] { return page.SaveClaim().saved; };
    // The claim id is read at the moment the callback runs, which lets the last check prove that
    // saving came first.
    dialogs.ambulance = [&] { opened.emplace_back("ambulance", page.Entry().claimId); };
    dialogs.chiropractic = [&] { opened.emplace_back("chiropractic", page.Entry().claimId); };
    page.SetDialogs(dialogs);
    ASSERT_TRUE(ambulance->isEnabled());
    QTest::mouseClick(ambulance, Qt::LeftButton);
    QTest::mouseClick(chiro, Qt::LeftButton);
    // Without a service line neither callback runs; each click gives its own message instead, in
    // click order.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "You must have at least one service line before entering ambulance information.",
                           "You must have at least one service line before entering chiropractic information."}));
    // The line is added to the entry behind the page, and ShowLines then brings the page in step
    // with it before the click.
    page.Entry().AddServiceLine("3/1/2024", false);
    page.ShowLines();
    QTest::mouseClick(chiro, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "chiropractic");
    EXPECT_GT(opened[0].second, 0) << "the claim was saved before the dialog opened";
}

}  // namespace
