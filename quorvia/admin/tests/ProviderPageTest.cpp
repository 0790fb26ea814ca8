// Provider Information over the current group's row: loading it, OK writing it (or adding it for
// a new group), typed billing and rendering entries added to the library once, the Ctrl-click
// on "Billing Name:", and the Advanced Print Options dialog.
#include "OptionsTestSupport.h"

#include "quorvia/admin/AdvPrintOptionsDlg.h"
#include "quorvia/admin/CompanyPropPage.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/MSMask.h"
#include "quorvia/controls/PhysicianCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <ostream>

namespace {

using qv::MessageAnswer;

// Drives the provider page and the print options dialog through their controls, with SQL on the
// shared database before and after. A typical test plants rows, shows the page for
// Program().currentContract, changes controls by id, calls OnOK and reads the tables back. The
// group's row points to its billing and rendering entries by PhyRecID, so many checks follow that
// link into the library. Questions are answered from a queue filled beforehand. The dialog tests
// pass values through its public members instead of the database.
class ProviderPageTest : public OptionsTest {
protected:
    void exec(const std::string& sql) { SharedDatabase().execute(sql); }
    long libraryRows() { return std::stol(scalar(R"(SELECT count(*) FROM "Physician Library Table")")); }
    static void typeName(QWidget* page, int picker, const QString& name) {
        auto* combo = qv::ui::findControl<CPhysicianCombo>(page, picker);
        ASSERT_NE(combo, nullptr);
        // setEditText changes the text but not the selected index, so the selection is dropped
        // first; otherwise the previously chosen entry would still be current under the new name.
        combo->setCurrentIndex(-1);
        combo->setEditText(name);
    }
};

TEST_F(ProviderPageTest, TheGettersAnswerTheCurrentGroupsRowWithoutShowingThePage) {
    // Clears any row 7 the test database may already hold, so that the insert cannot collide with
    // it.
    exec(R"(DELETE FROM "Contract Table" WHERE "ContractID" = 7)");
    // The name carries an apostrophe, doubled for SQL, and double quotes, so the getter has to
    // return both kinds unchanged.
    exec(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName", "DfltAcceptAssignment", "DfltAnotherPlan", )"
         R"("DfltBillingPhyFID", "DfltRenderingPhyFID", "DfltPatSigDate", "DfltPhySigOnFile") VALUES )"
         R"((7, 'O''Brien "North" Clinic', 1, 2, 31, 32, '01/02/2003', 0))");
    Program().currentContract = "7";
    CCompanyPropPage page;
    EXPECT_EQ(page.GetCompanyName(), "O'Brien \"North\" Clinic");
    EXPECT_EQ(page.GetDfltAcceptAssignment(), 1);
    EXPECT_EQ(page.GetDfltAnotherPlan(), 2);
    EXPECT_EQ(page.GetDfltBillingPhyFID(), 31);
    EXPECT_EQ(page.GetDfltRenderingPhyFID(), 32);
    EXPECT_EQ(page.GetDfltPatSigDate(), "01/02/2003");
    EXPECT_EQ(page.GetDfltPhySigOnFile(), 0);
    EXPECT_EQ(GetProfileString("Defaults", "ContractID", "none"), "none") << "only showing the page records the group";
}

TEST_F(ProviderPageTest, ANewGroupOpensEmptyAndOkAddsItsRow) {
    exec(R"(DELETE FROM "Contract Table" WHERE "ContractID" = 12)");
    Program().currentContract = "12";
    CCompanyPropPage page;
    page.show();
    EXPECT_EQ(textOf(&page, CCompanyPropPage::kCompanyName), "");
    // The radio ids run in step with the stored number: kAcceptAssignment + n is the button for
    // the value n, and + 0 is the hidden one.
    EXPECT_TRUE(isChecked(&page, CCompanyPropPage::kAcceptAssignment)) << "the hidden None";
    type(&page, CCompanyPropPage::kCompanyName, QStringLiteral("Smith & O'Neil"));
    click(&page, CCompanyPropPage::kAcceptAssignment + 2);
    click(&page, CCompanyPropPage::kAnotherPlan + 3);
    click(&page, CCompanyPropPage::kPrintDate);
    type(&page, CCompanyPropPage::kPatSigDate, QStringLiteral("03/04/2005"));
    // Bare digits go in and the mask adds the punctuation, which is stored with them: 5551234567
    // becomes (555) 123-4567.
    qv::ui::findControl<CMSMask>(&page, CCompanyPropPage::kPhone)->SetText(QStringLiteral("5551234567"));
    page.OnOK();
    // The streamed part runs only when the check fails, that is, when there is at least one
    // message, so front() is not called on an empty list.
    EXPECT_TRUE(texts().empty()) << texts().front();
    // Joining with || gives NULL as soon as one column is NULL, and scalar turns that into "", so
    // a single unset column fails the whole comparison. The 2 and 3 come from the buttons + 2 and
    // + 3 clicked above.
    EXPECT_EQ(scalar(R"(SELECT "CompanyName" || '|' || "DfltAcceptAssignment" || '|' || "DfltAnotherPlan" || '|' || )"
                     R"("DfltPhyPrintDate" || '|' || "DfltPatSigDate" || '|' || "Box33Phone" FROM "Contract Table" )"
                     R"(WHERE "ContractID" = 12)"),
              "Smith & O'Neil|2|3|1|03/04/2005|(555) 123-4567");
    // The getter must answer the values just saved, though the group had no row when the page was
    // built.
    EXPECT_EQ(page.GetCompanyName(), "Smith & O'Neil");
}

TEST_F(ProviderPageTest, ShowingThePageRecordsTheGroupAndShowsItsValues) {
    exec(R"(UPDATE "Contract Table" SET "CompanyName" = 'First', "Box33Phone" = '(555) 765-4321', )"
         R"("DfltAcceptAssignment" = 1, "DfltPatientSigOnFile" = 1 WHERE "ContractID" = 0)");
    CCompanyPropPage page;
    page.show();
    EXPECT_EQ(GetProfileString("Defaults", "ContractID", ""), "0");
    EXPECT_EQ(textOf(&page, CCompanyPropPage::kCompanyName), "First");
    EXPECT_EQ(qv::ui::findControl<CMSMask>(&page, CCompanyPropPage::kPhone)->GetText(), "(555) 765-4321");
    // The stored 1 must come back as the button + 1, the reverse of what OK does.
    EXPECT_TRUE(isChecked(&page, CCompanyPropPage::kAcceptAssignment + 1));
    EXPECT_TRUE(isChecked(&page, CCompanyPropPage::kPatientSigOnFile));
}

// One tax ID entry with the button checked for it, and the two library columns expected
// afterwards, joined by "|", with "-" for NULL.
struct TaxTypeCase {
    const char* what;
    int radio;
    const char* taxId;
    const char* stored;   // tax ID and code type
};

// Takes the parameter from WithParamInterface because ProviderPageTest is already a test fixture;
// TestWithParam would bring in a second ::testing::Test base.
class TypedBillingEntity : public ProviderPageTest, public ::testing::WithParamInterface<TaxTypeCase> {};

TEST_P(TypedBillingEntity, IsAddedToTheLibraryAndBecomesTheGroupsDefault) {
    CCompanyPropPage page;
    page.show();
    // Counted after the page is shown, so the difference measures what OK adds and nothing else.
    const long before = libraryRows();
    typeName(&page, CCompanyPropPage::kBilling, QStringLiteral("O'Brien Billing"));
    type(&page, CCompanyPropPage::kTaxID, QString::fromUtf8(GetParam().taxId));
    type(&page, CCompanyPropPage::kOtherID, QStringLiteral("G-77"));
    click(&page, GetParam().radio);
    page.OnOK();
    EXPECT_TRUE(texts().empty()) << texts().front();
    EXPECT_EQ(libraryRows(), before + 1);
    // The new entry is looked up through the group's default, which proves in one step that the
    // row was added and that the group points to it.
    const std::string recId = scalar(R"(SELECT "DfltBillingPhyFID" FROM "Contract Table" WHERE "ContractID" = 0)");
    EXPECT_EQ(scalar(R"(SELECT "PhyName" || '|' || "PhyType" || '|' || ifnull("PhyPrimaryIDCode", '-') || '|' || )"
                     R"(ifnull("PhyPrimaryCodeType", '-') FROM "Physician Library Table" WHERE "PhyRecID" = )" + recId),
              std::string("O'Brien Billing|Billing|") + GetParam().stored);
    // The other ID is not kept in the library row but as a row of its own in the ID table, tied to
    // the entry by PhyRecFID.
    EXPECT_EQ(scalar(R"(SELECT "PhyIDCodeType" || '/' || "PhyIDPayerFID" || '/' || "PhyIDNumber" FROM )"
                     R"("Physician ID Table" WHERE "PhyRecFID" = )" + recId),
              "1C/0/G-77");
    page.OnOK();
    EXPECT_EQ(libraryRows(), before + 1) << "the entry now chosen is not added again";
}

// The button decides the code type: 24 for EIN and 34 for SSN. With no tax ID both columns stay
// NULL, even though the EIN button is checked.
INSTANTIATE_TEST_SUITE_P(Cases, TypedBillingEntity,
                         ::testing::Values(TaxTypeCase{"EIN", CCompanyPropPage::kEIN, "123456789", "123456789|24"},
                                           TaxTypeCase{"SSN", CCompanyPropPage::kSSN, "987654321", "987654321|34"},
                                           TaxTypeCase{"NoTaxId", CCompanyPropPage::kEIN, "", "-|-"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProviderPageTest, ATypedRenderingNameInTheLibraryIsReused) {
    exec(R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyEntityType", "PhyType") VALUES ('Dr. O''Hara', '1', 'Rendering'))");
    // The row just inserted has the highest PhyRecID, so max() finds it without assuming a fixed
    // number.
    const std::string existing = scalar(R"(SELECT max("PhyRecID") FROM "Physician Library Table")");
    CCompanyPropPage page;
    page.show();
    const long before = libraryRows();
    typeName(&page, CCompanyPropPage::kRendering, QStringLiteral("Dr. O'Hara"));
    page.OnOK();
    // The name is typed, not picked from the list, so OK has to find the entry by its text; adding
    // it again would leave two Dr. O'Hara rows.
    EXPECT_EQ(libraryRows(), before);
    EXPECT_EQ(scalar(R"(SELECT "DfltRenderingPhyFID" FROM "Contract Table" WHERE "ContractID" = 0)"), existing);

    typeName(&page, CCompanyPropPage::kRendering, QStringLiteral("Dr. Ann New"));
    // The first OK tied the group to the existing entry. With the record ID back at 0, the new
    // name is not taken for that record.
    type(&page, CCompanyPropPage::kRenderingRecID, QStringLiteral("0"));
    page.OnOK();
    EXPECT_EQ(libraryRows(), before + 1);
    // A rendering entry added from the page gets the type General, whereas a typed billing entry
    // gets Billing.
    EXPECT_EQ(scalar(R"(SELECT "PhyName" || '|' || "PhyType" FROM "Physician Library Table" WHERE "PhyRecID" = )"
                     R"((SELECT "DfltRenderingPhyFID" FROM "Contract Table" WHERE "ContractID" = 0))"),
              "Dr. Ann New|General");
}

// A person replaces the group's billing provider by typing a new name over it: nothing of the old
// entry goes with the new one into the library.
TEST_F(ProviderPageTest, ANewBillingProviderTypedOverTheGroupsOneTakesNoneOfItsIdentifiers) {
    exec(R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyLastName", "PhyEntityType", "PhyType", "PhyNPI", )"
         R"("PhyAddress1") VALUES ('Ames Clinic', 'Ames Clinic', '2', 'Billing', '1234567893', '1 Elm St'))");
    const std::string ames = scalar(R"(SELECT max("PhyRecID") FROM "Physician Library Table")");
    exec(R"(UPDATE "Contract Table" SET "DfltBillingPhyFID" = )" + ames + R"( WHERE "ContractID" = 0)");
    CCompanyPropPage page;
    page.show();
    QApplication::setActiveWindow(&page);
    // Keyboard focus works only in an active window; without this wait focusWidget() could be null
    // and the keys would go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Proves that the old provider's number was on the page; without it the later check for an
    // empty field would prove nothing.
    ASSERT_EQ(textOf(&page, CCompanyPropPage::kNPI), "1234567893");
    auto* billing = qv::ui::findControl<CPhysicianCombo>(&page, CCompanyPropPage::kBilling);
    billing->setFocus(Qt::TabFocusReason);
    // With the old name selected, the first key replaces it, as when a person types over it.
    billing->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "Bell Supply");
    // Moving on to another field ends the entry in the combo, as the Tab key would, before the
    // dependent fields are read.
    qv::ui::findControl<QLineEdit>(&page, CCompanyPropPage::kAddress)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(textOf(&page, CCompanyPropPage::kNPI), "");
    EXPECT_EQ(textOf(&page, CCompanyPropPage::kAddress), "");
    type(&page, CCompanyPropPage::kAddress, QStringLiteral("2 Oak St"));
    page.OnOK();
    // The address typed after the change is saved, while the NPI left empty must be NULL, shown as
    // "-", and not the 1234567893 of Ames Clinic.
    EXPECT_EQ(scalar(R"(SELECT "PhyName" || '|' || ifnull("PhyNPI", '-') || '|' || "PhyAddress1" FROM )"
                     R"("Physician Library Table" WHERE "PhyRecID" = (SELECT "DfltBillingPhyFID" FROM )"
                     R"("Contract Table" WHERE "ContractID" = 0))"),
              "Bell Supply|-|2 Oak St");
    // The group's own row is checked as well as the library entry, so that no identifier of the
    // old provider remains there either.
    EXPECT_EQ(scalar(R"(SELECT ifnull("Box33Pin", '-') FROM "Contract Table" WHERE "ContractID" = 0)"), "-");
}

// Each radio group of the page is changed by the arrow keys alone: Down and Right check the next
// button, Up and Left the one before, round the group; a button only a stored value chooses is
// passed over.
struct ArrowCase {
    const char* what;
    int from;
    Qt::Key key;
    int checked;
};
void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.what; }
class RadioGroupArrows : public ProviderPageTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(RadioGroupArrows, CheckAndFocusTheNextButtonOfTheGroup) {
    CCompanyPropPage page;
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    auto* from = qv::ui::findControl<QRadioButton>(&page, GetParam().from);
    ASSERT_NE(from, nullptr);
    // Focus alone does not check a radio button, so the arrow key starts from this button
    // whichever one the page has checked.
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClick(from, GetParam().key);
    EXPECT_TRUE(isChecked(&page, GetParam().checked));
    // Focus must move together with the check mark, or the next arrow key would start from the old
    // button.
    EXPECT_EQ(qv::ui::controlId(QApplication::focusWidget()), GetParam().checked);
}

// Wrapping is covered by + 2 going Right to + 1, past the hidden + 0, and by plan + 1 going Up to
// + 3. The entity group has two buttons, so Down and Left from kPerson both reach kOrganization,
// one by stepping and one by wrapping. The tax group runs kNeither, kSSN, kEIN.
INSTANTIATE_TEST_SUITE_P(
    Groups, RadioGroupArrows,
    ::testing::Values(
        ArrowCase{"AssignmentDownFromYes", CCompanyPropPage::kAcceptAssignment + 1, Qt::Key_Down,
                  CCompanyPropPage::kAcceptAssignment + 2},
        ArrowCase{"AssignmentRightWrapsPastTheHiddenNone", CCompanyPropPage::kAcceptAssignment + 2, Qt::Key_Right,
                  CCompanyPropPage::kAcceptAssignment + 1},
        ArrowCase{"PlanUpWraps", CCompanyPropPage::kAnotherPlan + 1, Qt::Key_Up, CCompanyPropPage::kAnotherPlan + 3},
        ArrowCase{"EntityDown", CCompanyPropPage::kPerson, Qt::Key_Down, CCompanyPropPage::kOrganization},
        ArrowCase{"EntityLeftWraps", CCompanyPropPage::kPerson, Qt::Key_Left, CCompanyPropPage::kOrganization},
        ArrowCase{"TaxIdTypeRight", CCompanyPropPage::kSSN, Qt::Key_Right, CCompanyPropPage::kEIN},
        ArrowCase{"TaxIdTypeUp", CCompanyPropPage::kSSN, Qt::Key_Up, CCompanyPropPage::kNeither}),
    [](const auto& info) { return std::string(info.param.what); });

// The answers are given in the order the questions appear; billingIds lists the provider of
// patients 1, 2 and 3 afterwards.
struct CtrlClickCase {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    std::vector<MessageAnswer> answers;
    const char* billingIds;
};

class BillingNameCtrlClick : public ProviderPageTest, public ::testing::WithParamInterface<CtrlClickCase> {};

TEST_P(BillingNameCtrlClick, ChangesOnlyTheGroupsPatientsWithoutABillingEntity) {
    // Patient 1 alone qualifies: patient 2 already has provider 5, and patient 3 belongs to group
    // 4. Two Yes answers therefore turn "0,5,0" into "9,5,0".
    exec(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID", "BillingProviderFID") VALUES )"
         R"((1, 'A', 0, 0), (2, 'B', 0, 5), (3, 'C', 4, 0))");
    CCompanyPropPage page;
    page.show();
    type(&page, CCompanyPropPage::kCompanyName, QStringLiteral("Main"));
    type(&page, CCompanyPropPage::kBillingRecID, QStringLiteral("9"));
    // The questions come up during the click itself, so the answers have to be queued before it.
    for (MessageAnswer answer : GetParam().answers) user->queueAnswer(answer);
    QTest::mouseClick(qv::ui::findControl<QLabel>(&page, CCompanyPropPage::kBillingNameLabel), Qt::LeftButton,
                      GetParam().modifiers);
    // An answer left over would mean that an expected question was not asked.
    EXPECT_EQ(user->pendingAnswers(), 0u);
    // The inner query sorts by patient first, so that the joined list has a fixed order to compare
    // with.
    EXPECT_EQ(scalar(R"(SELECT group_concat("BillingProviderFID", ',') FROM (SELECT "BillingProviderFID" FROM )"
                     R"("Patient Table" ORDER BY "PatientID"))"),
              GetParam().billingIds);
    // Only the cases with two answers get as far as the second question; in the others there is no
    // message at index 1.
    if (GetParam().answers.size() == 2) {
        EXPECT_EQ(user->shown()[1].text, "Are you sure?\n\nThis change can not be undone.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BillingNameCtrlClick,
    ::testing::Values(CtrlClickCase{"TwoYes", Qt::ControlModifier, {MessageAnswer::Yes, MessageAnswer::Yes}, "9,5,0"},
                      CtrlClickCase{"SecondNo", Qt::ControlModifier, {MessageAnswer::Yes, MessageAnswer::No}, "0,5,0"},
                      CtrlClickCase{"FirstNo", Qt::ControlModifier, {MessageAnswer::No}, "0,5,0"},
                      CtrlClickCase{"WithoutCtrl", Qt::NoModifier, {}, "0,5,0"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProviderPageTest, TheCtrlClickQuestionNamesTheGroup) {
    CCompanyPropPage page;
    page.show();
    // The name is typed but not saved, so the question must take it from the field and not from
    // the group's row.
    type(&page, CCompanyPropPage::kCompanyName, QStringLiteral("O'Brien"));
    user->queueAnswer(MessageAnswer::No);
    // Calling the handler directly skips the mouse and the Ctrl check; the single No ends it after
    // the first question.
    page.OnDoubleclickedBox33label();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Do you want to use this billing entry for all patients that do not have a billing provider "
                          "set in the 'O'Brien' group?");
}

class AdvPrintOptionsTest : public OptionsTest {};

TEST_F(AdvPrintOptionsTest, ShowsWhatTheCallerSetAndOkGivesBackTheChoices) {
    CAdvPrintOptionsDlg dialog;
    // The members are input and output at once: they are set before show(), which brings them into
    // the controls, and OK writes the choices back.
    dialog.m_nBlankBox29And30 = 1;
    dialog.m_strDateOfServiceFormat = QStringLiteral("MMDDYY");
    dialog.m_nPhoneUnderBox33 = 1;
    dialog.show();
    auto* formats = qv::ui::findControl<QComboBox>(&dialog, CAdvPrintOptionsDlg::kDateOfServiceFormat);
    ASSERT_NE(formats, nullptr);
    EXPECT_EQ(formats->count(), 5);
    EXPECT_EQ(formats->currentText(), "MMDDYY");
    EXPECT_TRUE(isChecked(&dialog, CAdvPrintOptionsDlg::kBlankBox29And30));
    // The caller's 1 for this hidden option cannot be changed on screen, and the check after OK
    // proves that it comes back as 1 and is not reset.
    EXPECT_FALSE(qv::ui::findControl<QCheckBox>(&dialog, CAdvPrintOptionsDlg::kPhoneUnderBox33)->isVisible());
    formats->setCurrentIndex(formats->findText(QStringLiteral("Same")));
    click(&dialog, CAdvPrintOptionsDlg::kBlankZeroAmounts);
    // This box started checked from the caller's 1, so one click clears it and gives 0, while the
    // click on the zero amounts box turns its 0 into 1.
    click(&dialog, CAdvPrintOptionsDlg::kBlankBox29And30);
    // Control 1 is the OK button and control 2 is Cancel, as the dialog results show.
    click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strDateOfServiceFormat, "Same");
    EXPECT_EQ(dialog.m_nBlankZeroAmounts, 1);
    EXPECT_EQ(dialog.m_nBlankBox29And30, 0);
    EXPECT_EQ(dialog.m_nPhoneUnderBox33, 1);
    EXPECT_EQ(dialog.m_nLeaveBox30Blank, 0);
}

TEST_F(AdvPrintOptionsTest, CancelChangesNothing) {
    CAdvPrintOptionsDlg dialog;
    dialog.m_strDateOfServiceFormat = QStringLiteral("MM DD YYYY");
    dialog.show();
    click(&dialog, CAdvPrintOptionsDlg::kLeaveBox30Blank);
    click(&dialog, 2);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The box was checked on screen, but Cancel closes the dialog without copying the controls
    // back, so the member keeps its old value.
    EXPECT_EQ(dialog.m_nLeaveBox30Blank, 0);
    EXPECT_EQ(dialog.m_strDateOfServiceFormat, "MM DD YYYY");
}

}  // namespace
