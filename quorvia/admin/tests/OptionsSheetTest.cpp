// The Options sheet and its two data-entry pages: every profile key with its default, the
// reversed backup reminder, the units range, the authorization warning that follows its box,
// the program-wide options filled on OK, OK as the default button wherever the focus is, and
// the provider page's NPI and tax ID checks.
#include "OptionsTestSupport.h"

#include "quorvia/admin/CompanyPropPage.h"
#include "quorvia/admin/DataEntryDlg.h"
#include "quorvia/admin/DataEntryGeneralDlg.h"
#include "quorvia/admin/MySheet.h"
#include "quorvia/admin/OptionsSheet.h"
#include "quorvia/admin/SubmitterInfoPage.h"
#include "quorvia/base/Profile.h"
#include "quorvia/print/PrintOptionsPropPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

// These match the tab indexes of the two pages in the Options sheet, but here they only tell
// makePage which page to build.
constexpr int ServiceLines = 1;
constexpr int General = 2;

// One check box and the profile key behind it. The key also names the generated test, so it has to
// be unique in the table and made of letters, digits or underscores.
struct KeyCase {
    int page;
    int control;
    const char* text;
    const char* key;
    int defaultValue;   // as stored in the profile
    // True when the box shows the opposite of the stored number: LastBackupDontAsk is 0 by
    // default, and its "Show backup reminder" box is then checked.
    bool inverted;
    // The program-wide value the box sets, or null for a key only start-up or shut-down reads.
    bool DataEntryOptionValues::*global;
};

using V = DataEntryOptionValues;
// Each row runs through the three OptionKeys tests. A new option on either page needs a row here,
// or the count in EveryOptionOfThePagesIsInTheTable no longer agrees. The texts are written
// without the "&" of the Alt letter, which the test strips before comparing.
const KeyCase Keys[] = {
    {ServiceLines, 1185, "Additional clicks on a date adds additional dates of service instead of removing them.",
     "AddingDates", 1, false, &V::AddingDates},
    {ServiceLines, 1189, "Pressing the Enter key moves the cursor down on the line item grid instead of across.",
     "MovingDown", 0, false, &V::MovingDown},
    {ServiceLines, 1202, "When changing the number of units, update the charge.", "MultiplyUnits", 1, false,
     &V::MultiplyUnits},
    {ServiceLines, 1287,
     "Automatically enter the charge stored in the code library after entering the CPT Procedure Code", "EnterCharge",
     1, false, &V::EnterCharge},
    {ServiceLines, 1534, "Automatically check the 'Paid' check box if the claim has a zero balance.", "AutoPaid", 0,
     false, &V::AutoPaid},
    {ServiceLines, 1900, "Enter Paid Date", "AutoPaidDate", 1, false, &V::AutoPaidDate},
    {ServiceLines, 1973, "Enter payments to zero claim if manually checking the 'Paid' check box.",
     "AutoEnterPaymentsToZeroBalance", 1, false, &V::AutoEnterPaymentsToZeroBalance},
    {ServiceLines, 1535, "Automatically check the 'Permanent' check box when the claim is printed or exported.",
     "AutoPerm", 0, false, &V::AutoPerm},
    {ServiceLines, 1762, "Automatically check the 'Ready for EDI' check box.", "AutoReadyForExport", 1, false,
     &V::AutoReadyForExport},
    {ServiceLines, 1539, "Use Ctrl-Click to open the Payments box when clicking the Applied Amt cell.",
     "UseCtrlClickPayment", 0, false, &V::UseCtrlClickPayment},
    {ServiceLines, 1583, "Copy previous payment date and reference when moving to next line.", "CopyPaymentValues", 1,
     false, &V::CopyPaymentValues},
    {ServiceLines, 1954, "Automatically enter current date", "AutoEnterTransDate", 1, false, &V::AutoEnterTransDate},
    {ServiceLines, 1689, "Save payment data with claim templates.", "SavePaymentsWithTemplates", 0, false,
     &V::SavePaymentsWithTemplates},
    {ServiceLines, 1758, "Confirm when deleting line items.", "ConfirmLineDeletes", 1, false, &V::ConfirmLineDeletes},
    {ServiceLines, 1794, "Validate authorizations when saving a new claim.  Show notice when", "ValidateAuths", 0, false,
     &V::ValidateAuths},
    {ServiceLines, 1904, "Show warning if the authorization entered is not in the library.", "ShowWarningIfAuthMissing",
     1, false, &V::ShowWarningIfAuthMissing},
    {ServiceLines, 1795,
     "Automatically check the 'Use Insurance Charge Balance on Printed Form' check box for new claims.",
     "AutoUseInsuranceTotals", 0, false, &V::AutoUseInsuranceTotals},
    {ServiceLines, 1796, "Confirm CMNs when saving the claim.", "ConfirmCMNs", 1, false, &V::ConfirmCMNs},
    {ServiceLines, 1971, "Check the 'Ready for EDI Box' when checking the 'Bill Secondary' box.",
     "SetReadyForEDIOnSecondary", 0, false, &V::SetReadyForEDIOnSecondary},
    {General, 1188, "Automatically complete the fields as you type (Only works on selected fields)", "AutoFill", 1,
     false, &V::AutoFill},
    {General, 1391, "Use the same code libraries for all groups.", "UseSameCodesAllGroups", 1, false,
     &V::UseSameCodesAllGroups},
    {General, 1446, "Show the balance due on charges tab and the claim archive list.", "ShowTotalsOnTab", 1, false,
     &V::ShowTotalsOnTab},
    {General, 1516, "Automatically enter a patient account number.", "AutoPatAcct", 0, false, &V::AutoPatAcct},
    {General, 1804, "Check for claim followup dates that are due when opening program.", "ShowFollowupReport", 1, false,
     nullptr},
    {General, 1843, "Show backup reminder when closing program.", "LastBackupDontAsk", 0, true, nullptr},
    {General, 1880, "Check for recurring claims that are due when opening program.", "CheckForRecurringOnStartup", 1,
     false, nullptr},
    {General, 1906, "Hide the word 'Charges' on the charges tab.", "HideChargesWord", 0, false, &V::HideChargesWord},
    {General, 1916, "Show warning if entering a future date.", "WarnForFutureDates", 1, false, &V::WarnForFutureDates},
    {General, 1917,
     "Check for an existing patient record when entering a new patient (searches by first and last name).",
     "CheckForDupPatients", 0, false, &V::CheckForDupPatients},
};

