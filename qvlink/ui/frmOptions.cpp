// The transfer options against the connected company's accounts, items and terms, stored on "Save and
// Close".
#include "qvlink/ui/frmOptions.h"

#include "platform/messages/MessageService.h"
#include "platform/ui/RadioRow.h"
#include "platform/ui/WaitCursor.h"
#include "plimbex/core/Account.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/items/Items.h"
#include "plimbex/lists/Accounts.h"
#include "plimbex/lists/Terms.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modUtilities.h"
#include "qvlink/ui/FormUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <charconv>
#include <stdexcept>

namespace {

// The chosen text itself is stored under LineItemFormat, not its position in this array. Rewording
// an entry means a value stored with the old wording no longer equals any of these.
constexpr const char* kDescriptionFormats[] = {
    "Date - Procedure Code - Procedure description from code library",
    "Date - Procedure description from code library",
    "Procedure Code - Procedure description from code library",
    "Procedure description from code library",
};

// A step of LoadDefaults failing carries its number into the message.
struct LoadStepError : std::runtime_error {
    LoadStepError(int step, const std::string& what) : std::runtime_error(what), step(step) {}
    int step;
};

// Reads a whole number and throws "Type mismatch" unless the full text is one. "12" gives 12,
// while "", " 1", "1x" and a number too large for int all throw, so a damaged setting stops the
// load instead of passing as 0.
int ReadNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) throw std::runtime_error("Type mismatch");
    return value;
}

// Accepts the "True" and "False" that ChoiceValue writes, in upper or lower case and with
// surrounding blanks, and otherwise a number where anything but 0 is true: "-1" gives true, "0"
// gives false. Empty or other text throws through ReadNumber.
bool ReadTruth(const std::string& text) {
    QString upper = QString::fromStdString(text).trimmed().toUpper();
    if (upper == QStringLiteral("TRUE")) return true;
    if (upper == QStringLiteral("FALSE")) return false;
    return ReadNumber(upper.toStdString()) != 0;
}

// The message names the procedure that caught the failure, as in "frmOptions: cmdSave_Click: "
// followed by the exception's text.
void ShowError(const std::string& procedure, const std::string& description) {
    qv::messages().inform("frmOptions: " + procedure + ": " + description, qvlink::ProgramTitle, qv::MessageIcon::None);
}

}  // namespace

// The order matters. The tabs and hidden options register their controls by name, connectRules
// looks those names up, and Form_Load comes last because it fills, sets and enables everything
// built before it. A tab built after connectRules would leave a null entry under its names when
// the signals are connected.
frmOptions::frmOptions(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    auto* outer = new QVBoxLayout(this);
    tabOptions_ = new QTabWidget(this);
    tabOptions_->setObjectName(QStringLiteral("tabOptions"));
    outer->addWidget(tabOptions_);
    buildGeneralTab();
    buildInvoiceClassTab();
    buildItemCodesTab();
    buildPaymentsTab();
    buildHiddenOptions();
    connectRules();
    outer->addLayout(buildCommandButtons());
    Form_Load();
}

QGroupBox* frmOptions::addTab(int index, const char* tab, const char* caption) {
    auto* box = new QGroupBox(QString::fromLatin1(caption));
    box->setObjectName(QStringLiteral("frmOptions%1").arg(index));
    tabOptions_->addTab(box, QString::fromLatin1(tab));
    return box;
}

QComboBox* frmOptions::addList(QFormLayout* form, const char* name, const char* label) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    form->addRow(QString::fromLatin1(label), list);
    // The name is the key by which List, ListValue, Kept and the rules find the control, so it
    // must match the text used there exactly.
    lists_[name] = list;
    // The tool tip repeats the current entry, so a long account name can be read even where the
    // box cuts it off. With the index at -1 the text is empty and so is the tip.
    connect(list, &QComboBox::currentIndexChanged, list, [list] { list->setToolTip(list->currentText()); });
    return list;
}

QCheckBox* frmOptions::addCheck(QFormLayout* form, const char* name, const char* caption, bool indented) {
    auto* box = new QCheckBox(QString::fromLatin1(caption));
    box->setObjectName(QString::fromLatin1(name));
    if (indented) box->setContentsMargins(20, 0, 0, 0);
    form->addRow(box);
    checks_[name] = box;
    return box;
}

// Adds a button at the position of its index, whatever the order of the calls, because the index
// is what loading and saving use. The group passed in must live as long as the form.
QRadioButton* frmOptions::addOption(QFormLayout* form, std::vector<QRadioButton*>& group, const char* name, int index,
                                    const char* caption) {
    auto* button = new QRadioButton(QString::fromLatin1(caption));
    button->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(index));
    // Qt would otherwise make all radio buttons under one parent exclusive and refuse to clear the
    // last one checked. Here SetOption keeps the group exclusive, and a group may stand with no
    // button checked, as when the stored values are all "False".
    button->setAutoExclusive(false);
    form->addRow(button);
    // The class options arrive as 1, 0, 2, 3: the first call makes two slots with slot 0 null, and
    // the second fills it. Leaving an index out would leave a null pointer that SetOption and
    // connectRules would use.
    if (static_cast<int>(group.size()) <= index) group.resize(index + 1, nullptr);
    group[index] = button;
    // The lambda keeps a reference to the vector, so it has to be one of the form's members and
    // not a local. The clicked signal comes from the user's click and not from setChecked, so
    // SetOption does not call itself through here.
    connect(button, &QRadioButton::clicked, this, [this, &group, index] { OptionClicked(group, index); });
    return button;
}

