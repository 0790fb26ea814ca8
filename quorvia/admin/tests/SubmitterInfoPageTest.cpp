// Submitter Information over the current group's row: showing it, OK writing the row and the
// profile's defaults, a group without a row, the "ZQX" submission number command, the library
// button; and the first run's wizard (welcome page, then Provider Information).
#include "OptionsTestSupport.h"

#include <algorithm>
#include <utility>

#include "quorvia/admin/CompanyPropPage.h"
#include "quorvia/admin/MySheet.h"
#include "quorvia/admin/OptionsSheet.h"
#include "quorvia/admin/ProgramSetup.h"
#include "quorvia/admin/SubmitterInfoPage.h"
#include "quorvia/base/Profile.h"
#include "quorvia/controls/PhysicianCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>

namespace {

using qv::MessageAnswer;

// Base of the submitter page tests and, through ProgramSetupTest, of the wizard tests. Tests
// prepare rows with SQL, work the widgets by control id, then compare the database, the profile
// and the messages shown. Rows are read back by SQL and not through a page, so a wrong write
// cannot be hidden by an equally wrong load.
class SubmitterPageTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // The counter starts at 77, the value the command cases expect whenever the number must
        // stay unchanged.
        exec(R"(INSERT INTO "Reg Table" ("ProgID", "SubmissionNumber") VALUES ('QuorviaPL', 77))");
    }
    void exec(const std::string& sql) { SharedDatabase().execute(sql); }
    // Joins six columns into one string so that a single comparison covers them. In SQL, joining
    // with NULL yields NULL, so each column goes through ifnull, which also keeps a NULL apart
    // from an empty text. A group with no row gives "", as the test of group 35 relies on.
    std::string row(int group) {
        return scalar(R"(SELECT ifnull("SubID", '<null>') || '|' || ifnull("SenderID", '<null>') || '|' || )"
                      R"(ifnull("SenderCode", '<null>') || '|' || ifnull("SubName", '<null>') || '|' || )"
                      R"(ifnull("SubTelephone", '<null>') || '|' || ifnull("DfltPayToProviderFID", '<null>') )"
                      R"(FROM "Contract Table" WHERE "ContractID" = )" + std::to_string(group));
    }
    // There is no WHERE clause, so this counts on the table holding a single row.
    std::string counter() { return scalar(R"(SELECT "SubmissionNumber" FROM "Reg Table")"); }
    long addPayTo(const char* name, const char* type) {
        SharedDatabase()
            .prepare(R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyEntityType", "PhyType") VALUES (?1, '2', ?2))")
            .bind(1, std::string(name))
            .bind(2, std::string(type))
            .exec();
        // The id belongs to the latest insert on this connection, so no other insert may come
        // between.
        return static_cast<long>(SharedDatabase().lastInsertId());
    }
    // Leaving the client code field, as moving to another field does.
    static void leaveClientCode(QWidget* page) {
        // The event is sent straight to the field, so no active window or second field is needed.
        // sendEvent returns after the event is handled, so a question the page asks has been
        // answered by then.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(qv::ui::findControl<QLineEdit>(page, CSubmitterInfoPage::kClientCode), &out);
    }
};

TEST_F(SubmitterPageTest, ShowingThePageShowsTheGroupsValuesAndItsPayToProvider) {
    const long payTo = addPayTo("North Pay-To", "Billing");
    // The doubled apostrophe is SQL's escape: the stored name is O'Brien Clinic, as checked below.
    exec(R"(UPDATE "Contract Table" SET "SubID" = 'C100', "SenderID" = 'S2', "SenderCode" = 'X03', )"
         R"("SubName" = 'O''Brien Clinic', "SubTelephone" = '555-0100', "DfltPayToProviderFID" = )" +
         std::to_string(payTo) + R"( WHERE "ContractID" = 0)");
    CSubmitterInfoPage page;
    page.show();
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kClientCode), "C100");
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kTwoDigitCode), "S2");
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kThreeDigitCode), "X03");
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kClientName), "O'Brien Clinic");
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kPhone), "555-0100");
    // One stored id feeds two controls: the id field shows the number and the picker shows the
    // name of that library entry.
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kPayToRecID), QString::number(payTo));
    EXPECT_EQ(qv::ui::findControl<CPhysicianCombo>(&page, CSubmitterInfoPage::kPayTo)->currentText(),
              QStringLiteral("North Pay-To"));
    EXPECT_TRUE(texts().empty()) << texts().front();
}

