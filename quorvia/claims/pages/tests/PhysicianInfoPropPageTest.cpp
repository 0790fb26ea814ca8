// The claim defaults page driven by its controls, offscreen: the exchange with the patient row,
// the charge rules on leaving fields, code lookup, payer, authorization, print options, providers
// typed on the page, read-only mode and tips.
#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "platform/uitesting/WindowAudit.h"
#include "quorvia/admin/AdvPrintOptionsDlg.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/claims/pages/PhysicianInfoPropPage.h"
#include "quorvia/controls/PhysicianCombo.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/CurrentSchema.h"
#include "quorvia/db/PayerSet.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Page = CPhysicianInfoPropPage;

// Runs the page against a small database holding one payer, one patient and one library code. The
// fixture finds patient 9, builds the page on that open recordset and loads the row into the
// controls. Tests then change controls or call page methods, write back through save(), and read
// the result with column(), whose own SQL goes past the recordset to what was stored. Messages go
// to a recorder that also hands out queued answers, and the page's pick lists are replaced by
// lambdas, so no window waits for a user. Because focus decides much of the page's behaviour, the
// host window has to be active before a test begins.
class PhysicianInfoPropPageTest : public qvtest::BillingDatabaseTest {
protected:
    // The order matters: the base class provides the database, the rows go in before the recordset
    // opens, and the patient has to be the current row before UpdateData(false) copies it into the
    // controls.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        previous_ = qv::installMessageService(recorder);
        // Options and program state are global to the process, so they are set here and put back
        // in TearDown; otherwise one test's settings would reach the next.
        DataEntryOptions::Set(DataEntryOptionValues{});
        Program().currentContract = "0";
        db.execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerAddr1", "PayerCity", "PayerState", "PayerZip")
                      VALUES (4, 'Acme Health', 'PO Box 1', 'Springfield', 'IL', '62704'))");
        // Money is stored in ten-thousandths of a dollar: 800000 is $80.00. PrimaryPayerFKey 4
        // points at the payer above, and 'Main' with contract 0 matches the library row below.
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID", "CodeLibraryName",
                      "InsuredIDNo", "PrimaryPayerFKey", "DefaultfDays", "DefaultCharge")
                      VALUES (9, 'Doe', 0, 'Main', 'M1', 4, 2, 800000))");
        // One unit costs 400000, that is $40.00; the charge tests multiply this price by the
        // units.
        db.execute(R"(INSERT INTO "Procedure Code Library" ("ProcCode", "ProcProductCode", "ProcLibraryName",
                      "ProcContractID", "ProcCharge", "ProcModifier", "ProcDescription")
                      VALUES ('97110', '97110', 'Main', 0, 400000, 'GP', 'Therapeutic exercise'))");
        patients.Open();
        ASSERT_TRUE(patients.FindFirst("[PatientID] = ?1", {static_cast<std::int32_t>(9)}));
        page = new Page(db, &patients, &payers, &window);
        window.resize(1200, 900);
        window.show();
        // Focus and key handling need an active window, so the wait comes before any test touches
        // a control.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(page->UpdateData(false));
    }
    // The page goes first because it was given pointers to both recordsets and to the window; only
    // then are the recordsets closed and the earlier message service put back.
    void TearDown() override {
        delete page;
        patients.Close();
        payers.Close();
        qv::installMessageService(previous_);
        DataEntryOptions::Set(DataEntryOptionValues{});
        Program() = ProgramState{};
    }
    // EXPECT stands here because ASSERT cannot be used in a function that returns a value; the id
    // in the message tells which control was not found.
    template <class T = QLineEdit>
    T* control(int id) {
        T* found = qv::ui::findControl<T>(page, id);
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    QString text(int id) { return control(id)->text(); }
    // Types into a field and leaves it, as the user does.
    void typeAndLeave(int id, const QString& typed) {
        QLineEdit* edit = control(id);
        edit->setFocus();
        edit->setText(typed);
        // The event is sent straight to the field, so the page's leave handling has finished when
        // this returns. Real focus stays where it was.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    // Edit() has to come before the controls are copied into the row, and Update() writes it. When
    // the page refuses the exchange, the function returns before Update() and nothing is written.
    bool save() {
        patients.Edit();
        if (!page->UpdateData(true)) return false;
        patients.Update();
        return true;
    }
    // The name is pasted into the SQL, so it must be a plain column name. A NULL reads as an empty
    // string here.
    std::string column(const char* name) {
        return scalar(std::string("SELECT \"") + name + "\" FROM \"Patient Table\" WHERE \"PatientID\" = 9");
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& m : recorder->shown()) all.push_back(m.text);
        return all;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    CPatientSet patients{&db};
    CPayerSet payers{&db};
    QWidget window;
    Page* page = nullptr;

private:
    std::shared_ptr<qv::MessageService> previous_;
};

// All fields are filled first and saved together, so a field that landed in another's column would
// show up in the comparison.
TEST_F(PhysicianInfoPropPageTest, FieldsGoIntoThePatientRowWithinTheirLengths) {
    struct Case {
        int id;
        const char* typed;
        const char* column;
        const char* stored;
    };
    const std::string longText(120, 'x'), cut75(75, 'x'), cut48(48, 'x');
    // 120 characters come back as 75 in Diagnosis2 and as 48 in DefaultProcedure. $1,234.50
    // becomes 1234.50 x 10000 = 12345000, the date turns into year-month-day, and apostrophes have
    // to survive unchanged.
    const Case cases[] = {
        {1053, "M54.5'", "Diagnosis1", "M54.5'"},
        {1054, longText.c_str(), "Diagnosis2", cut75.c_str()},
        {1059, "O'Auth 7", "PriorAuthorizationNo", "O'Auth 7"},
        {1063, longText.c_str(), "DefaultProcedure", cut48.c_str()},
        {1068, "2.5", "DefaultfDays", "2.5"},
        {1065, "$1,234.50", "DefaultCharge", "12345000"},
        {1050, "", "PatientAccountNo", ""},
        {1038, "03/04/2026", "DateOfInjury", "2026-03-04"},
    };
    for (const Case& c : cases) control(c.id)->setText(QString::fromUtf8(c.typed));
    ASSERT_TRUE(save());
    for (const Case& c : cases) {
        EXPECT_EQ(column(c.column), c.stored) << c.column;
    }
    // column() cannot tell NULL from an empty text, so a query of its own proves that a cleared
    // field is stored as NULL.
    EXPECT_EQ(scalar(R"(SELECT "PatientAccountNo" IS NULL FROM "Patient Table" WHERE "PatientID" = 9)"), "1");
}

TEST_F(PhysicianInfoPropPageTest, NoFieldTakesMoreThanItsColumnHolds) {
    // Joining the findings into the failure text shows every field that is too long in one run.
    const QStringList findings = qv::ui::limitsPastTheirColumns(page, QStringLiteral("ClaimDefaults"), CurrentColumnSize);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// A radio group is stored as a number: 9026 gives 1 for AcceptAssignment, and 9033 gives 2 for
// OutsideLab.
TEST_F(PhysicianInfoPropPageTest, ChecksListsAndRadiosRoundTrip) {
    control<QCheckBox>(1125)->click();
    control<QRadioButton>(9026)->click();
    control<QRadioButton>(9033)->click();
    control<QComboBox>(Page::IDC_DATE_FORMAT)->setCurrentIndex(1);
    ASSERT_TRUE(save());
    EXPECT_EQ(column("PhysicianSigOnFile"), "1");
    EXPECT_EQ(column("AcceptAssignment"), "1");
    EXPECT_EQ(column("OutsideLab"), "2");
    EXPECT_EQ(column("DateFormat"), "MM DD YYYY");
    // Loading the row again makes the following checks speak for the stored values and not for
    // what the clicks left on screen.
    ASSERT_TRUE(page->UpdateData(false));
    EXPECT_TRUE(control<QRadioButton>(9026)->isChecked());
    EXPECT_EQ(control<QComboBox>(Page::IDC_DATE_FORMAT)->currentText(), "MM DD YYYY");
    // The template was left untouched; with nothing chosen the list shows its own entry for the
    // defaults.
    EXPECT_EQ(control<QComboBox>(Page::IDC_TEMPLATE)->currentText(), "<Use Default Values>");
}

// A billing provider typed on the page starts with neither SSN nor EIN chosen (the hidden
// "None"); the arrow keys choose between the two as on the patient's page, wrapping round.
TEST_F(PhysicianInfoPropPageTest, ArrowKeysChooseTheTaxIdTypeOfATypedBillingProvider) {
    // Typing a name, as opposed to choosing one from the list, is what this test relies on to have
    // the SSN and EIN buttons enabled.
    control<CPhysicianCombo>(Page::IDC_BILLING)->setEditText("Typed Clinic");
    auto* ssn = control<QRadioButton>(1007);
    auto* ein = control<QRadioButton>(1008);
    ASSERT_TRUE(ssn->isEnabled());
    ASSERT_TRUE(control<QRadioButton>(1006)->isChecked()) << "neither chosen";
    ssn->setFocus();
    QTest::keyClick(ssn, Qt::Key_Right);
    EXPECT_TRUE(ein->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), ein);
    QTest::keyClick(ein, Qt::Key_Right);
    EXPECT_TRUE(ssn->isChecked()) << "from the last to the first";
    QTest::keyClick(ssn, Qt::Key_Left);
    EXPECT_TRUE(ein->isChecked());
    control(1005)->setText("12-3456789");
    page->SaveLibEntries();
    // With EIN checked at the time of SaveLibEntries(), the new library row carries type 24.
    EXPECT_EQ(scalar(R"(SELECT "PhyPrimaryCodeType" FROM "Physician Library Table" WHERE "PhyName" = 'Typed Clinic')"), "24");
}

// A second click on a checked radio button normally changes nothing in Qt. Here it moves the check
// to 9025, the unanswered state, which is stored as 0.
TEST_F(PhysicianInfoPropPageTest, ClickingTheCheckedAnswerAgainLeavesItUnanswered) {
    control<QRadioButton>(9026)->click();
    control<QRadioButton>(9026)->click();
    EXPECT_TRUE(control<QRadioButton>(9025)->isChecked());
    ASSERT_TRUE(save());
    EXPECT_EQ(column("AcceptAssignment"), "0");
}

// Leaving either field works out units times library price: 2 x $40.00 = $80.00, then 3 x $40.00 =
// $120.00.
TEST_F(PhysicianInfoPropPageTest, LeavingCodeAndUnitsSetsTheCharge) {
    control(Page::IDC_UNITS)->setText("2");
    typeAndLeave(Page::IDC_CPT, "97110");
    EXPECT_EQ(text(Page::IDC_CHARGE), "$80.00");
    // Empty units count as one, so the same code now gives $40.00.
    control(Page::IDC_UNITS)->clear();
    typeAndLeave(Page::IDC_CPT, "97110");
    EXPECT_EQ(text(Page::IDC_CHARGE), "$40.00");
    typeAndLeave(Page::IDC_UNITS, "3");
    EXPECT_EQ(text(Page::IDC_CHARGE), "$120.00");
    EXPECT_TRUE(page->IsModified());
    // A code found in the library is priced without a question, unlike the unknown code in the
    // next test.
    EXPECT_TRUE(texts().empty());
}

// X1 is not in the library, so there is no price to multiply and the charge typed by the user is
// the base.
TEST_F(PhysicianInfoPropPageTest, UnitsOfAnUnknownCodeMultiplyTheTypedChargeOnce) {
    typeAndLeave(Page::IDC_CPT, "X1");
    control(Page::IDC_CHARGE)->setText("15");
    // setText() does not count as typing in Qt. Adding a 0 and deleting it leaves 15 in the field
    // but makes it a charge entered by keyboard.
    QTest::keyClick(control(Page::IDC_CHARGE), Qt::Key_0);
    QTest::keyClick(control(Page::IDC_CHARGE), Qt::Key_Backspace);
    // The answer has to be queued beforehand, since the question comes up inside typeAndLeave().
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    typeAndLeave(Page::IDC_UNITS, "3");
    EXPECT_EQ(text(Page::IDC_CHARGE), "$45.00");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    // Leaving the units again with the same 3 must not multiply the result: the charge stays
    // $45.00 and does not become $135.00.
    typeAndLeave(Page::IDC_UNITS, "3");
    EXPECT_EQ(text(Page::IDC_CHARGE), "$45.00");
    // Answering No keeps the charge, even though the units now say 4.
    recorder->queueAnswer(qv::MessageAnswer::No);
    typeAndLeave(Page::IDC_UNITS, "4");
    EXPECT_EQ(text(Page::IDC_CHARGE), "$45.00");
}

TEST_F(PhysicianInfoPropPageTest, CodeLookupFillsTheFocusedFieldAndTheCharge) {
    QString asked;
    ClaimDefaultsDialogs dialogs;
    dialogs.codeLookup = [&asked](const QString& kind, const QString& library,
                                  const QString& search) -> std::optional<CodeLookupChoice> {
        asked = kind + "|" + library + "|" + search;
        if (kind == "CPT Procedure Code") return CodeLookupChoice{"97112", "59", "30.00"};
        return CodeLookupChoice{"Z00", "", ""};
    };
    page->SetDialogs(dialogs);
    control(Page::IDC_UNITS)->setText("2");
    control(Page::IDC_CPT)->setText("971");
    control(Page::IDC_CPT)->setFocus();
    QTest::keyClick(control(Page::IDC_CPT), Qt::Key_F7);
    // The focused field decides the kind of code, the patient row supplies the library, and the
    // text already typed becomes the search.
    EXPECT_EQ(asked, "CPT Procedure Code|Main|971");
    EXPECT_EQ(text(Page::IDC_CPT), "97112");
    EXPECT_EQ(text(Page::IDC_MODIFIER), "59");
    // The price comes from the choice, as 97112 is not in the library table: 2 x 30.00 = $60.00.
    EXPECT_EQ(text(Page::IDC_CHARGE), "$60.00");
    control(1055)->setFocus();
    page->OnCodeLookup();
    EXPECT_EQ(asked, "Diagnostic Code|Main|");
    EXPECT_EQ(text(1055), "Z00");
    // Emptied so that a lookup started from field 1050, which holds no code, would leave a trace.
    asked.clear();
    control(1050)->setFocus();
    page->OnCodeLookup();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PhysicianInfoPropPageTest, TheCarrierAreaShowsThePrimaryPayer) {
    EXPECT_EQ(control<QPlainTextEdit>(Page::IDC_CARRIER_AREA)->toPlainText(), "Acme Health\nPO Box 1\nSpringfield IL 62704");
    // Filling the carrier area while loading is not an edit, so the page must still count as
    // unchanged.
    EXPECT_FALSE(page->IsModified());
    control<QPushButton>(Page::IDC_CLEAR_PAYER)->click();
    // Key 0 stands for no payer; the carrier area is emptied with it.
    EXPECT_EQ(text(Page::IDC_PAYER_KEY), "0");
    EXPECT_TRUE(control<QPlainTextEdit>(Page::IDC_CARRIER_AREA)->toPlainText().isEmpty());
    ClaimDefaultsDialogs dialogs;
    dialogs.selectPayer = [] { return std::optional<long>(4); };
    page->SetDialogs(dialogs);
    control<QPushButton>(Page::IDC_SELECT_PAYER)->click();
    EXPECT_EQ(text(Page::IDC_PAYER_KEY), "4");
    EXPECT_TRUE(control<QPlainTextEdit>(Page::IDC_CARRIER_AREA)->toPlainText().startsWith("Acme Health"));
    EXPECT_TRUE(page->IsModified());
    ASSERT_TRUE(save());
    EXPECT_EQ(column("PrimaryPayerFKey"), "4");
}

TEST_F(PhysicianInfoPropPageTest, ADeletedPrimaryPayerIsResetWithTheMessage) {
    db.execute(R"(DELETE FROM "Payer Table")");
    // Closing the recordset keeps the page from finding the payer among rows read before the
    // delete.
    payers.Close();
    // A missing payer does not make the load fail: it returns true, shows one message and goes on
    // with key 0.
    ASSERT_TRUE(page->UpdateData(false));
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Could not find the primary payer information.  The payer may have been deleted from the payer "
                          "library.\n\nThe payer information for this patient will be reset.");
    EXPECT_TRUE(control<QPlainTextEdit>(Page::IDC_CARRIER_AREA)->toPlainText().isEmpty());
    EXPECT_EQ(text(Page::IDC_PAYER_KEY), "0");
    // The row still holds payer 4 while the page shows 0, so the page has to report a change or
    // the reset would not be saved.
    EXPECT_TRUE(page->IsModified());
}

