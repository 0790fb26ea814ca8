/*
 * Opens the options dialog against a scripted company and checks what it lists, selects, enables
 * and saves. Data comes from two sources: the company's accounts, items and terms fill the lists,
 * and the stored settings choose among them. Both are read while the dialog is constructed, so a
 * test prepares them before calling Open. Afterwards it clicks controls and reads the settings
 * back, since saving is what carries the controls' state into the store. Several tests cover
 * partial loads, where saving must keep stored values that never reached a control.
 */
#include "plimbex/core/Company.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/lists/Accounts.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/tests/QvLinkFixture.h"
#include "qvlink/ui/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using plimbex::test::CompanyResponder;
using qvlink::test::QvLinkFixture;

class Options : public QvLinkFixture {
protected:
    void SetUp() override {
        company = std::make_shared<CompanyResponder>();
        // Listed out of alphabetical order and with types that some lists leave out, so the tests
        // see both sorting and filtering. Checking, Income and Insurance Adjustments qualify for
        // the adjustment lists; the receivable, payable and other current asset accounts do not.
        company->accounts = {{"Income", "Income"},
                             {"Accounts Receivable", "AccountsReceivable"},
                             {"Checking", "Bank"},
                             {"Insurance Adjustments", "Expense"},
                             {"Undeposited Funds", "OtherCurrentAsset"},
                             {"Accounts Payable", "AccountsPayable"}};
        // Each item type feeds particular lists: service and non-inventory items the service list,
        // payment items the payment and co-pay lists, discounts the write-off list. Subtotal
        // belongs to none of them and must not turn up.
        company->items = {{"Office Visit", "ItemService"}, {"Check", "ItemPayment"}, {"Write Off", "ItemDiscount"},
                          {"Subtotal", "ItemSubtotal"}, {"Supplies", "ItemNonInventory"}};
        company->terms = {"Net 30"};
    }
    // The connection has to be in place before the form is constructed, because the constructor
    // reads the company. Changes to company or to the settings after this call come too late for
    // the lists.
    std::unique_ptr<frmOptions> Open() {
        ConnectTo(company);
        return std::make_unique<frmOptions>();
    }
    template <class T>
    static T* Find(frmOptions& form, const char* name) {
        auto* control = form.findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void. The name in the message tells which control was not found.
        EXPECT_TRUE(control) << name;
        return control;
    }
    static std::vector<std::string> Entries(frmOptions& form, const char* name) {
        std::vector<std::string> entries;
        auto* list = Find<QComboBox>(form, name);
        for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdString());
        return entries;
    }
    static std::string Current(frmOptions& form, const char* name) {
        return Find<QComboBox>(form, name)->currentText().toStdString();
    }
    // Asks for a check box without Find, as Find would record a failure for each name that belongs
    // to a radio button.
    static bool Checked(frmOptions& form, const char* name) {
        if (auto* box = form.findChild<QCheckBox*>(QString::fromLatin1(name))) return box->isChecked();
        return Find<QRadioButton>(form, name)->isChecked();
    }
    static bool Enabled(frmOptions& form, const char* name) {
        // QWidget matches every kind of control, so callers need not name the type. A control
        // inside a disabled parent also counts as disabled.
        return Find<QWidget>(form, name)->isEnabled();
    }
    std::shared_ptr<CompanyResponder> company;
};

