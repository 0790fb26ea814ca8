// The company object. Construction files the 22 list collections in the order ValidateAll visits
// them and marks the master collections; it sends nothing to the accounting program.
#include "plimbex/core/Company.h"

#include "plimbex/core/Address.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtensionDefinitions.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/Lists.h"
#include "plimbex/core/Makers.h"
#include "plimbex/core/TxnCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxAccountTypeQuery.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxList.h"
#include "plimbex/core/pxListObject.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

namespace {

// A list collection the company hands out is the master one.
void markMaster(const plimbex::MadeList& made) {
    // The cast gives null both for a list that was not made and for one that is no ListCollection;
    // either is passed over.
    if (auto master = std::dynamic_pointer_cast<plimbex::ListCollection>(made.list)) master->IsMaster(true);
}

// The transaction collections come from the transactions folder; missing when it did not register.
// A transaction collection the company hands out is the master one, where adds and commits go.
plimbex::MadeList makeMasterTransactions(const char* name) {
    plimbex::MadeList made = plimbex::MakeList(name);
    // The result is returned even when transactions is null, so the accessor built on it hands out
    // whatever object it holds.
    if (made.transactions) made.transactions->IsMaster(true);
    return made;
}

}  // namespace

// The order matters. EnsureStarted runs before any collection is made, lists_ must exist before
// FileListCollections dereferences it, and the lists must be made before they can be filed, since
// filing skips the ones that are null.
Company::Company() {
    modQBObjLib::EnsureStarted();
    addressForCustomers_ = std::make_shared<::Address>();
    legalAddress_ = std::make_shared<::Address>();
    address_ = std::make_shared<::Address>();
    lists_ = std::make_unique<::Lists>();
    MakeListCollections();
    FileListCollections();
    MakeTransactionCollections();
    MakeExtensionDefinitions();
}

// Each MadeList is kept whole: filing, marking and validation work through its list, while the
// typed accessors cast its object.
void Company::MakeListCollections() {
    accounts_ = plimbex::MakeList("Accounts");
    customers_ = plimbex::MakeList("Customers");
    salesTaxCodes_ = plimbex::MakeList("SalesTaxCodes");
    items_ = plimbex::MakeList("Items");
    vendors_ = plimbex::MakeList("Vendors");
    otherNames_ = plimbex::MakeList("OtherNames");
    terms_ = plimbex::MakeList("Terms");
    employees_ = plimbex::MakeList("Employees");
    salesReps_ = plimbex::MakeList("SalesReps");
    customerMessages_ = plimbex::MakeList("CustomerMessages");
    toDoList_ = plimbex::MakeList("ToDoList");
    classes_ = plimbex::MakeList("Classes");
    paymentMethods_ = plimbex::MakeList("PaymentMethods");
    customerTypes_ = plimbex::MakeList("CustomerTypes");
    jobTypes_ = plimbex::MakeList("JobTypes");
    vendorTypes_ = plimbex::MakeList("VendorTypes");
    shipMethods_ = plimbex::MakeList("ShipMethods");
    templates_ = plimbex::MakeList("Templates");
    entities_ = plimbex::MakeList("Entities");
    payrollItemWages_ = plimbex::MakeList("PayrollItemWages");
    taxCodes_ = plimbex::MakeList("TaxCodes");
    priceLevels_ = plimbex::MakeList("PriceLevels");
}