// One of the two pages, shown, with its OK.
struct ShownPage {
    // Owns the page; the function in ok points into it.
    std::unique_ptr<QWidget> widget;
    // Calls OnOK on the concrete page type, which a QWidget pointer can't do. It holds a plain
    // pointer to the page, so it may only be called while widget is alive.
    std::function<void()> ok;
};
// Any value other than ServiceLines gives the general page. There is no show() call here; tests
// that need the page visible make it themselves.
ShownPage makePage(int page) {
    if (page == ServiceLines) {
        auto* dlg = new CDataEntryDlg;
        // The raw pointer is captured before the page is handed over as a QWidget, so the lambda
        // keeps the concrete type while the unique_ptr takes ownership.
        return {std::unique_ptr<QWidget>(dlg), [dlg] { dlg->OnOK(); }};
    }
    auto* dlg = new CDataEntryGeneralDlg;
    return {std::unique_ptr<QWidget>(dlg), [dlg] { dlg->OnOK(); }};
}

class OptionKeys : public OptionsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OptionKeys, AnEmptyProfileShowsTheDefaultAndOkWritesIt) {
    const KeyCase& c = GetParam();
    ShownPage page = makePage(c.page);
    page.widget->show();
    auto* box = qv::ui::findControl<QCheckBox>(page.widget.get(), c.control);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().remove(QLatin1Char('&')).toStdString(), c.text);   // as it reads, without its Alt letter
    // The second != flips the expected state for an inverted key. HideChargesWord: 0 gives false,
    // not inverted, so unchecked. LastBackupDontAsk: 0 gives false, inverted, so checked.
    EXPECT_EQ(box->isChecked(), (c.defaultValue != 0) != c.inverted);
    page.ok();
    EXPECT_EQ(GetProfileString("Defaults", c.key, "missing"), "missing") << "stored as an integer";
    // OK writes the value even though nothing was changed. The fallback -1 is no valid value, so a
    // key that was never written can't pass for a stored 0.
    EXPECT_EQ(GetProfileInt("Defaults", c.key, -1), c.defaultValue);
}