TEST_F(Options, FirstOpeningListsTheCompanyAndSelectsTheDefaults) {
    auto form = Open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Options");
    EXPECT_EQ(Entries(*form, "cmbIncomeAccount"), (std::vector<std::string>{"Income"}));
    EXPECT_EQ(Entries(*form, "cmbRecAccount"), (std::vector<std::string>{"Accounts Receivable"}));
    EXPECT_EQ(Entries(*form, "cmbContractAdjAccount"),
              (std::vector<std::string>{"Checking", "Income", "Insurance Adjustments"}));
    // The leading empty entry lets the user choose no account. The contract adjustment list above
    // has the same accounts but no such entry.
    EXPECT_EQ(Entries(*form, "cmbOtherAdjAccount"),
              (std::vector<std::string>{"", "Checking", "Income", "Insurance Adjustments"}));
    EXPECT_EQ(Entries(*form, "cmbServiceItemCode"), (std::vector<std::string>{"", "Office Visit", "Supplies"}));
    EXPECT_EQ(Entries(*form, "cmbPaymentItemCode"), (std::vector<std::string>{"Check"}));
    EXPECT_EQ(Entries(*form, "cmbCoPayItemCode"), (std::vector<std::string>{"Check"}));
    EXPECT_EQ(Entries(*form, "cmbWriteOffItemCode"), (std::vector<std::string>{"Write Off"}));
    EXPECT_EQ(Entries(*form, "cmbInvoiceTerms"), (std::vector<std::string>{"", "Net 30"}));

    // No setting is stored in this test, so the selections from here on are the program's
    // defaults.
    EXPECT_EQ(Current(*form, "cmbIncomeAccount"), "Income");
    EXPECT_EQ(Current(*form, "cmbRecAccount"), "Accounts Receivable");
    EXPECT_EQ(Current(*form, "cmbDescriptionFormat"), "Date - Procedure Code - Procedure description from code library");
    EXPECT_TRUE(Checked(*form, "chkDoctorAsClass1"));
    EXPECT_TRUE(Checked(*form, "optUseProcedureCode0"));
    // The first line-item choice works with the code prefix, so the prefix box is open and the
    // service item list closed.
    EXPECT_TRUE(Enabled(*form, "txtCodePrefix"));
    EXPECT_FALSE(Enabled(*form, "cmbServiceItemCode"));
    EXPECT_TRUE(Checked(*form, "chkTransferPaymentInformation"));
    EXPECT_TRUE(Checked(*form, "optPaymentTrans0"));
    // With payments as separate transactions, adjustments are posted to accounts: the account
    // lists are enabled, and the item lists below are disabled.
    for (const char* list : {"cmbContractAdjAccount", "cmbOtherAdjAccount", "cmbGenericOtherAdjAccount"})
        EXPECT_TRUE(Enabled(*form, list)) << list;
    for (const char* list : {"cmbWriteOffItemCode", "cmbPaymentItemCode", "cmbCoPayItemCode"})
        EXPECT_FALSE(Enabled(*form, list)) << list;
    // The collections are emptied again after reading.
    EXPECT_EQ(gQBConnection()->Company()->Accounts()->Count(), 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Options, SaveWritesEveryValueFromTheControls) {
    // The service list is disabled under the default line-item choice, yet its stored value must
    // survive the save.
    gQBSettings().WriteEntry("ServiceItemCode", "Office Visit");
    gQBSettings().WriteEntry("CodePrefix", "QV-");
    // Stored as 1 while the table expects 0, so the check proves that the save replaces the old
    // value.
    gQBSettings().WriteEntry("ContractAdjTransWithPayment", "1");
    auto form = Open();
    // Off by default; the click makes it the one value here that a user changed, saved as 1.
    Find<QCheckBox>(*form, "chkUsePrimaryPayer")->click();
    Find<QPushButton>(*form, "cmdSave")->click();
    // Check boxes are saved as 0 or 1 and radio buttons as True or False. The one prefix box goes
    // to two keys, so QV- is expected under both CodePrefix and ItemCodePrefix although only the
    // first was stored.
    const std::pair<const char*, const char*> expected[] = {
        {"IncomeAccount", "Income"},
        {"ReceivablesAccount", "Accounts Receivable"},
        {"ServiceItemCode", "Office Visit"},
        {"StartingInvoiceNumber", ""},
        {"SetQBExportDate", "0"},
        {"AddCustomerAuto", "1"},
        {"UsePrimaryPayer", "1"},
        {"LineItemUniqueInvoices", "0"},
        {"UseBillDate", "0"},
        {"UseServiceDateForInvoiceNum", "0"},
        {"UseClaimIDAsInvoice", "0"},
        {"UseServiceIDAsInvoice", "0"},
        {"IsToBePrinted", "0"},
        {"NoMemoField", "0"},
        {"DoctorAsClass", "1"},
        {"LineItemFormat", "Date - Procedure Code - Procedure description from code library"},
        {"UsePatIfNoPayer", "0"},
        {"AddPatientAsPayerJob", "1"},
        {"CodePrefix", "QV-"},
        {"UseAmountPaidAsCharge", "0"},
        {"UseProcedureCodeAsLineItem", "True"},
        {"UseSelectedCodesAsLineItem", "False"},
        {"UseProductCodeAsLineItem", "False"},
        {"ItemCodePrefix", "QV-"},
        {"InvoiceTerms", ""},
        {"TransferPaymentInformation", "1"},
        {"PaymentsAsSeparateTrans", "True"},
        {"ContractAdjAccount", ""},
        {"OtherAdjAccount", ""},
        {"GenericOtherAdjAccount", ""},
        {"ContractAdjTransWithPayment", "0"},
        {"PaymentsWithInvoice", "False"},
        {"PaymentItemCode", ""},
        {"WriteOffItemCode", ""},
        {"CoPayItemCode", ""},
    };
    // Holds the table to its full length, so a row dropped by mistake is noticed.
    EXPECT_EQ(std::size(expected), 35u);
    // An empty text reads back as the default given.
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(gQBSettings().ReadEntry(key, ""), value) << key;
    }
    // The dialog was never run with exec(), but the save button still sets its result.
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(Options, CancelWritesNothingAndUndoPutsTheStoredValuesBack) {
    auto form = Open();
    Find<QCheckBox>(*form, "chkIsToBePrinted")->click();
    Find<QPushButton>(*form, "cmdResetOptions")->click();
    EXPECT_FALSE(Checked(*form, "chkIsToBePrinted"));
    // Checked once more after the reset, so that Cancel has an unsaved change to throw away.
    Find<QCheckBox>(*form, "chkIsToBePrinted")->click();
    Find<QPushButton>(*form, "cmdCancel")->click();
    // A save would have written 0 or 1; the default coming back shows that neither was stored.
    EXPECT_EQ(gQBSettings().ReadEntry("IsToBePrinted", "<none>"), "<none>");
}

TEST_F(Options, AFailedLoadSavesTheStoredValuesOfWhatItDidNotReach) {
    // 7 is no state of a check box, so loading stops at this setting. The values stored below
    // belong to controls that the load no longer reaches.
    gQBSettings().WriteEntry("DoctorAsClass", "7");
    gQBSettings().WriteEntry("UsePatIfNoPayer", "1");
    gQBSettings().WriteEntry("CoPayItemCode", "Check");
    gQBSettings().WriteEntry("CodePrefix", "QV-");
    auto form = Open();
    ASSERT_EQ(Shown().size(), 1u);
    // rfind with position 0 can match only at the start of the text, so this tests the prefix.
    EXPECT_EQ(Shown()[0].text.rfind("frmOptions: LoadDefaults: ", 0), 0u);
    EXPECT_NE(Shown()[0].text.find("\r\nLine Number: 2660"), std::string::npos);
    // The stored 1 was not reached and the box still shows its initial state. Saving from the
    // control would turn the 1 into 0.
    EXPECT_FALSE(Checked(*form, "chkUsePatientIfPayerNotAvail"));
    EXPECT_EQ(Current(*form, "cmbCoPayItemCode"), "");
    // This box is loaded before the failing one, so its change counts and must be saved.
    Find<QCheckBox>(*form, "chkIsToBePrinted")->click();
    Find<QPushButton>(*form, "cmdSave")->click();
    EXPECT_EQ(gQBSettings().ReadEntry("DoctorAsClass", ""), "7");
    EXPECT_EQ(gQBSettings().ReadEntry("UsePatIfNoPayer", ""), "1");
    EXPECT_EQ(gQBSettings().ReadEntry("CoPayItemCode", ""), "Check");
    EXPECT_EQ(gQBSettings().ReadEntry("CodePrefix", ""), "QV-");
    // A save after a full load copies the prefix box to this key too. After the failed load the
    // key keeps its own stored value, and nothing was stored under it.
    EXPECT_EQ(gQBSettings().ReadEntry("ItemCodePrefix", ""), "");
    // What it reached is saved from the controls.
    EXPECT_EQ(gQBSettings().ReadEntry("IsToBePrinted", ""), "1");
}

TEST_F(Options, AnUnreadableChartOfAccountsKeepsTheStoredAccounts) {
    // An empty list of accounts makes the account query fail, while items and terms still answer.
    company->accounts.clear();
    gQBSettings().WriteEntry("IncomeAccount", "Fees");
    gQBSettings().WriteEntry("ContractAdjAccount", "Adjustments");
    auto form = Open();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text.rfind("The QuickBooks account list could not be read.\r\n\r\n", 0), 0u);
    // The failure is confined to the accounts: the item lists are filled as usual.
    EXPECT_EQ(Entries(*form, "cmbServiceItemCode"), (std::vector<std::string>{"", "Office Visit", "Supplies"}));
    Find<QPushButton>(*form, "cmdSave")->click();
    EXPECT_EQ(gQBSettings().ReadEntry("IncomeAccount", ""), "Fees");
    EXPECT_EQ(gQBSettings().ReadEntry("ContractAdjAccount", ""), "Adjustments");
    // No value was stored here, and the save must not put the default account in its place.
    EXPECT_EQ(gQBSettings().ReadEntry("ReceivablesAccount", ""), "");
}