// Filing puts each list in two places: lists_ for lookup by key, and filedLists_, which keeps the
// sequence that ValidateAll walks. Moving a line in this method therefore changes the order in
// which validation errors are recorded.
void Company::FileListCollections() {
    auto file = [this](std::shared_ptr<pxList> list, const char* key) {
        // A collection of a folder above the core is missing when that folder did not register.
        if (!list) return;
        // This must come before the next line, which moves the pointer out of list.
        lists_->AddObject(list, key);
        filedLists_.emplace_back(key, std::move(list));
    };
    file(accounts_.list, "Account");
    file(customers_.list, "Customer");
    file(salesTaxCodes_.list, "SalesTaxCode");
    file(items_.list, "Item");
    file(vendors_.list, "Vendor");
    file(otherNames_.list, "OtherName");
    file(terms_.list, "Terms");
    file(employees_.list, "Employee");
    file(salesReps_.list, "SalesRep");
    file(customerMessages_.list, "CustomerMessage");
    file(toDoList_.list, "ToDo");
    file(classes_.list, "Class");
    file(paymentMethods_.list, "PaymentMethod");
    file(customerTypes_.list, "CustomerType");
    file(jobTypes_.list, "JobType");
    file(vendorTypes_.list, "VendorType");
    file(shipMethods_.list, "ShipMethod");
    file(templates_.list, "Template");
    file(entities_.list, "Entity");
    file(payrollItemWages_.list, "PayrollItemWage");
    // The last two keys are plural, unlike "SalesTaxCode" or "Template" above. Code that looks a
    // list up by key has to use them exactly as filed.
    file(taxCodes_.list, "TaxCodes");
    file(priceLevels_.list, "PriceLevels");

    // Marking order has no bearing on filing order. Templates and tax codes are left out here, the
    // same two lists that ValidateAll passes over.
    markMaster(accounts_);
    markMaster(classes_);
    markMaster(customers_);
    markMaster(customerMessages_);
    markMaster(customerTypes_);
    markMaster(employees_);
    markMaster(entities_);
    markMaster(items_);
    markMaster(jobTypes_);
    markMaster(otherNames_);
    markMaster(paymentMethods_);
    markMaster(salesReps_);
    markMaster(salesTaxCodes_);
    markMaster(shipMethods_);
    markMaster(terms_);
    markMaster(toDoList_);
    markMaster(vendors_);
    markMaster(vendorTypes_);
    markMaster(payrollItemWages_);
    markMaster(priceLevels_);
}

// These collections are not filed in lists_ or filedLists_, so ValidateAll does not visit them.
void Company::MakeTransactionCollections() {
    bills_ = makeMasterTransactions("Bills");
    checks_ = makeMasterTransactions("Checks");
    creditCardCharges_ = makeMasterTransactions("CreditCardCharges");
    creditCardCredits_ = makeMasterTransactions("CreditCardCredits");
    creditMemos_ = makeMasterTransactions("CreditMemos");
    estimates_ = makeMasterTransactions("Estimates");
    invoices_ = makeMasterTransactions("Invoices");
    journalEntries_ = makeMasterTransactions("JournalEntries");
    purchaseOrders_ = makeMasterTransactions("PurchaseOrders");
    salesReceipts_ = makeMasterTransactions("SalesReceipts");
    timeTrackings_ = makeMasterTransactions("TimeTrackings");
    vendorCredits_ = makeMasterTransactions("VendorCredits");
    receivePayments_ = makeMasterTransactions("ReceivePayments");
    billPayments_ = makeMasterTransactions("BillPayments");
    undepositedFunds_ = makeMasterTransactions("UndepositedFunds");
    deposits_ = makeMasterTransactions("Deposits");
    statementCharges_ = makeMasterTransactions("StatementCharges");
    inventoryAdjustments_ = makeMasterTransactions("InventoryAdjustments");
    salesOrders_ = makeMasterTransactions("SalesOrders");
    itemReceipts_ = makeMasterTransactions("ItemReceipts");
}

// The custom fields get their fixed owner "0" at once. The application's fields get theirs in
// ApplicationFields(), because the session's owner id may still be empty at this point. Nothing is
// queried here; both loaded flags stay false.
void Company::MakeExtensionDefinitions() {
    customFields_ = std::make_shared<DataExtensionDefinitions>();
    customFields_->IsMaster(true);
    customFields_->SetOwnerID("0");
    applicationFields_ = std::make_shared<DataExtensionDefinitions>();
    applicationFields_->IsMaster(true);

    companyApplicationFields_ = std::make_shared<DataExtensions>();
    companyApplicationFields_->OwnerType(pwObjectTypeCompany);
}

// Defined here, where Lists and xmlBldr are complete types. In the header they are only declared,
// and unique_ptr cannot delete an incomplete type.
Company::~Company() = default;

// One builder is made on first use and shared by SetClearedStatus and ActivityTime, so its content
// and error state belong to whichever request ran last.
xmlBldr& Company::Builder() {
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    return *builder_;
}