TEST_F(SubmitterPageTest, OkWritesTheRowAndTheProfileDefaultsAndAnEmptyPhoneStoresNull) {
    // A phone is stored beforehand, so the NULL found after OK proves that the emptied field
    // cleared it and not that the column was never filled.
    exec(R"(UPDATE "Contract Table" SET "SubTelephone" = '555-0100' WHERE "ContractID" = 0)");
    const long payTo = addPayTo("General Pay-To", "General");
    CSubmitterInfoPage page;
    page.show();
    // The apostrophe here and the quotes and ampersand in the client name must reach both the row
    // and the profile unchanged.
    type(&page, CSubmitterInfoPage::kClientCode, QStringLiteral("C'7"));
    type(&page, CSubmitterInfoPage::kTwoDigitCode, QStringLiteral("AB"));
    type(&page, CSubmitterInfoPage::kThreeDigitCode, QStringLiteral("XYZ"));
    type(&page, CSubmitterInfoPage::kClientName, QStringLiteral("Smith \"&\" Sons"));
    type(&page, CSubmitterInfoPage::kPhone, QString());
    auto* picker = qv::ui::findControl<CPhysicianCombo>(&page, CSubmitterInfoPage::kPayTo);
    // As the user picks an entry.
    const int chosen = picker->findText(QStringLiteral("General Pay-To"));
    picker->setCurrentIndex(chosen);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it by
    // hand; this signal is what the id field is filled on.
    emit picker->activated(chosen);
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kPayToRecID), QString::number(payTo)) << "the picker fills the id field";
    page.OnOK();
    EXPECT_TRUE(texts().empty()) << texts().front();
    EXPECT_EQ(row(0), "C'7|AB|XYZ|Smith \"&\" Sons|<null>|" + std::to_string(payTo));
    const std::pair<const char*, const char*> profile[] = {{"SubID", "C'7"},          {"SenderID", "AB"},
                                                           {"SenderCode", "XYZ"},      {"SubName", "Smith \"&\" Sons"},
                                                           {"SubTelephone", ""}};
    for (const auto& [key, value] : profile) {
        // The "?" default shows up an entry that is missing. The phone must therefore be present
        // in the profile as an empty text, while the row holds NULL for it.
        EXPECT_EQ(GetProfileString("SubmitterInfo", key, "?"), value) << key;
    }
}

TEST_F(SubmitterPageTest, ARowTheDatabaseRefusesIsToldAndTheProfileIsWrittenAllTheSame) {
    CSubmitterInfoPage page;
    page.show();
    const std::string before = row(0);
    type(&page, CSubmitterInfoPage::kClientCode, QStringLiteral("KEPT"));
    // The name of 51 characters is what gets the row refused. The client code is acceptable by
    // itself, so finding it absent from the row and present in the profile shows that the row is
    // written whole or not at all, and that the profile does not depend on it.
    type(&page, CSubmitterInfoPage::kClientName, QString(51, QLatin1Char('N')));
    page.OnOK();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts().front().rfind("SubmitterInfo::OnOK: ", 0), 0u) << texts().front();
    EXPECT_EQ(row(0), before) << "nothing of the row is written";
    EXPECT_EQ(GetProfileString("SubmitterInfo", "SubID", "?"), "KEPT");
}

TEST_F(SubmitterPageTest, AGroupWithoutARowGetsOneAboveTheHighestAndOkAddsItsOwn) {
    // Removing the groups from 30 up and adding 40 makes 40 the highest id and leaves the current
    // group, 35, without a row.
    exec(R"(DELETE FROM "Contract Table" WHERE "ContractID" >= 30)");
    exec(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName") VALUES (40, 'Forty'))");
    WriteProfileString("SubmitterInfo", "SubID", "PROFILE-ID");
    Program().currentContract = "35";
    CSubmitterInfoPage page;
    page.show();
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kClientCode), "") << "the fields stay empty";
    // Showing the page adds a row at 40 + 1 = 41, not at 35, and takes its client code from the
    // profile. The fields on the page are not filled from that new row.
    EXPECT_EQ(row(41), "PROFILE-ID|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(row(35), "");
    type(&page, CSubmitterInfoPage::kClientCode, QStringLiteral("C35"));
    page.OnOK();
    // OK inserts the row for group 35 itself. Fields left blank become NULL, while the pay-to id
    // with no provider chosen is stored as 0.
    EXPECT_EQ(row(35), "C35|<null>|<null>|<null>|<null>|0");
    EXPECT_TRUE(texts().empty()) << texts().front();
}