TEST_F(Options, AStoredAccountTheCompanyLacksIsSavedEmpty) {
    gQBSettings().WriteEntry("IncomeAccount", "Old Fees");
    auto form = Open();
    // "Old Fees" is not among the company's accounts, so nothing is selected, not even the
    // default.
    EXPECT_EQ(Current(*form, "cmbIncomeAccount"), "");
    Find<QPushButton>(*form, "cmdSave")->click();
    // GetProgramOption gives the default for an empty setting. "Income" therefore shows that the
    // old name is gone; had it been kept, "Old Fees" would come back.
    EXPECT_EQ(modUtilities::GetProgramOption("IncomeAccount"), "Income");
}

TEST_F(Options, ClickRulesBetweenTheInvoiceNumberOptions) {
    // Payments are switched off first, because as separate transactions they would keep the
    // service-date box disabled.
    gQBSettings().WriteEntry("TransferPaymentInformation", "0");
    auto form = Open();
    Find<QCheckBox>(*form, "chkUseClaimIDAsInvoice")->click();
    EXPECT_FALSE(Enabled(*form, "chkUniqueInvoices"));
    EXPECT_FALSE(Enabled(*form, "chkUseServiceDateForInvoiceNum"));
    // Takes the claim number choice back. The next click needs this, as a disabled check box
    // ignores clicks.
    Find<QCheckBox>(*form, "chkUseClaimIDAsInvoice")->click();
    Find<QCheckBox>(*form, "chkUniqueInvoices")->click();
    EXPECT_FALSE(Checked(*form, "chkUseClaimIDAsInvoice"));
    EXPECT_FALSE(Enabled(*form, "chkUseClaimIDAsInvoice"));
    EXPECT_TRUE(Enabled(*form, "chkUseServiceDateForInvoiceNum"));
    // Service number and service date exclude each other, and the later click wins. Both
    // directions are tried: the date clears the number, then the number clears the date.
    Find<QCheckBox>(*form, "chkUseServiceIDAsInvoice")->click();
    Find<QCheckBox>(*form, "chkUseServiceDateForInvoiceNum")->click();
    EXPECT_FALSE(Checked(*form, "chkUseServiceIDAsInvoice"));
    Find<QCheckBox>(*form, "chkUseServiceIDAsInvoice")->click();
    EXPECT_FALSE(Checked(*form, "chkUseServiceDateForInvoiceNum"));
    // Payments as separate transactions clear and disable the service-date box.
    Find<QCheckBox>(*form, "chkUseServiceDateForInvoiceNum")->click();
    Find<QCheckBox>(*form, "chkTransferPaymentInformation")->click();
    EXPECT_FALSE(Checked(*form, "chkUseServiceDateForInvoiceNum"));
    EXPECT_FALSE(Enabled(*form, "chkUseServiceDateForInvoiceNum"));
}