TEST_F(PhysicianInfoPropPageTest, AnAuthorizationFillsNumberPlaceCodeAndLibraryCharge) {
    ClaimDefaultsDialogs dialogs;
    long askedFor = 0;
    dialogs.pickAuthorization = [&askedFor](long patient, const std::string&) {
        askedFor = patient;
        claims::AuthorizationChoice chosen;
        chosen.number = "A'7";
        chosen.place = "11";
        chosen.procedure = "97110";
        return std::optional<claims::AuthorizationChoice>(chosen);
    };
    page->SetDialogs(dialogs);
    control<QPushButton>(Page::IDC_PICK_AUTHORIZATION)->click();
    // The picker is handed the id of the current patient row, 9.
    EXPECT_EQ(askedFor, 9);
    EXPECT_EQ(text(Page::IDC_PRIOR_AUTH), "A'7");
    EXPECT_EQ(text(Page::IDC_PLACE), "11");
    EXPECT_EQ(text(Page::IDC_CPT), "97110");
    // This is the library price of one unit, not multiplied by the 2 in the patient's
    // DefaultfDays. The modifier GP comes from the library row too, since the choice names none.
    EXPECT_EQ(text(Page::IDC_CHARGE), "$40.00");
    EXPECT_EQ(text(Page::IDC_MODIFIER), "GP");
}