// One run of the command. The name becomes part of the test's name, so it must be letters, digits
// or underscores. The answers are used up in order by the questions the page asks and are empty
// when none is expected; messages is the complete list of texts shown, questions included.
struct CommandCase {
    const char* name;
    const char* typed;
    std::vector<MessageAnswer> answers;
    const char* counterAfter;
    const char* fieldAfter;
    std::vector<std::string> messages;
};

class SubmissionNumberCommand : public SubmitterPageTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SubmissionNumberCommand, SetsTheCounterOnlyForAWholeNumberTheUserConfirms) {
    const CommandCase& c = GetParam();
    // C100 is the code on record. The field returns to it after a Yes or a No, whereas input that
    // is not carried out stays as typed.
    exec(R"(UPDATE "Contract Table" SET "SubID" = 'C100' WHERE "ContractID" = 0)");
    CSubmitterInfoPage page;
    page.show();
    // Answers must be queued before the field is left, because the question is asked while that
    // event is being handled.
    for (MessageAnswer answer : c.answers) user->queueAnswer(answer);
    type(&page, CSubmitterInfoPage::kClientCode, QString::fromUtf8(c.typed));
    leaveClientCode(&page);
    EXPECT_EQ(counter(), c.counterAfter);
    EXPECT_EQ(textOf(&page, CSubmitterInfoPage::kClientCode).toStdString(), c.fieldAfter);
    EXPECT_EQ(texts(), c.messages);
    // An answer left over would mean that the expected question was never asked.
    EXPECT_EQ(user->pendingAnswers(), 0u);
    // Five characters take in the separator, so a longer code that merely begins with C100 would
    // fail.
    EXPECT_EQ(row(0).substr(0, 5), "C100|") << "the command writes no client code";
}

// Defined above the cases that copy it: objects in one source file are initialized in order of
// definition, so the text is ready when they are built.
const std::string Question = "Are you sure you want to change the Submission Number to 1500?";