TEST_F(Options, StoredGroupsLoadInOrderAndMayLeaveNoButtonSelected) {
    // Both payment choices are stored as True. The buttons exclude each other, so the one loaded
    // last, optPaymentTrans1, stays selected.
    gQBSettings().WriteEntry("PaymentsAsSeparateTrans", "True");
    gQBSettings().WriteEntry("PaymentsWithInvoice", "True");
    // Storing False for the first choice and nothing for the other two leaves the whole group
    // without a selection.
    gQBSettings().WriteEntry("UseProcedureCodeAsLineItem", "False");
    gQBSettings().WriteEntry("UseServiceDateForInvoiceNum", "1");
    gQBSettings().WriteEntry("UseServiceIDAsInvoice", "1");
    gQBSettings().WriteEntry("LineItemUniqueInvoices", "1");
    // Keeps the payment rule out of play, so the service-date box can only have been cleared by
    // the service number stored beside it.
    gQBSettings().WriteEntry("TransferPaymentInformation", "0");
    auto form = Open();
    EXPECT_TRUE(Checked(*form, "optPaymentTrans1"));
    EXPECT_FALSE(Checked(*form, "optPaymentTrans0"));
    for (const char* name : {"optUseProcedureCode0", "optUseProcedureCode1", "optUseProcedureCode2"})
        EXPECT_FALSE(Checked(*form, name)) << name;
    EXPECT_FALSE(Enabled(*form, "txtCodePrefix"));
    EXPECT_FALSE(Enabled(*form, "cmbServiceItemCode"));
    EXPECT_TRUE(Checked(*form, "chkUseServiceIDAsInvoice"));
    EXPECT_FALSE(Checked(*form, "chkUseServiceDateForInvoiceNum"));
    Find<QPushButton>(*form, "cmdSave")->click();
    // A group without a selection is saved as three times False and does not fall back to the
    // default choice.
    for (const char* key : {"UseProcedureCodeAsLineItem", "UseSelectedCodesAsLineItem", "UseProductCodeAsLineItem"})
        EXPECT_EQ(gQBSettings().ReadEntry(key, ""), "False") << key;
}

TEST_F(Options, LeavingBothOtherAdjustmentListsChosenClearsTheGenericOne) {
    gQBSettings().WriteEntry("OtherAdjAccount", "Insurance Adjustments");
    auto form = Open();
    EXPECT_FALSE(Enabled(*form, "cmbGenericOtherAdjAccount"));
    auto* generic = Find<QComboBox>(*form, "cmbGenericOtherAdjAccount");
    // Forces a state that clicking cannot produce: with an account chosen in the other list, this
    // one is disabled. SetControlStatus then has to settle it, and the specific list wins over the
    // generic one.
    generic->setEnabled(true);
    generic->setCurrentIndex(generic->findText(QStringLiteral("Checking")));
    form->SetControlStatus();
    EXPECT_EQ(Current(*form, "cmbGenericOtherAdjAccount"), "");
    EXPECT_FALSE(Enabled(*form, "cmbGenericOtherAdjAccount"));
    EXPECT_TRUE(Enabled(*form, "cmbOtherAdjAccount"));
}

}  // namespace