// Callers share one collection for the company's lifetime. ValidateAll and ActivityTime clear it
// when they start, so a caller holding the pointer sees earlier errors disappear.
std::shared_ptr<pxErrors> Company::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

std::shared_ptr<::Preferences> Company::Preferences() {
    if (!preferences_) preferences_ = std::make_shared<::Preferences>();
    return preferences_;
}

std::shared_ptr<DataExtensions> Company::CompanyApplicationFields() {
    // The owner id is read from the session on every call, so an id registered after the company
    // was built still takes effect.
    companyApplicationFields_->OwnerId(plimbex::session().dataExtOwnerId);
    return companyApplicationFields_;
}

std::int32_t Company::SaveApplicationFields() {
    // Going through the accessor instead of the member refreshes the owner id before the commit.
    CompanyApplicationFields()->Commit("Company", "");
    return 0;
}

// Only the company's application fields are committed; the list and transaction collections are
// not touched.
std::int32_t Company::Commit() {
    SaveApplicationFields();
    return 0;
}

std::shared_ptr<::SalesTaxCodes> Company::SalesTaxCodes() {
    // The edition check comes before the collection is handed out. TaxCodes() passes the opposite
    // flag.
    modQBObjLib::CheckEditionProperty(false);
    return std::static_pointer_cast<::SalesTaxCodes>(salesTaxCodes_.object);
}

std::shared_ptr<::PaymentMethods> Company::PaymentMethods() {
    // The cast is unchecked, here and in the other typed accessors: the object made under a
    // collection's name must really be of the accessor's type. A null object stays null.
    return std::static_pointer_cast<::PaymentMethods>(paymentMethods_.object);
}

std::shared_ptr<::PriceLevels> Company::PriceLevels() {
    return std::static_pointer_cast<::PriceLevels>(priceLevels_.object);
}

std::shared_ptr<::Templates> Company::Templates() { return std::static_pointer_cast<::Templates>(templates_.object); }

std::shared_ptr<::TaxCodes> Company::TaxCodes() {
    modQBObjLib::CheckEditionProperty(true);
    return std::static_pointer_cast<::TaxCodes>(taxCodes_.object);
}

std::shared_ptr<::SalesTaxPaymentChecks> Company::SalesTaxPaymentChecks() {
    // Made on first use and not the master: it has nothing to add or commit.
    if (!salesTaxPaymentChecks_.object) salesTaxPaymentChecks_ = plimbex::MakeList("SalesTaxPaymentChecks");
    return std::static_pointer_cast<::SalesTaxPaymentChecks>(salesTaxPaymentChecks_.object);
}

std::shared_ptr<::PayrollItemNonWages> Company::PayrollItemNonWages() {
    // Made on first use. If MakeList yields no object, the member stays null and the next call
    // asks again.
    if (!payrollItemNonWages_.object) payrollItemNonWages_ = plimbex::MakeList("PayrollItemNonWages");
    return std::static_pointer_cast<::PayrollItemNonWages>(payrollItemNonWages_.object);
}

std::shared_ptr<DataExtensionDefinitions> Company::CustomFields() {
    if (!customFieldsLoaded_) {
        customFields_->GetByOwner("0");
        // The flag is set only after the query returns, so if GetByOwner throws, the next call
        // queries again.
        customFieldsLoaded_ = true;
    }
    return customFields_;
}

std::shared_ptr<DataExtensionDefinitions> Company::ApplicationFields() {
    const std::string& owner = plimbex::session().dataExtOwnerId;
    // With no owner id the collection is returned without a query, and the flag stays false so
    // that a later call can still load it. Once loaded, the definitions are not queried again,
    // even if the session's owner id changes.
    if (!applicationFieldsLoaded_ && !owner.empty()) {
        applicationFields_->SetOwnerID(owner);
        applicationFields_->GetByOwner(owner);
        applicationFieldsLoaded_ = true;
    }
    return applicationFields_;
}