// The cases mark the edges of the command. The prefix counts in capitals only, and spaces and
// commas in the number are ignored, so "ZQX 1,500" asks about 1500. "zqx1500" and "ZQXABC" pass
// without a message as ordinary client codes. A zero, a sign, a fraction or 1000000, one above the
// limit, is refused with the text after the prefix quoted, and no question is asked.
INSTANTIATE_TEST_SUITE_P(
    ClientCodes, SubmissionNumberCommand,
    ::testing::Values(
        CommandCase{"Yes", "ZQX1500", {MessageAnswer::Yes}, "1500", "C100", {Question}},
        CommandCase{"No", "ZQX1500", {MessageAnswer::No}, "77", "C100", {Question}},
        CommandCase{"SpacesAndCommas", "ZQX 1,500", {MessageAnswer::Yes}, "1500", "C100", {Question}},
        CommandCase{"LowerCase", "zqx1500", {}, "77", "zqx1500", {}},
        CommandCase{"NoNumber", "ZQXABC", {}, "77", "ZQXABC", {}},
        CommandCase{"Zero", "ZQX0", {}, "77", "ZQX0",
                    {"The Submission Number must be a whole number from 1 to 999999, not \"0\"."}},
        CommandCase{"TooLarge", "ZQX1000000", {}, "77", "ZQX1000000",
                    {"The Submission Number must be a whole number from 1 to 999999, not \"1000000\"."}},
        CommandCase{"Negative", "ZQX-5", {}, "77", "ZQX-5",
                    {"The Submission Number must be a whole number from 1 to 999999, not \"-5\"."}},
        CommandCase{"Fraction", "ZQX1.5", {}, "77", "ZQX1.5",
                    {"The Submission Number must be a whole number from 1 to 999999, not \"1.5\"."}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(SubmitterPageTest, TheLibraryButtonOpensTheLibraryAndSavesNothingOfThePage) {
    exec(R"(UPDATE "Contract Table" SET "SubID" = 'C100' WHERE "ContractID" = 0)");
    QWidget* opener = nullptr;
    // The page is handed the function that opens the library. The test's version just notes which
    // widget it is given as parent, which must be the page itself.
    CSubmitterInfoPage page([&opener](QWidget* parent) { opener = parent; });
    page.show();
    type(&page, CSubmitterInfoPage::kClientCode, QStringLiteral("CHANGED"));
    click(&page, CSubmitterInfoPage::kReceiverLibrary);
    EXPECT_EQ(opener, &page);
    // The typed CHANGED stays on the page: the row still has its old code after the button.
    EXPECT_EQ(row(0).substr(0, 5), "C100|");

    CSubmitterInfoPage withoutLibrary;
    // With no function to call, the button is disabled.
    EXPECT_FALSE(qv::ui::findControl<QPushButton>(&withoutLibrary, CSubmitterInfoPage::kReceiverLibrary)->isEnabled());
}

TEST_F(SubmitterPageTest, TheOptionsSheetsTabSavesOnOkAndOpensTheSheetsLibrary) {
    // Declared before the sheet because the callback holds a reference to it and must not outlive
    // it.
    int opened = 0;
    const std::unique_ptr<CMySheet> sheet = CreateOptionsSheet(nullptr, [&opened](QWidget*) { ++opened; });
    sheet->show();
    // Tabs count from zero, so this is the fifth one; a tab inserted ahead of it would shift the
    // number.
    sheet->tabs()->setCurrentIndex(4);
    click(sheet.get(), CSubmitterInfoPage::kReceiverLibrary);
    EXPECT_EQ(opened, 1);
    // The field is looked up from the sheet, not from its page, so its control id must lead to the
    // right field among all the tabs.
    type(sheet.get(), CSubmitterInfoPage::kThreeDigitCode, QStringLiteral("S17"));
    click(sheet.get(), CMySheet::kOk);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(scalar(R"(SELECT "SenderCode" FROM "Contract Table" WHERE "ContractID" = 0)"), "S17");
    EXPECT_EQ(GetProfileString("SubmitterInfo", "SenderCode", "?"), "S17");
}

// ---- the first run's wizard ----

class ProgramSetupTest : public SubmitterPageTest {};

TEST_F(ProgramSetupTest, TheWelcomePageOffersNextOnlyThenProviderInformationFinishes) {
    CProgramSetupWizard wizard;
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Quorvia"));
    auto* welcome = qobject_cast<CProgramSetup*>(wizard.currentPage());
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->windowTitle(), QStringLiteral("Program Setup"));
    QStringList lines;
    for (const QLabel* label : welcome->findChildren<QLabel*>()) lines << label->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("Click the Next button to continue")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("You can enter all this information at a later time by using the Tools, Options menu item.")));
    // Looks the button up at each call, so the same lambda gives the current state on both pages.
    auto enabled = [&wizard](int id) { return qv::ui::findControl<QPushButton>(&wizard, id)->isEnabled(); };
    // The inner parentheses keep the macro from splitting its arguments at the commas between the
    // braces. The order is Back, Next, Finish.
    EXPECT_EQ((std::vector<bool>{enabled(CProgramSetupWizard::kBack), enabled(CProgramSetupWizard::kNext),
                                 enabled(CProgramSetupWizard::kFinish)}),
              (std::vector<bool>{false, true, false}));

    click(&wizard, CProgramSetupWizard::kNext);
    ASSERT_EQ(wizard.currentPage(), wizard.providerPage());
    EXPECT_EQ((std::vector<bool>{enabled(CProgramSetupWizard::kBack), enabled(CProgramSetupWizard::kNext),
                                 enabled(CProgramSetupWizard::kFinish)}),
              (std::vector<bool>{true, false, true}));
    type(&wizard, CCompanyPropPage::kCompanyName, QStringLiteral("First Clinic"));
    // Going back and forward again must keep the typed name, which Finish then stores without its
    // being typed a second time.
    click(&wizard, CProgramSetupWizard::kBack);
    // The same page object comes back, not a new welcome page.
    EXPECT_EQ(wizard.currentPage(), welcome);
    click(&wizard, CProgramSetupWizard::kNext);
    click(&wizard, CProgramSetupWizard::kFinish);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(scalar(R"(SELECT "CompanyName" FROM "Contract Table" WHERE "ContractID" = 0)"), "First Clinic");
}