TEST_P(OptionKeys, ChangingTheBoxWritesTheOtherValueAndTakesEffectAtOnce) {
    const KeyCase& c = GetParam();
    ShownPage page = makePage(c.page);
    page.widget->show();
    auto* box = qv::ui::findControl<QCheckBox>(page.widget.get(), c.control);
    ASSERT_NE(box, nullptr);
    // click() does nothing on a disabled box. The ShowWarningIfAuthMissing box follows
    // ValidateAuths, which is off by default, so it has to be enabled by hand before it can be
    // changed here.
    box->setEnabled(true);
    box->click();
    page.ok();
    // The box starts at its default, so one click must store the other of 0 and 1.
    const int changed = c.defaultValue != 0 ? 0 : 1;
    EXPECT_EQ(GetProfileInt("Defaults", c.key, -1), changed);
    // A null member pointer can't be dereferenced; rows without a program-wide value are only
    // checked in the profile.
    if (c.global) {
        // The member holds what the box says, not the stored number. For AddingDates the default 1
        // becomes 0 after the click, so the member must be false. It is read straight after OK,
        // with no reload in between.
        EXPECT_EQ(DataEntryOptions::Current().*c.global, (changed != 0) != c.inverted);
    }
}

TEST_P(OptionKeys, TheStoredValueIsShown) {
    const KeyCase& c = GetParam();
    // The opposite of the default is stored, since a page that ignored the profile would still
    // pass with the default itself.
    const int other = c.defaultValue != 0 ? 0 : 1;
    // Written before makePage, and the page is never shown here, so the boxes must be filled by
    // the time the page is constructed. A stored 1 for LastBackupDontAsk has to leave its box
    // unchecked.
    ASSERT_TRUE(WriteProfileInt("Defaults", c.key, other));
    ShownPage page = makePage(c.page);
    auto* box = qv::ui::findControl<QCheckBox>(page.widget.get(), c.control);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isChecked(), (other != 0) != c.inverted);
}