// A failing list does not stop the loop, so one call gathers an error for every list that fails.
// The details stay on the failing objects, and the company's errors only say which list to look
// in.
bool Company::ValidateAll() {
    // Errors() also creates the collection on first use, which the direct use of errors_ further
    // down relies on.
    Errors()->Clear();
    bool result = true;
    for (const auto& [filedKey, list] : filedLists_) {
        // Templates and tax codes are read-only lists: nothing of them is ever sent, so nothing to validate.
        if (list == templates_.list || list == taxCodes_.list) continue;
        if (!list->Validate()) {
            // A list with a list type is reported under the CollectionKey from the enum table,
            // which is looked up separately from the key it was filed under. With list type 0 the
            // table is not consulted, so the price levels appear as "PriceLevels".
            result = false;
            // Price levels have no list type; they are named by their key in the lists.
            std::string key = list->ListType() == 0
                                  ? filedKey
                                  : modQBObjLib::EnumTable(pweListType)->ItemByCode(list->ListType())->CollectionKey();
            errors_->Add(plimbex::comNumber(0x800403F3), key,
                         "Indicated object failed validation.  Check object's errors for details.");
        }
    }
    return result;
}

// cache is one of the three default account members, passed by reference so that the result is
// kept there. An empty string means not found yet: when no account matches, the next call sends
// the query again.
std::string Company::DefaultAccount(qbEnumAccountType type, std::string& cache) {
    if (!cache.empty()) return cache;
    // An instance of its own, not the master: the query replaces its members.
    plimbex::MadeList made = plimbex::MakeList("Accounts");
    // Null when no accounts collection was made or when it cannot query by account type; cache is
    // still empty then, so the caller gets an empty name.
    auto lookup = std::dynamic_pointer_cast<pxAccountTypeQuery>(made.list);
    if (!lookup) return cache;
    lookup->GetByAccountType(type, 0, {});
    // Items count from 1, and the first account returned is taken as the default. Without the
    // count test, an empty result would be indexed.
    if (made.list->Count() != 0) cache = made.list->Item(1)->FullName();
    return cache;
}

// Each type must go with its own cache member; sharing one would return the first type's account
// for the other.
std::string Company::DefaultARAccount() { return DefaultAccount(qbAccountsReceivable, defaultARAccount_); }
std::string Company::DefaultAPAccount() { return DefaultAccount(qbAccountsPayable, defaultAPAccount_); }
std::string Company::DefaultBankAccount() { return DefaultAccount(qbBank, defaultBankAccount_); }

// Writes into the caller's builder, not the shared one, and does not clear it, so the response is
// added to what the caller has already opened. name_ fills both Name and CompanyName. Every
// aggregate opened here is closed here, innermost first.
std::int32_t Company::XMLVendorQueryRs(xmlBldr& builder, std::int16_t iRequestId) {
    builder.OpenAggregate("VendorQueryRs", "requestID", std::to_string(iRequestId));
    builder.OpenAggregateOnly("VendorRet");
    builder.CreateElement("Name", name_);
    builder.CreateElement("CompanyName", name_);
    builder.OpenAggregateOnly("VendorAddress");
    addressForCustomers_->WriteXml(builder, true);
    builder.EndAggregate("VendorAddress");
    builder.CreateElement("Phone", phone_);
    builder.CreateElement("Fax", fax_);
    builder.CreateElement("Email", email_);
    builder.EndAggregate("VendorRet");
    builder.EndAggregate("VendorQueryRs");
    return 0;
}

std::int32_t Company::SetClearedStatus(qbClearedStatusType ClearedStatus, const std::string& TxnId,
                                       const std::string& TxnLineId) {
    // The tag first: an unknown status fails before anything is written or sent.
    std::string status = modQBObjLib::EnumXMLTag(ClearedStatus, pweClearedStatus);
    xmlBldr& builder = Builder();
    // The builder is shared, so what an earlier request left in it has to go before this one is
    // written.
    builder.NewClear();
    builder.OpenAggregate("ClearedStatusModRq", "requestID", "1");
    builder.OpenAggregateOnly("ClearedStatusMod");
    builder.CreateElement("TxnID", TxnId);
    // An empty line id leaves the element out, so the request names the transaction alone. The
    // elements keep the sequence TxnID, TxnLineID, ClearedStatus, since qbXML requests are checked
    // for element order.
    if (!TxnLineId.empty()) builder.CreateElement("TxnLineID", TxnLineId);
    builder.CreateElement("ClearedStatus", status);
    builder.EndAggregate("ClearedStatusMod");
    builder.EndAggregate("ClearedStatusModRq");
    // The reply itself is not needed; the outcome is read from the builder. A refusal is returned
    // as a number here, whereas ActivityTime throws.
    builder.NewSendRequest();
    return builder.ErrNumber();
}