void frmOptions::buildGeneralTab() {
    auto* general = new QFormLayout(addTab(0, "&General", "General Transfer Options"));
    addList(general, "cmbIncomeAccount", "Income &Account:");
    addList(general, "cmbRecAccount", "&Receivables Account:");
    addList(general, "cmbInvoiceTerms", "Invoice &Terms:");
    addCheck(general, "chkIsToBePrinted", "C&heck if invoice is to be printed");
    addCheck(general, "chkNoMemoField", "Do &not set the invoice memo");
    auto* formats = addList(general, "cmbDescriptionFormat", "&Format for line item description");
    for (const char* format : kDescriptionFormats) formats->addItem(QString::fromLatin1(format));
    // Adding the first entry to an empty combo box selects it. Resetting the index keeps the first
    // format from looking like a stored choice.
    formats->setCurrentIndex(-1);
    addCheck(general, "chkAutoAddCustomers",
             "Auto&matically add or link to a customer if they do not exist when transferring invoices.")
        ->setToolTip(QStringLiteral("If the patient has not been linked to a customer in QuickBooks, automatically add "
                                    "and link them."));
    addCheck(general, "chkUsePrimaryPayer",
             "Use the primar&y payer from Quorvia's Payers/Other Info screen as the customer record and the patient as "
             "the ship to address on the invoice.");
    addCheck(general, "chkUsePatientIfPayerNotAvail", "If there is no primary payer selected, use the patient recor&d instead.",
             true);
    addCheck(general, "chkAddPatientAsPayerJob", "Add patient as a &QuickBooks customer job for the payer.", true);
    addCheck(general, "chkUniqueInvoices", "Transfer each service line item to a unique in&voice.");
    auto* label13 = new QLabel(QStringLiteral(
        "The following two options will be disabled if transferring payments as separate transactions."));
    label13->setObjectName(QStringLiteral("Label13"));
    general->addRow(label13);
    addCheck(general, "chkUseBillDate",
             "Use the &Bill Date as the Invoice Date (if unchecked, the service date will be used).", true);
    addCheck(general, "chkUseServiceDateForInvoiceNum", "Use the Service Dat&e as the QuickBooks Invoice Number.", true);
    addCheck(general, "chkUseServiceIDAsInvoice", "Use Qu&orvia's Service ID as the QuickBooks Invoice Number.", true);
    addCheck(general, "chkUseClaimIDAsInvoice", "Use Quorvia's Claim ID as the QuickBoo&ks Invoice Number.");
}

// The buttons' indexes are the stored values, shown 1, 0, 2, 3 from the top.
void frmOptions::buildInvoiceClassTab() {
    auto* invoiceClass = new QFormLayout(addTab(1, "Invoice C&lass", "Invoice Class Options"));
    invoiceClass->addRow(new QLabel(QStringLiteral("This option allows QvLink to assign each invoice a class name.")));
    addOption(invoiceClass, chkDoctorAsClass_, "chkDoctorAsClass", 1,
              "Use the QB Class &value entered on the Payers/Other Info on the Misc Patient Data tab in Quorvia.");
    addOption(invoiceClass, chkDoctorAsClass_, "chkDoctorAsClass", 0, "Use the &Billing Provider's name.");
    addOption(invoiceClass, chkDoctorAsClass_, "chkDoctorAsClass", 2, "Use the &Rendering Provider's name.");
    addOption(invoiceClass, chkDoctorAsClass_, "chkDoctorAsClass", 3, "&Do not set the Invoice Class.");
    qv::ui::makeRadioRow({chkDoctorAsClass_[1], chkDoctorAsClass_[0], chkDoctorAsClass_[2], chkDoctorAsClass_[3]});
}

void frmOptions::buildItemCodesTab() {
    auto* itemCodes = new QFormLayout(addTab(2, "Invoice &Item Codes", "Invoice Line Item Codes"));
    addOption(itemCodes, optUseProcedureCode_, "optUseProcedureCode", 0,
              "Use the &medical procedure code entered on the HCFA form for invoice line item codes.");
    txtCodePrefix_ = new QLineEdit;
    txtCodePrefix_->setObjectName(QStringLiteral("txtCodePrefix"));
    itemCodes->addRow(QStringLiteral("Pre&fix procedure codes with (Optional):"), txtCodePrefix_);
    addOption(itemCodes, optUseProcedureCode_, "optUseProcedureCode", 1, "Use the follo&wing QB item code:");
    addList(itemCodes, "cmbServiceItemCode", "Service I&tem:");
    addOption(itemCodes, optUseProcedureCode_, "optUseProcedureCode", 2, "Use the Pr&oduct Code as the invoice item code.");
    qv::ui::makeRadioRow({optUseProcedureCode_[0], optUseProcedureCode_[1], optUseProcedureCode_[2]});
}