// Names each test after its profile key, so a failure points to the option instead of to an index
// in the table.
INSTANTIATE_TEST_SUITE_P(Keys, OptionKeys, ::testing::ValuesIn(Keys),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(OptionsTest, EveryOptionOfThePagesIsInTheTable) {
    // Only the numbers of rows are compared. A wrong id in the table shows up in the OptionKeys
    // tests, where the control is looked up. The authorization units are typed rather than
    // checked, and the UnitsEdit tests cover them.
    EXPECT_EQ(CDataEntryDlg::Rows().size() + CDataEntryGeneralDlg::Rows().size(), std::size(Keys));
}

// A text typed into the units field and what leaving the page must make of it; message is only
// compared when the text is refused.
struct UnitsCase {
    const char* typed;
    bool accepted;
    const char* message;
};

class UnitsEdit : public OptionsTest, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(UnitsEdit, TakesNumbersFromZeroTo999) {
    CDataEntryDlg page;
    page.show();
    // With nothing in the profile the field shows 2.
    EXPECT_EQ(textOf(&page, CDataEntryDlg::kAuthReminderUnits), "2");
    // The typed text has to replace the 2 already shown, not follow it: "0" must end up stored as
    // 0.
    type(&page, CDataEntryDlg::kAuthReminderUnits, QString::fromUtf8(GetParam().typed));
    // OnKillActive is the page's check on being left: true lets the user go, false keeps them
    // there. It runs before OnOK, which is only called here for an accepted text.
    EXPECT_EQ(page.OnKillActive(), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_TRUE(texts().empty());
        page.OnOK();
        // std::stoi throws on a text without a number, such as the empty case, so it is only used
        // in this branch, where the text is "0" or "999".
        EXPECT_EQ(GetProfileInt("Defaults", "AuthReminderUnits", -1), std::stoi(GetParam().typed));
        EXPECT_EQ(DataEntryOptions::Current().AuthReminderUnits, std::stoi(GetParam().typed));
    } else {
        // Comparing the whole list also shows that a refused text gives one message and not two.
        // "1000" and "-1" are numbers outside the range, while "" and "12a" are not integers, and
        // the two kinds have different messages.
        EXPECT_EQ(texts(), std::vector<std::string>{GetParam().message});
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, UnitsEdit,
                         ::testing::Values(UnitsCase{"0", true, ""}, UnitsCase{"999", true, ""},
                                           UnitsCase{"1000", false, "Please enter an integer between 0 and 999."},
                                           UnitsCase{"-1", false, "Please enter an integer between 0 and 999."},
                                           UnitsCase{"", false, "Please enter an integer."},
                                           UnitsCase{"12a", false, "Please enter an integer."}));

TEST_F(OptionsTest, ClearingAuthorizationValidationDisablesTheWarningButKeepsIt) {
    // Validation is off by default, so it is stored as on first; the click further down then
    // clears it.
    ASSERT_TRUE(WriteProfileInt("Defaults", "ValidateAuths", 1));
    CDataEntryDlg page;
    page.show();
    auto* warning = qv::ui::findControl<QCheckBox>(&page, CDataEntryDlg::kShowWarningIfAuthMissing);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isEnabled());
    click(&page, CDataEntryDlg::kValidateAuths);
    EXPECT_FALSE(warning->isEnabled());
    // Disabling must not clear the box: the user's choice is kept for when validation is turned on
    // again.
    EXPECT_TRUE(warning->isChecked());
    // Only the warning box follows the validation box; the units field stays open to changes.
    EXPECT_TRUE(qv::ui::findControl<QLineEdit>(&page, CDataEntryDlg::kAuthReminderUnits)->isEnabled());
    page.OnOK();
    // A disabled box is still saved with its own state, so this is 1 and not 0.
    EXPECT_EQ(GetProfileInt("Defaults", "ShowWarningIfAuthMissing", -1), 1);
    // The page is still in use after OnOK, and a second click on the validation box must enable
    // the warning again.
    click(&page, CDataEntryDlg::kValidateAuths);
    EXPECT_TRUE(warning->isEnabled());
}

TEST_F(OptionsTest, TheMedicaidMarkIsXUnlessSet) {
    EXPECT_EQ(GetMedicaidMark(), "X");
    ASSERT_TRUE(WriteProfileString("Defaults", "MedicaidMark", "*"));
    // The mark is looked up again at each call, so the value just written counts at once.
    EXPECT_EQ(GetMedicaidMark(), "*");
}

TEST_F(OptionsTest, TheSheetHoldsSixPagesInOrderWithoutApply) {
    const std::unique_ptr<CMySheet> sheet = CreateOptionsSheet(nullptr);
    QTabWidget* tabs = sheet->tabs();
    // ASSERT, because the loop below takes six tabs by index.
    ASSERT_EQ(tabs->count(), 6);
    const char* const titles[] = {"Pro&vider Information", "Data Entr&y - Service Lines", "Data Entry - &General",
                                  "De&fault Print Options", "Su&bmitter Information", "Securi&ty"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tabs->tabText(i).toStdString(), titles[i]);
        // The tab text carries the Alt letter's "&" and the page's window title does not, so the
        // mark is removed before they are compared.
        EXPECT_EQ(QString::fromUtf8(titles[i]).remove(QLatin1Char('&')), tabs->widget(i)->windowTitle());
    }
    // Titles alone don't tell which class is behind a tab; qobject_cast gives null when the page
    // is of another type.
    EXPECT_NE(qobject_cast<CPrintOptionsPropPage*>(tabs->widget(3)), nullptr);
    EXPECT_NE(qobject_cast<CSubmitterInfoPage*>(tabs->widget(4)), nullptr);
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
        EXPECT_NE(button->text(), QStringLiteral("&Apply"));
    }
}