// Both public reads send the same query and differ only in the element they pick, so asking for
// both times costs two exchanges.
qv::DateValue Company::ActivityTime(const char* element) {
    Errors()->Clear();
    xmlBldr& builder = Builder();
    builder.NewClear();
    builder.OpenAggregate("CompanyActivityQueryRq", "requestID", "1");
    builder.EndAggregate("CompanyActivityQueryRq");
    // reply must stay in scope to the end of the method: the pugixml nodes below are handles into
    // its document and do not keep it alive.
    auto reply = builder.NewSendRequest();
    // In pugixml, child() on a null node gives another null node, so a level missing anywhere
    // along this path ends in the single test of record below.
    pugi::xml_node record =
        reply->child("QBXML").child("QBXMLMsgsRs").child("CompanyActivityQueryRs").child("CompanyActivityRet");
    if (!record) {
        // The exchange's own error takes precedence and keeps its number and message.
        // NoCompanyActivity is left for an exchange that reported no error yet returned no record.
        if (builder.ErrNumber() != 0) throw plimbex::ComError(builder.ErrNumber(), "Company", builder.ErrMsg());
        throw plimbex::ComError(plimbex::NoCompanyActivity, "Company", "The reply holds no company activity record.");
    }
    // By name: a file condensed but never restored (or the reverse) has only one of the two.
    pugi::xml_node time = record.child(element);
    // A missing time is a normal answer and gives the null date; only a missing record throws.
    if (!time) return ModConvertDtypes::NullDate();
    return ModConvertDtypes::StrToDate(time.child_value());
}

qv::DateValue Company::LastCondenseTime() { return ActivityTime("LastCondenseTime"); }
qv::DateValue Company::LastRestoreTime() { return ActivityTime("LastRestoreTime"); }

// The response holds records, and each record holds the fields. A field absent from the response
// keeps the value it had, so a second load overwrites only what it finds. If there are several
// records, the last one to give a field wins.
std::int32_t Company::LoadFromDom(pugi::xml_node response) {
    for (pugi::xml_node record : response.children()) {
        // Text and comment nodes between the elements have no fields to read.
        if (record.type() != pugi::node_element) continue;
        for (pugi::xml_node child : record.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            // This is the element's own text. For nested elements such as Address it is not used;
            // their LoadFromDom gets the node instead.
            std::string text = child.child_value();
            // Names are matched exactly, case included, and an element matching none of them is
            // ignored. The two fiscal months are stored as codes from the pweMonth table, and
            // their accessors return the code as digits, not the month's name. Each DataExtRet is
            // handed on with the company itself as the object that receives it.
            if (name == "CompanyEmailForCustomer") emailForCustomers_ = text;
            else if (name == "CompanyName") name_ = text;
            else if (name == "CompanyType") companyType_ = text;
            else if (name == "CompanyWebSite") webSite_ = text;
            else if (name == "Email") email_ = text;
            else if (name == "Fax") fax_ = text;
            else if (name == "FirstMonthFiscalYear") firstMonthFiscalYear_ = modQBObjLib::EnumCodeByKey(text, pweMonth);
            else if (name == "FirstMonthIncomeTaxYear") firstMonthIncomeTaxYear_ = modQBObjLib::EnumCodeByKey(text, pweMonth);
            else if (name == "LegalCompanyName") legalName_ = text;
            else if (name == "Phone") phone_ = text;
            else if (name == "Address") address_->LoadFromDom(child);
            else if (name == "LegalAddress") legalAddress_->LoadFromDom(child);
            else if (name == "CompanyAddressForCustomer") addressForCustomers_->LoadFromDom(child);
            else if (name == "TaxForm") taxForm_ = text;
            else if (name == "EIN") ein_ = text;
            else if (name == "IsSampleCompany") isSampleCompany_ = ModConvertDtypes::StrToBool(text);
            else if (name == "DataExtRet") modQBObjLib::ReadDataExtRet(*this, child);
        }
    }
    return 0;
}