TEST_F(PhysicianInfoPropPageTest, AdvancedPrintOptionsEditTheHiddenPrintFields) {
    control<QCheckBox>(1224)->setChecked(true);
    ClaimDefaultsDialogs dialogs;
    // Starts at -1, a value the checkbox cannot give, so a dialog that was not called differs from
    // one that saw 0.
    int leaveBox30 = -1;
    dialogs.advancedPrintOptions = [&leaveBox30](CAdvPrintOptionsDlg& dialog) {
        leaveBox30 = dialog.m_nLeaveBox30Blank;
        dialog.m_nLeaveBox30Blank = 0;
        dialog.m_nBlankZeroAmounts = 1;
        dialog.m_strDateOfServiceFormat = "MMDDYY";
        // Returning true accepts the dialog, and the page then takes over the changed members.
        return true;
    };
    page->SetDialogs(dialogs);
    control<QPushButton>(Page::IDC_ADV_PRINT)->click();
    // The dialog opened with 1 because checkbox 1224 was checked on the page; the 0 set inside it
    // is what gets saved.
    EXPECT_EQ(leaveBox30, 1);
    ASSERT_TRUE(save());
    EXPECT_EQ(column("bBlankBox30"), "0");
    EXPECT_EQ(column("bBlankAllZeroAmounts"), "1");
    EXPECT_EQ(column("ServiceDateFormat"), "MMDDYY");
}