// In a QDialog a push button with autoDefault takes over as the default when it gets the focus,
// and Enter would then press it. Cancel is the hardest case, so it gets the focus on each page,
// and OK must still be the default.
TEST_F(OptionsTest, EnterOnAnyPageWhateverHasTheFocusClosesWithOk) {
    for (int page = 0; page < 6; ++page) {
        // Enter closes the sheet, so each page gets a new one.
        const std::unique_ptr<CMySheet> sheet = CreateOptionsSheet(nullptr);
        sheet->show();
        sheet->tabs()->setCurrentIndex(page);
        QWidget* cancel = qv::ui::findControl(sheet.get(), CMySheet::kCancel);
        cancel->setFocus();
        EXPECT_TRUE(sheet->okButton()->isDefault()) << "page " << page;
        // The key is sent to Cancel itself, yet the sheet must end as Accepted.
        QTest::keyClick(cancel, Qt::Key_Return);
        EXPECT_EQ(sheet->result(), QDialog::Accepted) << "page " << page;
        EXPECT_FALSE(sheet->isVisible()) << "page " << page;
    }
}

TEST_F(OptionsTest, OkWritesOnlyThePagesThatWereShown) {
    const std::unique_ptr<CMySheet> sheet = CreateOptionsSheet(nullptr);
    sheet->show();
    // Jumps from the first page straight to the general page, so the service-lines page at index 1
    // is passed over.
    sheet->tabs()->setCurrentIndex(2);
    click(sheet.get(), CMySheet::kOk);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    // The general page was shown, so its default 0 is written; with the fallback -1, a 0 can only
    // come from the profile.
    EXPECT_EQ(GetProfileInt("Defaults", "LastBackupDontAsk", -1), 0);
    EXPECT_EQ(GetProfileInt("Defaults", "AddingDates", -1), -1) << "the service-lines page was never shown";
}

TEST_F(OptionsTest, UnitsOutOfRangeKeepTheSheetOpenOnTheirPage) {
    const std::unique_ptr<CMySheet> sheet = CreateOptionsSheet(nullptr);
    sheet->show();
    sheet->tabs()->setCurrentIndex(1);
    type(sheet.get(), CDataEntryDlg::kAuthReminderUnits, QStringLiteral("1000"));
    // 1000 is above the limit of 999, so the page refuses to be left and the sheet has to go back
    // to index 1.
    sheet->tabs()->setCurrentIndex(2);
    EXPECT_EQ(sheet->tabs()->currentIndex(), 1);
    click(sheet.get(), CMySheet::kOk);
    EXPECT_TRUE(sheet->isVisible());
    // The refused OK must not have written the number, so the fallback comes back.
    EXPECT_EQ(GetProfileInt("Defaults", "AuthReminderUnits", -1), -1);
    // 0 is the lowest number allowed, and with it the same sheet can be closed without starting
    // over.
    type(sheet.get(), CDataEntryDlg::kAuthReminderUnits, QStringLiteral("0"));
    click(sheet.get(), CMySheet::kOk);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(GetProfileInt("Defaults", "AuthReminderUnits", -1), 0);
}