void frmOptions::buildPaymentsTab() {
    auto* payments = new QFormLayout(addTab(3, "&Payments", ""));
    addCheck(payments, "chkTransferPaymentInformation", "&Transfer Payment Information.");
    addOption(payments, optPaymentTrans_, "optPaymentTrans", 0, "&Export applied amounts as separate transactions.");
    addList(payments, "cmbContractAdjAccount", "Contract &Adjustment Account:");
    // Hidden, and without a stored value of its own: LoadDefaults clears it and saving writes a
    // fixed "0" under ContractAdjTransWithPayment.
    addCheck(payments, "chkTransferAdjWithInsPayment",
             "Transfer the contract adjustment when the insurance payment is transferred.  If unchecked, the contract "
             "adjustment will be transferred even if the insurance payment has not been received.")
        ->setVisible(false);
    addList(payments, "cmbOtherAdjAccount", "Assign the &Other Adjustments to Subaccounts under:");
    payments->addRow(new QLabel(QStringLiteral("- Or -")));
    addList(payments, "cmbGenericOtherAdjAccount", "Assign all Other Adjustments to t&his Account:");
    payments->addRow(new QLabel(QStringLiteral(
        "If no 'Other Adjustment' accounts are selected, QvLink will use the adjustment code in Quorvia to match or "
        "create the account when applying the adjustment.")));
    addOption(payments, optPaymentTrans_, "optPaymentTrans", 1, "Export payments as line items on the in&voice.");
    addList(payments, "cmbPaymentItemCode", "Insu&rance Payment Line Item Code:");
    addList(payments, "cmbWriteOffItemCode", "A&djustment Item Code:");
    addList(payments, "cmbCoPayItemCode", "Patie&nt Payment Line Item Code:");
    qv::ui::makeRadioRow({optPaymentTrans_[0], optPaymentTrans_[1]});
}

// Never shown: they carry their stored values from loading to saving.
void frmOptions::buildHiddenOptions() {
    // The controls are built without a parent and belong to the form once the layout is set on
    // hiddenBox. They are registered by name like the visible ones, so loading and saving treat
    // them no differently.
    auto* hidden = new QFormLayout;
    addCheck(hidden, "chkUseAmountPaidAsCharge",
             "Do not transfer adjustments.  If an adjustment is entered, subtract the adjustment amount from the "
             "original charge.");
    addCheck(hidden, "chkSetExportDate", "Set export date during invoice transfer.");
    txtStartInvoiceNumber_ = new QLineEdit;
    txtStartInvoiceNumber_->setObjectName(QStringLiteral("txtStartInvoiceNumber"));
    hidden->addRow(QStringLiteral("Starting Invoice Number (or Leave Blank)"), txtStartInvoiceNumber_);
    auto* hiddenBox = new QWidget(this);
    hiddenBox->setLayout(hidden);
    hiddenBox->setVisible(false);
}

// The rules follow every change, the program's own included.
void frmOptions::connectRules() {
    // These four boxes decide whether others are available. SetControlStatus clears some of them
    // itself, which runs it again from inside; this ends because clearing a box that is already
    // clear sends no signal.
    for (const char* name : {"chkTransferPaymentInformation", "chkUniqueInvoices", "chkUseClaimIDAsInvoice", "chkUsePrimaryPayer"})
        connect(checks_[name], &QCheckBox::toggled, this, [this] { SetControlStatus(); });
    for (auto* group : {&optPaymentTrans_, &optUseProcedureCode_}) {
        // Connects the buttons that exist now, so both groups must be complete before this runs.
        for (QRadioButton* button : *group) connect(button, &QRadioButton::toggled, this, [this] { SetControlStatus(); });
    }
    // Leaving either other-adjustment list applies the rules (its validation).
    for (const char* name : {"cmbOtherAdjAccount", "cmbGenericOtherAdjAccount"}) lists_[name]->installEventFilter(this);
    // Service date and service ID exclude each other as invoice number. Switching one on clears
    // the other, and the signal of that clearing does nothing further because it arrives with on
    // false. If both are stored as "1", loading sets the date at step 2630 and the service ID at
    // 2650, so the service ID stays.
    connect(checks_["chkUseServiceDateForInvoiceNum"], &QCheckBox::toggled, this, [this](bool on) {
        if (on) checks_["chkUseServiceIDAsInvoice"]->setChecked(false);
    });
    connect(checks_["chkUseServiceIDAsInvoice"], &QCheckBox::toggled, this, [this](bool on) {
        if (on) checks_["chkUseServiceDateForInvoiceNum"]->setChecked(false);
    });
}