TEST_F(PhysicianInfoPropPageTest, ATypedReferringNameEntersTheLibraryAndAChosenOneDoesNot) {
    auto* referring = control<CPhysicianCombo>(Page::IDC_REFERRING);
    referring->setEditText("O'Hara, Ann");
    control(1963)->setText("55-1");
    // Counted before the save, so the test does not depend on how many providers the library
    // already holds.
    const std::int64_t before = count("Physician Library Table");
    page->SaveLibEntries();
    EXPECT_EQ(count("Physician Library Table"), before + 1);
    const std::string id = scalar(R"(SELECT "PhyRecID" FROM "Physician Library Table" WHERE "PhyName" = 'O''Hara, Ann')");
    EXPECT_EQ(text(1668).toStdString(), id);
    // Type and number are joined for one comparison: type 1G followed by 55-1.
    EXPECT_EQ(scalar("SELECT \"PhyIDCodeType\" || \"PhyIDNumber\" FROM \"Physician ID Table\" WHERE \"PhyRecFID\" = " + id),
              "1G55-1");
    EXPECT_EQ(referring->currentText(), "O'Hara, Ann");
    // The typed name is split at the comma: what stands before it is the last name, what follows
    // is the first name.
    EXPECT_EQ(scalar("SELECT \"PhyFirstName\" || '|' || \"PhyLastName\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = " + id),
              "Ann|O'Hara");
    // After the first call the field holds a library entry, so calling again adds no second row.
    page->SaveLibEntries();
    EXPECT_EQ(count("Physician Library Table"), before + 1);
    ASSERT_TRUE(save());
    EXPECT_EQ(column("ReferringProviderFID"), id);
}