// A mistyped NPI or tax ID keeps the sheet on the provider page, with the wizard's message and
// the field in focus, and nothing typed is lost or stored until both are right.
TEST_F(OptionsTest, TheProviderPageChecksTheNpiAndTaxIdAsTheWizardDoes) {
    const std::unique_ptr<CMySheet> sheet = CreateOptionsSheet(nullptr);
    sheet->show();
    type(sheet.get(), CCompanyPropPage::kCompanyName, QStringLiteral("North Clinic"));
    // Ten digits, but with a wrong check digit, so a test of the length alone would let it pass.
    type(sheet.get(), CCompanyPropPage::kNPI, QStringLiteral("1234567890"));
    // Wrong from the start as well, yet it must not be reported until the NPI is right.
    type(sheet.get(), CCompanyPropPage::kTaxID, QStringLiteral("12-34"));
    const std::string npiMessage = "The NPI '1234567890' is not valid: an NPI is ten digits, the last one a check digit "
                                   "of the other nine.  Please check the billing provider's NPI.";
    const std::string taxIdMessage = "The tax ID '12-34' is not valid: a tax ID is nine digits, such as 12-3456789 for "
                                     "an EIN or 123-45-6789 for an SSN.";

    sheet->tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet->tabs()->currentIndex(), 0);
    click(sheet.get(), CMySheet::kOk);
    EXPECT_TRUE(sheet->isVisible());
    // One message comes from the attempt to change tabs and one from OK. Both name the NPI, so it
    // is checked before the tax ID and the check stops at the first fault.
    EXPECT_EQ(texts(), (std::vector<std::string>{npiMessage, npiMessage}));
    // QWidget::focusWidget() gives the focus child of this sheet whether or not its window is
    // active, so no wait is needed here.
    EXPECT_EQ(sheet->focusWidget(), qv::ui::findControl<QWidget>(sheet.get(), CCompanyPropPage::kNPI));

    // The check digit is a Luhn digit with 24 added for the NPI prefix. Doubling every second
    // digit of 123456789 from the right and adding up the digits gives 43; 43 + 24 = 67, and 3
    // more makes 70, so the last digit is 3.
    type(sheet.get(), CCompanyPropPage::kNPI, QStringLiteral("1234567893"));
    click(sheet.get(), CMySheet::kOk);
    EXPECT_TRUE(sheet->isVisible());
    // The list keeps growing, so the newest message is the last one; the two about the NPI are
    // still in front of it.
    EXPECT_EQ(texts().back(), taxIdMessage);
    EXPECT_EQ(sheet->focusWidget(), qv::ui::findControl<QWidget>(sheet.get(), CCompanyPropPage::kTaxID));
    EXPECT_EQ(textOf(sheet.get(), CCompanyPropPage::kCompanyName), "North Clinic");
    EXPECT_EQ(textOf(sheet.get(), CCompanyPropPage::kNPI), "1234567893");
    EXPECT_EQ(textOf(sheet.get(), CCompanyPropPage::kTaxID), "12-34");
    // Box33Pin is where the NPI is stored. It must still be null although the NPI is now right,
    // because the tax ID holds back the whole page.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Contract Table" WHERE "Box33Pin" IS NOT NULL)"), "0");

    // Nine digits in the EIN form; the hyphen is accepted.
    type(sheet.get(), CCompanyPropPage::kTaxID, QStringLiteral("12-3456789"));
    click(sheet.get(), CMySheet::kOk);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    // Two messages for the NPI and one for the tax ID; the last OK must add none.
    EXPECT_EQ(texts().size(), 3u);
    EXPECT_EQ(scalar(R"(SELECT "CompanyName" || '|' || "Box33Pin" FROM "Contract Table" WHERE "ContractID" = 0)"),
              "North Clinic|1234567893");
}

// One way of closing the sheet: the button pressed, what RunOptionsSheet must return and the group
// name the program must hold afterwards. The text in what becomes the name of the test.
struct RunCase {
    const char* what;
    int button;
    bool accepted;
    const char* groupName;
};

class RunningTheSheet : public OptionsTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunningTheSheet, LeavesTheCurrentGroupNamedAsTheProviderPageHasIt) {
    // Three different names tell the sources apart: "Old" is in the database, "stale" in the
    // program's memory, and "New" is typed into the page.
    SharedDatabase().execute(R"(UPDATE "Contract Table" SET "CompanyName" = 'Old' WHERE "ContractID" = 0)");
    Program().currentContractName = "stale";
    // Answered once the sheet runs its own event loop.
    QTimer::singleShot(0, [] {
        QWidget* sheet = QApplication::activeModalWidget();
        ASSERT_NE(sheet, nullptr);
        // The name is typed in both cases. With Cancel it must be dropped, so neither the database
        // nor the program may end up with "New".
        type(sheet, CCompanyPropPage::kCompanyName, QStringLiteral("New"));
        click(sheet, GetParam().button);
    });
    EXPECT_EQ(RunOptionsSheet(nullptr), GetParam().accepted);
    // After Cancel the expected name is "Old" and not "stale", so the current name is taken again
    // from the database even when nothing was saved.
    EXPECT_EQ(Program().currentContractName, GetParam().groupName);
}

INSTANTIATE_TEST_SUITE_P(Answers, RunningTheSheet,
                         ::testing::Values(RunCase{"Ok", CMySheet::kOk, true, "New"},
                                           RunCase{"Cancel", CMySheet::kCancel, false, "Old"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