TEST_F(ProgramSetupTest, CancelOnEitherPageWritesNothing) {
    const std::string before = scalar(R"(SELECT ifnull("CompanyName", '<null>') FROM "Contract Table" WHERE "ContractID" = 0)");
    // Zero presses of Next cancel on the welcome page, one press cancels on the provider page.
    for (int nexts : {0, 1}) {
        CProgramSetupWizard wizard;
        wizard.show();
        for (int i = 0; i < nexts; ++i) click(&wizard, CProgramSetupWizard::kNext);
        // In the first round the provider page has not been reached, yet its field is already
        // found, so the wizard's pages exist before they are visited.
        type(&wizard, CCompanyPropPage::kCompanyName, QStringLiteral("Not Kept"));
        click(&wizard, CProgramSetupWizard::kCancel);
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
        // Compared with the value read at the start, so the test does not depend on which name the
        // database begins with.
        EXPECT_EQ(scalar(R"(SELECT ifnull("CompanyName", '<null>') FROM "Contract Table" WHERE "ContractID" = 0)"), before)
            << nexts;
    }
}

// The provider page as a new user fills it: by keyboard, Tab after each field.
TEST_F(ProgramSetupTest, TabFollowsTheFormTypedFieldsStayAndTheIdsAreChecked) {
    CProgramSetupWizard wizard;
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    // Qt reports a focus widget only in an active window; without this wait the key presses below
    // could find nothing to go to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    click(&wizard, CProgramSetupWizard::kNext);
    CCompanyPropPage* page = wizard.providerPage();
    // Climbs from the focused widget to the nearest parent that has a control id, so focus on an
    // inner part counts as its control. The result is 0 when nothing is focused or the climb
    // reaches the page.
    auto focusedId = [page] {
        for (QWidget* at = QApplication::focusWidget(); at != nullptr && at != page; at = at->parentWidget()) {
            if (const int id = qv::ui::controlId(at)) return id;
        }
        return 0;
    };
    // Keys go where the focus is, as a person's typing does.
    auto press = [](Qt::Key key) {
        // Asked for at each press, because the key before may have moved the focus.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    };
    auto typeText = [](const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    };
    auto typeAndTab = [&](const QString& text) {
        typeText(text);
        press(Qt::Key_Tab);
    };
    // Forty steps bound the search, so a broken tab order ends in a failed check and not in an
    // endless loop. Passing Backtab walks backwards.
    auto tabTo = [&](int id, Qt::Key key = Qt::Key_Tab) {
        for (int step = 0; step < 40 && focusedId() != id; ++step) press(key);
        ASSERT_EQ(focusedId(), id);
    };
    qv::ui::findControl<QLineEdit>(page, CCompanyPropPage::kCompanyName)->setFocus();

    // Every text field in the order of the form, radio buttons and boxes passed on the way.
    const std::vector<int> textFields = {CCompanyPropPage::kCompanyName, CCompanyPropPage::kRendering,
                                         CCompanyPropPage::kRenderingNPI, CCompanyPropPage::kBilling,
                                         CCompanyPropPage::kAddress,
                                         CCompanyPropPage::kCityStateZip, CCompanyPropPage::kPhone,
                                         CCompanyPropPage::kTaxID,       CCompanyPropPage::kNPI,
                                         CCompanyPropPage::kQualifier,   CCompanyPropPage::kOtherID,
                                         CCompanyPropPage::kPatSigDate};
    std::vector<int> reached;
    for (int step = 0; step < 40 && reached.size() < textFields.size(); ++step) {
        const int id = focusedId();
        // Controls outside the list are passed over, and a field that keeps the focus for two
        // presses running is noted once. A field reached out of order is still recorded, which
        // makes the comparison below fail.
        if (std::find(textFields.begin(), textFields.end(), id) != textFields.end() &&
            (reached.empty() || reached.back() != id)) {
            reached.push_back(id);
        }
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(reached, textFields);

    // Typed in that order; going back to the billing name and leaving it loses nothing.
    qv::ui::findControl<QLineEdit>(page, CCompanyPropPage::kCompanyName)->setFocus();
    // The four texts land in the company name, the rendering physician, that physician's NPI and
    // the billing name, following the order just checked. The last Tab then stops on the entity
    // type buttons, which are not text fields.
    for (const char* text : {"North Clinic", "Ann Lee", "1245319599", "North Clinic LLC"})
        typeAndTab(QString::fromUtf8(text));
    ASSERT_EQ(focusedId(), CCompanyPropPage::kPerson);
    press(Qt::Key_Right);   // Organization
    EXPECT_TRUE(isChecked(page, CCompanyPropPage::kOrganization));
    tabTo(CCompanyPropPage::kAddress);
    typeAndTab(QStringLiteral("1 Main St"));
    typeAndTab(QStringLiteral("Austin TX 78701"));
    typeText(QStringLiteral("5125550100"));
    press(Qt::Key_Tab);
    // Too short for a tax ID on purpose; Finish has to stop on it later.
    typeAndTab(QStringLiteral("12-34"));
    tabTo(CCompanyPropPage::kNPI);
    // Wrong in its last digit only. For 123456789, doubling every other digit from the right and
    // adding the digits gives 43; the standard constant 24 brings it to 67, so the check digit is
    // 3, not 0.
    typeAndTab(QStringLiteral("1234567890"));
    // Leaving the billing name a second time must not reload or clear what was typed after it,
    // which the checks below confirm field by field.
    tabTo(CCompanyPropPage::kBilling, Qt::Key_Backtab);
    press(Qt::Key_Tab);
    EXPECT_EQ(textOf(page, CCompanyPropPage::kAddress), "1 Main St");
    EXPECT_EQ(textOf(page, CCompanyPropPage::kCityStateZip), "Austin TX 78701");
    EXPECT_EQ(textOf(page, CCompanyPropPage::kTaxID), "12-34");
    EXPECT_EQ(textOf(page, CCompanyPropPage::kNPI), "1234567890");
    EXPECT_TRUE(isChecked(page, CCompanyPropPage::kOrganization));

    // Finish checks the NPI, then the tax ID, each with its reason; the field takes the focus.
    click(&wizard, CProgramSetupWizard::kFinish);
    // Both numbers are wrong but one message appears: the check stops at the first fault, the NPI.
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "The NPI '1234567890' is not valid: an NPI is ten digits, the last one a check digit of the "
                          "other nine.  Please check the billing provider's NPI.");
    EXPECT_EQ(focusedId(), CCompanyPropPage::kNPI);
    // Backspace must take just the final 0, so the field has to regain the focus with its text
    // unselected and the cursor at the end. 1234567890 then becomes 1234567893.
    press(Qt::Key_Backspace);
    typeText(QStringLiteral("3"));
    click(&wizard, CProgramSetupWizard::kFinish);
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[1], "The tax ID '12-34' is not valid: a tax ID is nine digits, such as 12-3456789 for an EIN or "
                          "123-45-6789 for an SSN.");
    EXPECT_EQ(focusedId(), CCompanyPropPage::kTaxID);
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    // Typed onto the end of what is there: 12-34 becomes 12-3456789, nine digits.
    typeText(QStringLiteral("56789"));
    click(&wizard, CProgramSetupWizard::kFinish);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // No third message: both providers now have their NPI, so the notice about incomplete entries
    // is not shown.
    EXPECT_EQ(texts().size(), 2u);
    // The single line "Austin TX 78701" was split, leaving Austin as the city, and entity type 2
    // stands for the organization chosen with the arrow key.
    EXPECT_EQ(scalar(R"(SELECT "PhyName" || '|' || "PhyEntityType" || '|' || "PhyAddress1" || '|' || "PhyCity" || '|' || )"
                     R"("PhyPrimaryIDCode" || '|' || "PhyNPI" FROM "Physician Library Table" WHERE "PhyType" = 'Billing')"),
              "North Clinic LLC|2|1 Main St|Austin|12-3456789|1234567893");
    EXPECT_EQ(scalar(R"(SELECT "Box33Pin" FROM "Contract Table" WHERE "ContractID" = 0)"), "1234567893");
    // The rendering physician is stored as electronic claims send it: by last and first name, with the NPI.
    EXPECT_EQ(scalar(R"(SELECT "PhyName" || '|' || "PhyLastName" || '|' || "PhyFirstName" || '|' || "PhyNPI" FROM )"
                     R"("Physician Library Table" WHERE "PhyRecID" = (SELECT "DfltRenderingPhyFID" FROM )"
                     R"("Contract Table" WHERE "ContractID" = 0))"),
              "Ann Lee|Lee|Ann|1245319599");
}