// Edit fields such as the code become read-only, while buttons, lists and checkboxes are disabled;
// field 1965 is an edit field that is disabled as well.
TEST_F(PhysicianInfoPropPageTest, ALockedPatientLeavesOnlyTheCarrierAreaAsItWas) {
    page->SetReadOnly(true);
    EXPECT_TRUE(control(Page::IDC_CPT)->isReadOnly());
    EXPECT_TRUE(control(1038)->isReadOnly());
    EXPECT_FALSE(control<QPushButton>(Page::IDC_SELECT_PAYER)->isEnabled());
    EXPECT_FALSE(control<QComboBox>(Page::IDC_BILLING)->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(1125)->isEnabled());
    EXPECT_FALSE(control(1965)->isEnabled());
    page->SetReadOnly(false);
    EXPECT_FALSE(control(Page::IDC_CPT)->isReadOnly());
    EXPECT_TRUE(control<QPushButton>(Page::IDC_SELECT_PAYER)->isEnabled());
    // The carrier area shows the payer's address and is not for typing, so unlocking the page must
    // leave it read-only.
    EXPECT_TRUE(control<QPlainTextEdit>(Page::IDC_CARRIER_AREA)->isReadOnly());
}

TEST_F(PhysicianInfoPropPageTest, EscReloadsTheRowAndEmptyFormatsGetTheirDefaults) {
    control(1053)->setText("typed");
    control(1053)->setFocus();
    // Esc drops the unsaved text by loading the row again; the fixture stored no diagnosis, so the
    // field ends up empty and the page unchanged.
    QTest::keyClick(control(1053), Qt::Key_Escape);
    EXPECT_EQ(text(1053), "");
    EXPECT_FALSE(page->IsModified());
    page->SetDefaultFormats();
    EXPECT_EQ(control<QComboBox>(Page::IDC_DATE_FORMAT)->currentText(), "MMDDYYYY");
    EXPECT_EQ(control<QComboBox>(Page::IDC_CURRENCY_FORMAT)->currentText(), "DD CC");
    // After both steps the cursor stands in field 1039.
    EXPECT_TRUE(control(1039)->hasFocus());
}

TEST_F(PhysicianInfoPropPageTest, CodeFieldsTipTheirLibraryText) {
    // With no code typed, the tip is the field's name. A code found in the library gives its price
    // and description instead, with 400000 shown as 40.
    EXPECT_EQ(page->ToolTipText(Page::IDC_CPT), "Default Procedure Code");
    control(Page::IDC_CPT)->setText("97110");
    EXPECT_EQ(page->ToolTipText(Page::IDC_CPT), "40 - Therapeutic exercise");
    // Fields without a tip of their own return an empty text.
    EXPECT_EQ(page->ToolTipText(1050), "");
}

}  // namespace