QHBoxLayout* frmOptions::buildCommandButtons() {
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> commands[] = {
        {"cmdResetOptions", "&Undo"}, {"cmdCancel", "&Cancel"}, {"cmdSave", "&Save and Close"}};
    for (const auto& [name, caption] : commands) {
        // The form is given as parent at once because the findChild calls below search its
        // children before the layout has been added to it.
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // In a dialog, Enter presses an auto-default button. Without this, Enter in a text box
        // could trigger Undo, Cancel or Save.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(findChild<QPushButton*>(QStringLiteral("cmdResetOptions")), &QPushButton::clicked, this,
            [this] { cmdResetOptions_Click(); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdSave")), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    return buttons;
}

// Uses at, so a name that was not registered throws instead of adding a null pointer to the map as
// the square brackets would.
QComboBox* frmOptions::List(const char* name) { return lists_.at(name); }
QCheckBox* frmOptions::Check(const char* name) { return checks_.at(name); }

// Any name other than the first two gives the payment group. An index beyond the group throws.
QRadioButton* frmOptions::Option(const char* name, int index) {
    auto& group = std::string(name) == "chkDoctorAsClass" ? chkDoctorAsClass_
                  : std::string(name) == "optUseProcedureCode" ? optUseProcedureCode_
                                                               : optPaymentTrans_;
    return group.at(index);
}

// Setting a button clears the others first, so two are not checked together; clearing one leaves
// the rest alone. With the first two item code options both stored as "True", button 0 is set and
// then cleared again when button 1 is loaded. The index is not checked here, so the caller must
// keep it within the group.
void frmOptions::SetOption(std::vector<QRadioButton*>& group, int index, bool value) {
    if (!value) {
        group[index]->setChecked(false);
        return;
    }
    for (std::size_t other = 0; other < group.size(); ++other) {
        if (static_cast<int>(other) != index) group[other]->setChecked(false);
    }
    group[index]->setChecked(true);
}

void frmOptions::OptionClicked(std::vector<QRadioButton*>& group, int index) {
    // A click selects the button: it never leaves the group without one it had.
    SetOption(group, index, true);
}

// Fills the lists from the connected company and throws when there is no connection, which
// Form_Load reports. Account types and item types decide which list a name goes into.
void frmOptions::FillLists() {
    // The claim list opens this form too, also after a run whose reconnection failed.
    if (!gQBConnection()) throw std::runtime_error("Not connected to a QuickBooks company file.");
    auto company = gQBConnection()->Company();
    // The empty entry lets the user choose no account. SetControlStatus also relies on it when it
    // empties the generic list by selecting index 0.
    List("cmbOtherAdjAccount")->addItem(QString());
    List("cmbGenericOtherAdjAccount")->addItem(QString());
    auto accounts = company->Accounts();
    if (accounts->GetAll(0, "") < 1) {
        qv::messages().inform(
            "The QuickBooks account list could not be read.\r\n\r\nThis will occur if the current QuickBooks user does "
            "not have sufficient permissions to view the Chart of Accounts.\r\n\r\nPlease log into QuickBooks as a user "
            "with sufficient permissions before saving options.",
            qvlink::ProgramTitle, qv::MessageIcon::None);
        // An unread list would otherwise be saved as empty text over the stored account. Kept
        // looks at these names and makes saving write the stored value back. The names are listed
        // outright because the two other-adjustment lists already hold their empty entry and so do
        // not look empty.
        unreadLists_.insert({"cmbIncomeAccount", "cmbRecAccount", "cmbContractAdjAccount", "cmbOtherAdjAccount",
                             "cmbGenericOtherAdjAccount"});
    } else {
        // The collection counts from 1, so the loop runs up to and including Count.
        for (std::int32_t i = 1; i <= accounts->Count(); ++i) {
            auto account = std::dynamic_pointer_cast<Account>(accounts->Item(i));
            if (!account) continue;
            const QString name = QString::fromStdString(account->FullName());
            const auto type = account->AccountType();
            if (type == qbAccountsReceivable) List("cmbRecAccount")->addItem(name);
            if (type == qbIncome) List("cmbIncomeAccount")->addItem(name);
            // One account can go into several lists. An income account is offered in four, the
            // income list and the three adjustment lists, while a receivables account is offered
            // in the receivables list alone and a payables account in none.
            if (type != qbAccountsPayable && type != qbAccountsReceivable && type != qbOtherCurrentAsset) {
                for (const char* list : {"cmbContractAdjAccount", "cmbOtherAdjAccount", "cmbGenericOtherAdjAccount"})
                    List(list)->addItem(name);
            }
        }
    }
    accounts->Clear();
    List("cmbServiceItemCode")->addItem(QString());
    auto items = company->Items();
    items->Clear();
    // The read is not narrowed to the types wanted; the switch below sorts the items by type.
    if (items->GetAll(static_cast<qbEnumItemType>(0), 0, "") > 0) {
        for (std::int32_t i = 1; i <= items->Count(); ++i) {
            auto item = std::dynamic_pointer_cast<pxItem>(items->Item(i));
            if (!item) continue;
            const QString name = QString::fromStdString(item->FullName());
            switch (item->ItemType()) {
            // Payment items serve both insurance and patient payments, so each goes into two
            // lists.
            case qbItemPayment:
                List("cmbPaymentItemCode")->addItem(name);
                List("cmbCoPayItemCode")->addItem(name);
                break;
            case qbItemDiscount: List("cmbWriteOffItemCode")->addItem(name); break;
            // Subtotals, groups and sales tax items are offered in no list. Without these cases
            // they would fall to the default and appear as service items.
            case qbItemSubtotal:
            case qbItemGroup:
            case qbItemSalesTax:
            case qbItemSalesTaxGroup: break;
            default: List("cmbServiceItemCode")->addItem(name); break;
            }
        }
    }
    items->Clear();
    List("cmbInvoiceTerms")->addItem(QString());
    auto terms = company->Terms();
    if (terms->GetAll(qbTerms, 0, "") > 0) {
        for (std::int32_t i = 1; i <= terms->Count(); ++i)
            List("cmbInvoiceTerms")->addItem(QString::fromStdString(terms->Item(i)->FullName()));
    }
    terms->Clear();
}

void frmOptions::Form_Load() {
    qv::ui::WaitCursor wait;
    Option("optUseProcedureCode", 2)->setVisible(true);
    try {
        FillLists();
    } catch (const std::exception& error) {
        // The lists not filled yet keep their stored values when saved.
        for (const auto& [name, list] : lists_) {
            // The description formats come from a constant in this file and not from the company,
            // so that list is filled even when the company cannot be read.
            if (name != "cmbDescriptionFormat" && list->count() == 0) unreadLists_.insert(name);
        }
        ShowError("Form_Load", error.what());
        // Returning here skips LoadDefaults, so no control is marked as loaded from a stored
        // value.
        return;
    }
    // Sorted as the user reads them (the empty entries first); nothing is selected before the
    // stored options are loaded.
    for (auto& [name, list] : lists_) {
        // Sorting has to follow the filling and precede LoadDefaults, which picks the stored
        // entries. The description formats keep the order of their array.
        if (name != "cmbDescriptionFormat") list->model()->sort(0);
        list->setCurrentIndex(-1);
    }
    LoadDefaults();
    // The signals run the rules only when a control changes. If every stored flag is "0", loading
    // changes no check box, so this call makes sure the enabled states fit what was loaded.
    SetControlStatus();
}

// Sets the controls from the stored options in a fixed order and stops at the first value it
// cannot use. loaded_ collects the names of controls that were set and loadComplete_ becomes true
// after the last one; Kept uses both to decide what saving may take from the form. Setting a
// control can run the rules midway, so the order also decides which of two conflicting options
// stays.
void frmOptions::LoadDefaults() {
    loaded_.clear();
    loadComplete_ = false;
    int step = 0;
    try {
        auto list = [&](int number, const char* control, const char* key) {
            // The step is noted before the value is read, so that the message names the option
            // that failed. A DoctorAsClass of "7" is reported with the number 2660.
            step = number;
            FindStringComboBox(List(control), modUtilities::GetProgramOption(key), true);
            loaded_.insert(control);
        };
        auto check = [&](int number, const char* control, const char* key) {
            step = number;
            const int state = ReadNumber(modUtilities::GetProgramOption(key));
            if (state < 0 || state > 2) throw std::runtime_error("Invalid property value");
            // The stored state numbers: 0 clear, 1 checked, 2 greyed.
            Check(control)->setCheckState(state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked);
            // Reached only when the value was read and set. A control whose value threw stays out
            // of loaded_, and its stored text survives a save.
            loaded_.insert(control);
        };
        auto option = [&](int number, std::vector<QRadioButton*>& group, int index, const char* control, const char* key) {
            step = number;
            SetOption(group, index, ReadTruth(modUtilities::GetProgramOption(key)));
            loaded_.insert(control);
        };
        list(2450, "cmbIncomeAccount", "IncomeAccount");
        list(2460, "cmbRecAccount", "ReceivablesAccount");
        list(2470, "cmbDescriptionFormat", "LineItemFormat");
        list(2480, "cmbServiceItemCode", "ServiceItemCode");
        list(2490, "cmbInvoiceTerms", "InvoiceTerms");
        check(2500, "chkIsToBePrinted", "IsToBePrinted");
        check(2505, "chkNoMemoField", "NoMemoField");
        option(2510, optUseProcedureCode_, 0, "optUseProcedureCode0", "UseProcedureCodeAsLineItem");
        option(2520, optUseProcedureCode_, 1, "optUseProcedureCode1", "UseSelectedCodesAsLineItem");
        option(2530, optUseProcedureCode_, 2, "optUseProcedureCode2", "UseProductCodeAsLineItem");
        step = 2540;
        // This text is replaced at step 2690 by CodePrefix, and only there does the box count as
        // loaded. If the load stops in between, saving writes both stored prefixes back unchanged.
        txtCodePrefix_->setText(QString::fromStdString(modUtilities::GetProgramOption("ItemCodePrefix")));
        step = 2550;
        txtStartInvoiceNumber_->setText(QString::fromStdString(modUtilities::GetProgramOption("StartingInvoiceNumber")));
        loaded_.insert("txtStartInvoiceNumber");
        check(2560, "chkSetExportDate", "SetQBExportDate");
        check(2570, "chkAutoAddCustomers", "AddCustomerAuto");
        check(2580, "chkUsePrimaryPayer", "UsePrimaryPayer");
        check(2590, "chkAddPatientAsPayerJob", "AddPatientAsPayerJob");
        step = 2600;
        SetControlStatus();
        check(2610, "chkUniqueInvoices", "LineItemUniqueInvoices");
        check(2620, "chkUseBillDate", "UseBillDate");
        check(2630, "chkUseServiceDateForInvoiceNum", "UseServiceDateForInvoiceNum");
        // If unique invoices and claim ID are both stored as "1", checking this box runs the
        // rules, which find unique invoices checked and clear this box again. Unique invoices
        // therefore wins.
        check(2640, "chkUseClaimIDAsInvoice", "UseClaimIDAsInvoice");
        check(2650, "chkUseServiceIDAsInvoice", "UseServiceIDAsInvoice");
        step = 2660;
        const int doctor = ReadNumber(modUtilities::GetProgramOption("DoctorAsClass"));
        // SetOption does not check its index, so a value outside 0 to 3 has to be stopped before
        // it gets there.
        if (doctor < 0 || doctor > 3) throw std::runtime_error("Control array element '" + std::to_string(doctor) +
                                                               "' doesn't exist");
        SetOption(chkDoctorAsClass_, doctor, true);
        loaded_.insert("chkDoctorAsClass");
        check(2670, "chkUsePatientIfPayerNotAvail", "UsePatIfNoPayer");
        check(2680, "chkUseAmountPaidAsCharge", "UseAmountPaidAsCharge");
        step = 2690;
        txtCodePrefix_->setText(QString::fromStdString(modUtilities::GetProgramOption("CodePrefix")));
        loaded_.insert("txtCodePrefix");
        check(2700, "chkTransferPaymentInformation", "TransferPaymentInformation");
        option(2710, optPaymentTrans_, 0, "optPaymentTrans0", "PaymentsAsSeparateTrans");
        list(2720, "cmbContractAdjAccount", "ContractAdjAccount");
        list(2730, "cmbOtherAdjAccount", "OtherAdjAccount");
        list(2740, "cmbGenericOtherAdjAccount", "GenericOtherAdjAccount");
        step = 2750;
        Check("chkTransferAdjWithInsPayment")->setChecked(false);
        // Loaded after button 0, so if both are stored as "True" this one stays. With both "False"
        // neither is checked, and the rules then treat payments as line items on the invoice.
        option(2760, optPaymentTrans_, 1, "optPaymentTrans1", "PaymentsWithInvoice");
        list(2770, "cmbWriteOffItemCode", "WriteOffItemCode");
        list(2780, "cmbPaymentItemCode", "PaymentItemCode");
        list(2790, "cmbCoPayItemCode", "CoPayItemCode");
        loadComplete_ = true;
    } catch (const std::exception& error) {
        ShowError("LoadDefaults", std::string(error.what()) + "\r\nLine Number: " + std::to_string(step));
    }
}

// Applies six rules in order to the present state of the controls, so it can be called at any time
// after they are built. The order counts: rules 1, 2 and 4 each decide whether the service date
// box is available, and the last of them has the final word.
void frmOptions::SetControlStatus() {
    // A greyed box, stored as 2, counts as checked for the rules.
    auto checked = [this](const char* name) { return Check(name)->checkState() != Qt::Unchecked; };
    auto enable = [this](const char* name, bool on) {
        if (lists_.count(name)) List(name)->setEnabled(on);
        else Check(name)->setEnabled(on);
    };
    // 1
    if (checked("chkUniqueInvoices")) {
        enable("chkUseClaimIDAsInvoice", false);
        Check("chkUseClaimIDAsInvoice")->setChecked(false);
        for (const char* name : {"chkUseBillDate", "chkUseServiceDateForInvoiceNum", "chkUseServiceIDAsInvoice"}) enable(name, true);
    } else {
        enable("chkUseClaimIDAsInvoice", true);
        for (const char* name : {"chkUseBillDate", "chkUseServiceDateForInvoiceNum", "chkUseServiceIDAsInvoice"}) enable(name, false);
    }
    // 2
    if (checked("chkUseClaimIDAsInvoice")) {
        for (const char* name : {"chkUniqueInvoices", "chkUseServiceDateForInvoiceNum"}) {
            enable(name, false);
            Check(name)->setChecked(false);
        }
    } else {
        enable("chkUniqueInvoices", true);
        enable("chkUseServiceDateForInvoiceNum", checked("chkUniqueInvoices"));
    }
    // 3
    enable("chkUsePatientIfPayerNotAvail", checked("chkUsePrimaryPayer"));
    enable("chkAddPatientAsPayerJob", checked("chkUsePrimaryPayer"));
    // 4
    const bool payments = checked("chkTransferPaymentInformation");
    const bool separate = optPaymentTrans_[0]->isChecked();
    // Payments sent as separate transactions rule out the service date as invoice number, so the
    // box is cleared as well as disabled. Otherwise it goes back to the condition of rules 1 and
    // 2: unique invoices on and claim ID off.
    if (separate && payments) {
        Check("chkUseServiceDateForInvoiceNum")->setChecked(false);
        enable("chkUseServiceDateForInvoiceNum", false);
    } else {
        enable("chkUseServiceDateForInvoiceNum", !checked("chkUseClaimIDAsInvoice") && checked("chkUniqueInvoices"));
    }
    // 5
    const char* accountLists[] = {"cmbContractAdjAccount", "cmbOtherAdjAccount", "cmbGenericOtherAdjAccount"};
    const char* itemLists[] = {"cmbWriteOffItemCode", "cmbPaymentItemCode", "cmbCoPayItemCode"};
    if (payments) {
        for (QRadioButton* button : optPaymentTrans_) button->setEnabled(true);
        if (separate) {
            // Opens all three lists first, because an earlier run may have disabled one of them.
            // The lines below then close again what does not fit.
            for (const char* name : accountLists) enable(name, true);
            auto chosen = [this](const char* name) { return !List(name)->currentText().isEmpty(); };
            // With both chosen, the list for subaccounts wins and the generic one is emptied.
            // Index 0 is the empty entry because Form_Load sorted it to the top.
            if (chosen("cmbOtherAdjAccount") && chosen("cmbGenericOtherAdjAccount")) List("cmbGenericOtherAdjAccount")->setCurrentIndex(0);
            // The list with a choice closes the other one. To switch, the user picks the empty
            // entry in the open list and leaves it, which runs the rules again and opens both.
            if (chosen("cmbGenericOtherAdjAccount") && !chosen("cmbOtherAdjAccount")) enable("cmbOtherAdjAccount", false);
            if (chosen("cmbOtherAdjAccount") && !chosen("cmbGenericOtherAdjAccount")) enable("cmbGenericOtherAdjAccount", false);
            enable("chkTransferAdjWithInsPayment", true);
            for (const char* name : itemLists) enable(name, false);
        } else {
            for (const char* name : accountLists) enable(name, false);
            enable("chkTransferAdjWithInsPayment", false);
            for (const char* name : itemLists) enable(name, true);
        }
    } else {
        // With payments off, everything about them is disabled but keeps its value, so switching
        // payments on again brings back the earlier choices.
        for (const char* name : accountLists) enable(name, false);
        for (const char* name : itemLists) enable(name, false);
        enable("chkTransferAdjWithInsPayment", false);
        for (QRadioButton* button : optPaymentTrans_) button->setEnabled(false);
    }
    // 6
    if (optUseProcedureCode_[0]->isChecked()) {
        txtCodePrefix_->setEnabled(true);
        enable("cmbServiceItemCode", false);
    } else {
        txtCodePrefix_->setEnabled(false);
        enable("cmbServiceItemCode", optUseProcedureCode_[1]->isChecked());
    }
}

// True when saving must write back the stored value and not what the form shows. That holds for
// lists that could not be filled, and after a broken load for controls it did not reach. If
// loading stops at step 2660, chkDoctorAsClass is kept while chkUseBillDate, set at 2620, is saved
// from the form.
bool frmOptions::Kept(const char* control) const {
    return unreadLists_.count(control) != 0 || (!loadComplete_ && loaded_.count(control) == 0);
}

// The control must be the name used in LoadDefaults and the key the one it was read from, or a
// kept value would be written under the wrong option. A disabled list is saved with its text like
// any other.
std::string frmOptions::ListValue(const char* control, const char* key) const {
    if (Kept(control)) return gQBSettings().ReadEntry(key, "");
    return lists_.at(control)->currentText().toStdString();
}

// Writes the same state numbers that LoadDefaults reads, so a greyed box comes back greyed.
std::string frmOptions::CheckValue(const char* control, const char* key) const {
    if (Kept(control)) return gQBSettings().ReadEntry(key, "");
    switch (checks_.at(control)->checkState()) {
    case Qt::Unchecked: return "0";
    case Qt::Checked: return "1";
    default: return "2";
    }
}

// The control name includes the index, as in "optPaymentTrans0", because each button of these two
// groups has its own key and is loaded by itself.
std::string frmOptions::ChoiceValue(const QRadioButton* button, const char* control, const char* key) const {
    if (Kept(control)) return gQBSettings().ReadEntry(key, "");
    return button->isChecked() ? "True" : "False";
}

// Writes the options one after another and closes the form after the last. If a write throws, the
// message appears and the form stays open, with the options written before it already stored.
void frmOptions::cmdSave_Click() {
    try {
        const CProgramSettings& settings = gQBSettings();
        auto write = [&](const char* key, const std::string& value) { settings.WriteEntry(key, value); };
        write("IncomeAccount", ListValue("cmbIncomeAccount", "IncomeAccount"));
        write("ReceivablesAccount", ListValue("cmbRecAccount", "ReceivablesAccount"));
        write("ServiceItemCode", ListValue("cmbServiceItemCode", "ServiceItemCode"));
        write("StartingInvoiceNumber", Kept("txtStartInvoiceNumber") ? settings.ReadEntry("StartingInvoiceNumber", "")
                                                                     : txtStartInvoiceNumber_->text().toStdString());
        // Each pair holds the key first and the control second, while CheckValue takes them the
        // other way round.
        const std::pair<const char*, const char*> flags[] = {
            {"SetQBExportDate", "chkSetExportDate"},           {"AddCustomerAuto", "chkAutoAddCustomers"},
            {"UsePrimaryPayer", "chkUsePrimaryPayer"},         {"LineItemUniqueInvoices", "chkUniqueInvoices"},
            {"UseBillDate", "chkUseBillDate"},                 {"UseServiceDateForInvoiceNum", "chkUseServiceDateForInvoiceNum"},
            {"UseClaimIDAsInvoice", "chkUseClaimIDAsInvoice"}, {"UseServiceIDAsInvoice", "chkUseServiceIDAsInvoice"},
            {"IsToBePrinted", "chkIsToBePrinted"},             {"NoMemoField", "chkNoMemoField"}};
        for (const auto& [key, control] : flags) write(key, CheckValue(control, key));
        if (Kept("chkDoctorAsClass")) {
            write("DoctorAsClass", settings.ReadEntry("DoctorAsClass", ""));
        } else {
            // SetOption leaves at most one button checked, so at most one value is written. With
            // none checked nothing is written and the stored class option stays as it is.
            for (int index = 3; index >= 0; --index) {
                if (chkDoctorAsClass_[index]->isChecked()) write("DoctorAsClass", std::to_string(index));
            }
        }
        write("LineItemFormat", ListValue("cmbDescriptionFormat", "LineItemFormat"));
        write("UsePatIfNoPayer", CheckValue("chkUsePatientIfPayerNotAvail", "UsePatIfNoPayer"));
        write("AddPatientAsPayerJob", CheckValue("chkAddPatientAsPayerJob", "AddPatientAsPayerJob"));
        // One text box serves two keys, CodePrefix here and ItemCodePrefix below. When the box was
        // not loaded, each key gets its own stored text back, as the two may differ.
        const std::string prefix = Kept("txtCodePrefix") ? settings.ReadEntry("CodePrefix", "") : txtCodePrefix_->text().toStdString();
        write("CodePrefix", prefix);
        write("UseAmountPaidAsCharge", CheckValue("chkUseAmountPaidAsCharge", "UseAmountPaidAsCharge"));
        write("UseProcedureCodeAsLineItem",
              ChoiceValue(optUseProcedureCode_[0], "optUseProcedureCode0", "UseProcedureCodeAsLineItem"));
        write("UseSelectedCodesAsLineItem",
              ChoiceValue(optUseProcedureCode_[1], "optUseProcedureCode1", "UseSelectedCodesAsLineItem"));
        write("UseProductCodeAsLineItem",
              ChoiceValue(optUseProcedureCode_[2], "optUseProcedureCode2", "UseProductCodeAsLineItem"));
        write("ItemCodePrefix", Kept("txtCodePrefix") ? settings.ReadEntry("ItemCodePrefix", "") : prefix);
        write("InvoiceTerms", ListValue("cmbInvoiceTerms", "InvoiceTerms"));
        write("TransferPaymentInformation", CheckValue("chkTransferPaymentInformation", "TransferPaymentInformation"));
        write("PaymentsAsSeparateTrans", ChoiceValue(optPaymentTrans_[0], "optPaymentTrans0", "PaymentsAsSeparateTrans"));
        write("ContractAdjAccount", ListValue("cmbContractAdjAccount", "ContractAdjAccount"));
        write("OtherAdjAccount", ListValue("cmbOtherAdjAccount", "OtherAdjAccount"));
        write("GenericOtherAdjAccount", ListValue("cmbGenericOtherAdjAccount", "GenericOtherAdjAccount"));
        write("ContractAdjTransWithPayment", "0");
        write("PaymentsWithInvoice", ChoiceValue(optPaymentTrans_[1], "optPaymentTrans1", "PaymentsWithInvoice"));
        write("PaymentItemCode", ListValue("cmbPaymentItemCode", "PaymentItemCode"));
        write("WriteOffItemCode", ListValue("cmbWriteOffItemCode", "WriteOffItemCode"));
        write("CoPayItemCode", ListValue("cmbCoPayItemCode", "CoPayItemCode"));
        accept();
    } catch (const std::exception& error) {
        ShowError("cmdSave_Click", error.what());
    }
}

// Runs the rules when the focus leaves one of the two lists, not on each change, so a list is not
// disabled while the user is still choosing. The event goes on to the base class so that the combo
// box still handles its own loss of focus.
bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == lists_["cmbOtherAdjAccount"] || watched == lists_["cmbGenericOtherAdjAccount"]))
        SetControlStatus();
    return QDialog::eventFilter(watched, event);
}

// Nothing has to be undone in the settings, because this form writes them in cmdSave_Click alone.
void frmOptions::cmdCancel_Click() {
    reject();
}

// Sets the controls back to the stored options without reading the company's lists again. It also
// starts the record of loaded controls afresh, so a load that now succeeds lets saving take values
// from controls an earlier broken load had not reached; lists that could not be filled remain
// kept.
void frmOptions::cmdResetOptions_Click() {
    LoadDefaults();
}