// Finish keeps what was typed, and says what electronic claims still need of it and where.
TEST_F(ProgramSetupTest, FinishSaysWhatTheStoredEntriesStillLackAndWhere) {
    CProgramSetupWizard wizard;
    wizard.show();
    click(&wizard, CProgramSetupWizard::kNext);
    CCompanyPropPage* page = wizard.providerPage();
    for (auto [picker, name] :
         {std::pair{CCompanyPropPage::kRendering, "Ames, Ann"}, std::pair{CCompanyPropPage::kBilling, "Ames Supply"}}) {
        auto* combo = qv::ui::findControl<QComboBox>(page, picker);
        // Clearing the selection first makes the text count as a newly typed name and not as the
        // entry that was selected.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString::fromUtf8(name));
    }
    // As an organization, Ames Supply needs no first and last name, so the NPI is all that its
    // line lists.
    click(page, CCompanyPropPage::kOrganization);
    click(&wizard, CProgramSetupWizard::kFinish);
    // The message is a notice and not a refusal: the wizard closes and the entries are stored
    // without their NPIs.
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0],
              "Electronic claims will be refused until these Physician/Facility Library entries are complete:\n\n"
              "    the rendering physician 'Ames, Ann': the NPI\n"
              "    the billing provider 'Ames Supply': the NPI\n\n"
              "Enter what is missing in Libraries, Physician/Facility Library.");
    // With a comma, the part before it is the last name: "Ames, Ann" gives Ann and Ames.
    EXPECT_EQ(scalar(R"(SELECT "PhyFirstName" || '|' || "PhyLastName" FROM "Physician Library Table" )"
                     R"(WHERE "PhyName" = 'Ames, Ann')"),
              "Ann|Ames");
}

// A new physician typed without a first name keeps the wizard open: the library never holds a
// person the claims cannot name.
TEST_F(ProgramSetupTest, FinishRefusesANewPhysicianWithoutAFirstName) {
    CProgramSetupWizard wizard;
    wizard.show();
    click(&wizard, CProgramSetupWizard::kNext);
    auto* combo = qv::ui::findControl<QComboBox>(wizard.providerPage(), CCompanyPropPage::kRendering);
    combo->setCurrentIndex(-1);
    // A title and one name: "Dr." does not pass for a first name, so the entry is refused.
    combo->setEditText(QStringLiteral("Dr. Ames"));
    click(&wizard, CProgramSetupWizard::kFinish);
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(texts(), std::vector<std::string>{"The rendering physician \"Dr. Ames\" needs a first and a last name: a "
                                                "claim sends both for a person.  Type the name as \"Last, First "
                                                "Middle\" or \"First Middle Last\"."});
    // The refusal comes before anything reaches the library, so no half-made entry is left behind.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Physician Library Table")"), "0");
}

// Options, opened after the wizard, shows the provider as the wizard stored it.
TEST_F(ProgramSetupTest, TheEntityTypeChosenInTheWizardShowsInOptions) {
    // Both rounds use the same database, so the second wizard opens on the provider stored by the
    // first and has to replace it.
    for (int radio : {CCompanyPropPage::kOrganization, CCompanyPropPage::kPerson}) {
        CProgramSetupWizard wizard;
        wizard.show();
        click(&wizard, CProgramSetupWizard::kNext);
        auto* combo = qv::ui::findControl<QComboBox>(wizard.providerPage(), CCompanyPropPage::kBilling);
        combo->setCurrentIndex(-1);
        // The person gets a first and a last name, so that the name can be split for a claim.
        combo->setEditText(radio == CCompanyPropPage::kPerson ? QStringLiteral("Bo Bell")
                                                              : QStringLiteral("Bell Group"));
        // Id 0 makes the typed name a new entry; by the second round there is an earlier provider
        // the field could still point to.
        type(wizard.providerPage(), CCompanyPropPage::kBillingRecID, QStringLiteral("0"));   // as leaving the name does
        click(wizard.providerPage(), radio);
        click(&wizard, CProgramSetupWizard::kFinish);
        ASSERT_EQ(wizard.result(), QDialog::Accepted);

        // A separate page built after Finish, so what it shows comes from storage and not from the
        // wizard's own controls.
        CCompanyPropPage options;
        options.show();
        EXPECT_TRUE(isChecked(&options, radio)) << radio;
        // Checks the other button too, since a page that had both checked would pass the line
        // above.
        EXPECT_FALSE(isChecked(&options, radio == CCompanyPropPage::kPerson ? CCompanyPropPage::kOrganization
                                                                            : CCompanyPropPage::kPerson));
    }
}

}  // namespace
