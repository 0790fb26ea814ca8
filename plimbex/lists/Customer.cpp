// The customer: its gates, its checks and the field tables of its reader and of its add, modify
// and offline bodies, in the element order the accounting program requires.
#include "plimbex/lists/Customer.h"

#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxListObjectRefs.h"

using namespace plimbex::fields;
using plimbex::qbVersion;

namespace {

constexpr ListEntity::Shape kCustomerShape{"Customer", pwObjectTypeCustomer, pwListCustomers, true, true};
constexpr qv::Currency kOnlyWhileNew = qv::Currency::fromRaw(999 * 10000);

bool nonUS() { return plimbex::session().isNonUS; }
bool ukOrAu() { return plimbex::session().isUK || plimbex::session().isAU; }

}  // namespace

Customer::Customer()
    : CompanyContact(kCustomerShape),
      customerType_(pwListCustomerTypes),
      terms_(pwListTerms),
      salesRep_(pwListSalesRep),
      salesTaxCode_(pwListSalesTaxCodes),
      salesTaxItem_(pwListItems),
      priceLevel_(pwListPriceLevels),
      jobType_(pwListJobTypes),
      paymentMethod_(pwListPaymentMethods),
      openingBalanceDate_(ModConvertDtypes::NullDate()),
      jobStartDate_(ModConvertDtypes::NullDate()),
      jobProjectedEndDate_(ModConvertDtypes::NullDate()),
      jobEndDate_(ModConvertDtypes::NullDate()),
      card_(std::make_shared<::CreditCard>()),
      billTo_(std::make_shared<Address>()),
      shipTo_(std::make_shared<Address>()) {
    // The tax-code and currency references exist only for a customer made in a non-US session.
    if (nonUS()) {
        nonUSReferences_ = true;
        cdnTaxCode_.SetList(pwListTaxCodes);
        currency_.SetList(pwListCurrencies);
    }
}

pwEnumObjectState Customer::ObjectState() const {
    if (state_ == pwObjectStateClean &&
        (billTo_->ObjectState() == pwObjectStateDirty || shipTo_->ObjectState() == pwObjectStateDirty ||
         card_->ObjectState() == pwObjectStateDirty))
        return pwObjectStateDirty;
    return state_;
}

void Customer::Gate(std::string& field, const std::string& value, std::int32_t minVersion) {
    MarkDirty(qbVersion(minVersion));
    field = value;
}

void Customer::GateDate(qv::DateValue& field, const qv::DateValue& value, std::int32_t minVersion) {
    MarkDirty(qbVersion(minVersion));
    field = value;
}

void Customer::SetName(const std::string& name) { Gate(name_, name, 1); }
void Customer::IsActive(bool value) {
    MarkDirty(qbVersion(3));
    isActive_ = value;
}
void Customer::CustomerType(const std::string& value) { SetReference(customerType_, value, qbVersion(3)); }
void Customer::Terms(const std::string& value) { SetReference(terms_, value, qbVersion(3)); }
void Customer::SalesRep(const std::string& value) { SetReference(salesRep_, value, qbVersion(3)); }
void Customer::SalesTaxCode(const std::string& value) { SetReference(salesTaxCode_, value, qbVersion(3)); }
void Customer::SalesTaxItem(const std::string& value) { SetReference(salesTaxItem_, value, qbVersion(3)); }
void Customer::OpeningBalance(qv::Currency value) {
    MarkDirty(kOnlyWhileNew);
    openingBalance_ = value;
}
void Customer::OpeningBalanceDate(const qv::DateValue& value) { GateDate(openingBalanceDate_, value, 999); }
void Customer::ResaleNumber(const std::string& value) { Gate(resaleNumber_, value, 3); }
void Customer::CreditLimitEnabled(bool value) {
    MarkDirty(qbVersion(3));
    creditLimitEnabled_ = value;
    if (!value) creditLimit_ = qv::Currency();
}
void Customer::CreditLimit(qv::Currency value) {
    MarkDirty(qbVersion(3));
    creditLimit_ = value;
    creditLimitEnabled_ = true;
}
void Customer::Notes(const std::string& value) { Gate(notes_, value, 1); }
void Customer::AltContact(const std::string& value) { SetIfChanged(altContact_, value, qv::Currency()); }
void Customer::JobStartDate(const qv::DateValue& value) { GateDate(jobStartDate_, value, 3); }
void Customer::JobProjectedEndDate(const qv::DateValue& value) { GateDate(jobProjectedEndDate_, value, 3); }
void Customer::JobEndDate(const qv::DateValue& value) { GateDate(jobEndDate_, value, 3); }
void Customer::JobDescription(const std::string& value) { Gate(jobDescription_, value, 3); }
void Customer::JobType(const std::string& value) { SetReference(jobType_, value, qbVersion(3)); }
void Customer::JobStatus(qbEnumJobStatus value) {
    MarkDirty(qbVersion(3));
    jobStatus_ = value;
}
std::shared_ptr<::CreditCard> Customer::CreditCard() {
    modQBObjLib::RequireVersion(3);
    return card_;
}
void Customer::PaymentMethod(const std::string& value) { SetReference(paymentMethod_, value, qbVersion(3)); }
void Customer::PriceLevel(const std::string& value) { SetReference(priceLevel_, value, qbVersion(4)); }
std::string Customer::CDNTaxCode() const {
    modQBObjLib::CheckEditionProperty(true);
    return cdnTaxCode_.FullName();
}
void Customer::CDNTaxCode(const std::string& value) {
    modQBObjLib::CheckEditionProperty(true);
    SetReference(cdnTaxCode_, value, qbVersion(2));
}
void Customer::IsUsingCustomerTaxCode(bool value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(qbVersion(3));
    isUsingCustomerTaxCode_ = value;
}

std::shared_ptr<Customer> Customer::Clone() const {
    auto copy = std::make_shared<Customer>();
    copy->Copy(*this);
    return copy;
}

void Customer::Copy(const Customer& from) {
    // Fields are taken directly: the public getters of the tax code and the card refuse on US
    // editions and below qbXML 3.0, which would leave a half-copied customer.
    accountNumber_ = from.accountNumber_;
    altContact_ = from.altContact_;
    altPhone_ = from.altPhone_;
    balance_ = from.balance_;
    from.billTo_->CopyAddress(*billTo_);
    companyName_ = from.companyName_;
    contact_ = from.contact_;
    creditLimit_ = from.creditLimit_;
    customerType_.SetFullName(from.customerType_.FullName());
    email_ = from.email_;
    fax_ = from.fax_;
    firstName_ = from.firstName_;
    isActive_ = from.isActive_;
    jobDescription_ = from.jobDescription_;
    jobEndDate_ = from.jobEndDate_;
    jobProjectedEndDate_ = from.jobProjectedEndDate_;
    children_->Clear();
    for (const auto& job : *from.children_) {
        std::string listId = job->ListID();
        if (auto object = job->Object()) listId = object->ListID();
        children_->Add(job->FullName(), pwListCustomers, listId);
    }
    jobStartDate_ = from.jobStartDate_;
    jobStatus_ = from.jobStatus_;
    jobType_.SetFullName(from.jobType_.FullName());
    lastName_ = from.lastName_;
    middleName_ = from.middleName_;
    name_ = from.name_;
    notes_ = from.notes_;
    openingBalance_ = from.openingBalance_;
    openingBalanceDate_ = from.openingBalanceDate_;
    parent_.SetFullName(from.parent_.FullName());
    phone_ = from.phone_;
    resaleNumber_ = from.resaleNumber_;
    salesRep_.SetFullName(from.salesRep_.FullName());
    salesTaxCode_.SetFullName(from.salesTaxCode_.FullName());
    salesTaxItem_.SetFullName(from.salesTaxItem_.FullName());
    if (nonUSReferences_) cdnTaxCode_.SetFullName(from.cdnTaxCode_.FullName());
    salutation_ = from.salutation_;
    from.shipTo_->CopyAddress(*shipTo_);
    sublevel_ = from.sublevel_;
    terms_.SetFullName(from.terms_.FullName());
    totalBalance_ = from.totalBalance_;
    userData_ = from.userData_;
    state_ = from.ObjectState();
    paymentMethod_.SetFullName(from.paymentMethod_.FullName());
    card_->Address(from.card_->Address());
    card_->CardNumber(from.card_->CardNumber());
    card_->ExpirationMonth(from.card_->ExpirationMonth());
    card_->ExpirationYear(from.card_->ExpirationYear());
    card_->NameOnCard(from.card_->NameOnCard());
    card_->PostalCode(from.card_->PostalCode());
}

namespace {
EntitySubRecord& billTo(Customer& c) { return *c.BillTo(); }
EntitySubRecord& shipTo(Customer& c) { return *c.ShipTo(); }
}  // namespace

bool Customer::ReadElement(std::string_view name, pugi::xml_node element) {
    using C = Customer;
    static const Reader<C> reader{
        {"AccountNumber", Conv::Text, &C::accountNumber_},
        {"AltContact", Conv::Text, &C::altContact_},
        {"AltPhone", Conv::Text, &C::altPhone_},
        {"CompanyName", Conv::Text, &C::companyName_},
        {"Contact", Conv::Text, &C::contact_},
        {"Email", Conv::Text, &C::email_},
        {"Fax", Conv::Text, &C::fax_},
        {"FirstName", Conv::Text, &C::firstName_},
        {"JobDesc", Conv::Text, &C::jobDescription_},
        {"LastName", Conv::Text, &C::lastName_},
        {"ListID", Conv::Text, &C::listId_},
        {"MiddleName", Conv::Text, &C::middleName_},
        {"Mobile", Conv::Text, &C::mobile_},
        {"Name", Conv::Text, &C::name_},
        {"Notes", Conv::Text, &C::notes_},
        {"Pager", Conv::Text, &C::pager_},
        {"Phone", Conv::Text, &C::phone_},
        {"PrintAs", Conv::Text, &C::printAs_},
        {"ResaleNumber", Conv::Text, &C::resaleNumber_},
        {"Salutation", Conv::Text, &C::salutation_},
        {"Suffix", Conv::Text, &C::suffix_},
        {"EditSequence", Conv::Text, &C::editSequence_},
        {"Balance", Conv::Amount, &C::balance_},
        {"OpenBalance", Conv::Amount, &C::openingBalance_},
        {"TotalBalance", Conv::Amount, &C::totalBalance_},
        {"CreditLimit", Conv::Amount, &C::creditLimit_, 0, &C::creditLimitEnabled_, true},
        {"TimeCreated", Conv::Date, &C::timeCreated_},
        {"TimeModified", Conv::Date, &C::timeModified_},
        {"OpenBalanceDate", Conv::Date, &C::openingBalanceDate_},
        {"JobStartDate", Conv::Date, &C::jobStartDate_},
        {"JobProjectedEndDate", Conv::Date, &C::jobProjectedEndDate_},
        {"JobEndDate", Conv::Date, &C::jobEndDate_},
        {"IsActive", Conv::Bool, &C::isActive_},
        {"IsUsingCustomerTaxCode", Conv::Bool, &C::isUsingCustomerTaxCode_},
        {"IsStatementWithParent", Conv::BoolIfText, &C::isStatementWithParent_},
        {"Sublevel", Conv::Int16, &C::sublevel_},
        {"JobStatus", Conv::EnumKey, &C::jobStatus_, pweJobStatus},
        {"DeliveryMethod", Conv::EnumKeyIfText, &C::deliveryMethod_, pweDeliveryMethod},
        {"ParentRef", Conv::Ref, &C::parent_},
        {"CustomerTypeRef", Conv::Ref, &C::customerType_},
        {"TermsRef", Conv::Ref, &C::terms_},
        {"SalesRepRef", Conv::Ref, &C::salesRep_},
        {"SalesTaxCodeRef", Conv::Ref, &C::salesTaxCode_},
        {"ItemSalesTaxRef", Conv::Ref, &C::salesTaxItem_},
        {"JobTypeRef", Conv::Ref, &C::jobType_},
        {"PreferredPaymentMethodRef", Conv::Ref, &C::paymentMethod_},
        {"TaxCodeRef", Conv::Ref, &C::cdnTaxCode_},
        {"CurrencyRef", Conv::Ref, &C::currency_},
        {"PriceLevelRef", Conv::Ref, &C::priceLevel_},
        {"BillAddress", Conv::Sub, &billTo},
        {"ShipAddress", Conv::Sub, &shipTo},
        {"CreditCardInfo", Conv::Sub, [](C& c) -> EntitySubRecord& { return *c.card_; }},
        {"FullName", Conv::Ignore},
        {"BillAddressBlock", Conv::Ignore},
        {"ShipAddressBlock", Conv::Ignore},
    };
    return reader.Read(*this, name, element);
}

void Customer::ReadDataExt(pugi::xml_node node) { modQBObjLib::ReadDataExtRet(*this, node); }

void Customer::AfterLoad() {
    billTo_->SetObjectState(pwObjectStateClean);
    shipTo_->SetObjectState(pwObjectStateClean);
    card_->SetObjectState(pwObjectStateClean);
}

void Customer::WriteAddXml(xmlBldr& builder) {
    using C = Customer;
    Write<C>(*this, builder, {
        {"Name", Form::Text, &C::name_, When::Set},
        {"IsActive", Form::Bool10, &C::isActive_},
        {"ParentRef", Form::RefByName, &C::parent_},
        {"CompanyName", Form::Text, &C::companyName_, When::Set},
        {"Salutation", Form::Text, &C::salutation_, When::Set},
        {"FirstName", Form::Text, &C::firstName_, When::Set},
        {"MiddleName", Form::Text, &C::middleName_, When::Set},
        {"LastName", Form::Text, &C::lastName_, When::Set},
        {"Suffix", Form::Text, &C::suffix_, When::Set},
        {"BillAddress", Form::Sub, &billTo, When::NotClean, {}, 1},
        {"ShipAddress", Form::Sub, &shipTo, When::NotClean, {}, 1},
        {"Phone", Form::Text, &C::phone_, When::Set},
        {"Mobile", Form::Text, &C::mobile_, When::Set},
        {"Pager", Form::Text, &C::pager_, When::Set},
        {"AltPhone", Form::Text, &C::altPhone_, When::Set},
        {"Fax", Form::Text, &C::fax_, When::Set},
        {"Email", Form::Text, &C::email_, When::Set},
        {"Contact", Form::Text, &C::contact_, When::Set},
        {"AltContact", Form::Text, &C::altContact_, When::Set},
        {"CustomerTypeRef", Form::RefByName, &C::customerType_},
        {"TermsRef", Form::RefByName, &C::terms_},
        {"SalesRepRef", Form::RefByName, &C::salesRep_},
        {"OpenBalance", Form::Amount, &C::openingBalance_, When::Set},
        {"OpenBalanceDate", Form::Date, &C::openingBalanceDate_, When::Set},
        // Rows 25a/25b: the tax code of a non-US edition, or the US sales-tax code and item.
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](C& c, xmlBldr& b) {
             if (nonUS()) {
                 modQBObjLib::WriteListRef(c.cdnTaxCode_, b, "TaxCodeRef", false, qbVersion(ukOrAu() ? 3 : 2));
             } else {
                 modQBObjLib::WriteListRef(c.salesTaxCode_, b, "SalesTaxCodeRef", false, {});
                 modQBObjLib::WriteListRef(c.salesTaxItem_, b, "ItemSalesTaxRef", false, {});
             }
         }},
        {"ResaleNumber", Form::Text, &C::resaleNumber_, When::Set},
        {"AccountNumber", Form::Text, &C::accountNumber_, When::Set},
        {"CreditLimit", Form::Amount, &C::creditLimit_, When::Always, {}, 0,
         [](const C& c) { return c.creditLimitEnabled_; }},
        {"PreferredPaymentMethodRef", Form::RefByName, &C::paymentMethod_},
        {"CreditCardInfo", Form::Sub, [](C& c) -> EntitySubRecord& { return *c.card_; }, When::Set},
        {"JobStatus", Form::EnumKey, &C::jobStatus_, When::Set, {}, pweJobStatus},
        {"JobStartDate", Form::Date, &C::jobStartDate_, When::Set},
        {"JobProjectedEndDate", Form::Date, &C::jobProjectedEndDate_, When::Set},
        {"JobEndDate", Form::Date, &C::jobEndDate_, When::Set},
        {"JobDesc", Form::Text, &C::jobDescription_, When::Set},
        {"JobTypeRef", Form::RefByName, &C::jobType_},
        {"Notes", Form::Text, &C::notes_, When::Set, qbVersion(3)},
        {"DeliveryMethod", Form::EnumText, &C::deliveryMethod_, When::Set, {}, pweDeliveryMethod},
        {"IsUsingCustomerTaxCode", Form::Bool10, &C::isUsingCustomerTaxCode_, When::Always, qbVersion(3), 0,
         [](const C&) { return nonUS(); }},
        {"PriceLevelRef", Form::RefByName, &C::priceLevel_, When::Always, qbVersion(4)},
    });
}

void Customer::WriteModXml(xmlBldr& builder) {
    using C = Customer;
    Write<C>(*this, builder, {
        {"ListID", Form::Text, &C::listId_},
        {"EditSequence", Form::Text, &C::editSequence_},
        {"Name", Form::Text, &C::name_},
        {"IsActive", Form::Bool10, &C::isActive_, When::Always, qbVersion(3)},
        {"CompanyName", Form::Text, &C::companyName_},
        {"Salutation", Form::Text, &C::salutation_},
        {"FirstName", Form::Text, &C::firstName_},
        {"MiddleName", Form::Text, &C::middleName_},
        {"LastName", Form::Text, &C::lastName_},
        {"BillAddress", Form::Sub, &billTo, When::NotClean, {}, 1},
        {"ShipAddress", Form::Sub, &shipTo, When::NotClean, {}, 1},
        {"Phone", Form::Text, &C::phone_},
        {"AltPhone", Form::Text, &C::altPhone_},
        {"Fax", Form::Text, &C::fax_},
        {"Email", Form::Text, &C::email_},
        {"Contact", Form::Text, &C::contact_},
        {"AltContact", Form::Text, &C::altContact_},
        {"CustomerTypeRef", Form::RefForced, &C::customerType_, When::Always, qbVersion(3)},
        {"TermsRef", Form::RefForced, &C::terms_, When::Always, qbVersion(3)},
        {"SalesRepRef", Form::RefForced, &C::salesRep_, When::Always, qbVersion(3)},
        // Rows 21a/21b.
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](C& c, xmlBldr& b) {
             if (nonUS()) {
                 modQBObjLib::WriteListRef(c.cdnTaxCode_, b, "TaxCodeRef", true, qbVersion(ukOrAu() ? 3 : 2));
             } else {
                 modQBObjLib::WriteListRef(c.salesTaxCode_, b, "SalesTaxCodeRef", true, qbVersion(3));
                 modQBObjLib::WriteListRef(c.salesTaxItem_, b, "ItemSalesTaxRef", true, qbVersion(3));
             }
         }},
        {"ResaleNumber", Form::Text, &C::resaleNumber_, When::Always, qbVersion(3)},
        {"AccountNumber", Form::Text, &C::accountNumber_},
        // An empty CreditLimit clears the limit.
        {"CreditLimit", Form::Call, {}, When::Always, qbVersion(3), 0, nullptr, [](C& c, xmlBldr& b) {
             b.CreateElement("CreditLimit", c.creditLimitEnabled_ ? ModConvertDtypes::CurToAmount(c.creditLimit_) : "");
         }},
        {"PreferredPaymentMethodRef", Form::RefForced, &C::paymentMethod_, When::Always, qbVersion(3)},
        {"CreditCardInfo", Form::Sub, [](C& c) -> EntitySubRecord& { return *c.card_; }, When::Set, {}, 0,
         [](const C& c) { return c.card_->ObjectState() != pwObjectStateClean; }},
        {"JobStatus", Form::EnumKey, &C::jobStatus_, When::Always, qbVersion(3), pweJobStatus},
        {"JobStartDate", Form::Date, &C::jobStartDate_, When::Set, qbVersion(3)},
        {"JobProjectedEndDate", Form::Date, &C::jobProjectedEndDate_, When::Set, qbVersion(3)},
        {"JobEndDate", Form::Date, &C::jobEndDate_, When::Set, qbVersion(3)},
        {"JobDesc", Form::Text, &C::jobDescription_, When::Always, qbVersion(3)},
        {"JobTypeRef", Form::RefForced, &C::jobType_, When::Always, qbVersion(3)},
        {"Notes", Form::Text, &C::notes_, When::Always, qbVersion(3)},
        {"IsUsingCustomerTaxCode", Form::Bool10, &C::isUsingCustomerTaxCode_, When::Always, qbVersion(3), 0,
         [](const C&) { return nonUS(); }},
        {"PriceLevelRef", Form::RefForced, &C::priceLevel_, When::Always, qbVersion(4)},
    });
}

void Customer::WriteRetXml(xmlBldr& builder) {
    using C = Customer;
    Write<C>(*this, builder, {
        {"ListID", Form::Text, &C::listId_},
        {"TimeCreated", Form::Date, &C::timeCreated_},
        {"TimeModified", Form::Date, &C::timeModified_},
        {"EditSequence", Form::Text, &C::editSequence_},
        {"Name", Form::Text, &C::name_},
        {"FullName", Form::Call, {}, When::Always, {}, 0, nullptr,
         [](C& c, xmlBldr& b) { b.CreateElement("FullName", c.FullName()); }},
        {"IsActive", Form::Bool10, &C::isActive_},
        {"ParentRef", Form::RefByName, &C::parent_},
        {"Sublevel", Form::Int, &C::sublevel_},
        {"CompanyName", Form::Text, &C::companyName_},
        {"Salutation", Form::Text, &C::salutation_},
        {"FirstName", Form::Text, &C::firstName_},
        {"MiddleName", Form::Text, &C::middleName_},
        {"LastName", Form::Text, &C::lastName_},
        {"Suffix", Form::Text, &C::suffix_},
        {"BillAddress", Form::Sub, &billTo, When::Always, {}, 1},
        {"ShipAddress", Form::Sub, &shipTo, When::Always, {}, 1},
        {"PrintAs", Form::Text, &C::printAs_},
        {"Phone", Form::Text, &C::phone_},
        {"Mobile", Form::Text, &C::mobile_},
        {"Pager", Form::Text, &C::pager_},
        {"AltPhone", Form::Text, &C::altPhone_},
        {"Fax", Form::Text, &C::fax_},
        {"Email", Form::Text, &C::email_},
        {"Contact", Form::Text, &C::contact_},
        {"AltContact", Form::Text, &C::altContact_},
        {"CustomerTypeRef", Form::RefOwn, &C::customerType_},
        {"TermsRef", Form::RefByName, &C::terms_},
        {"SalesRepRef", Form::RefOwn, &C::salesRep_},
        {"Balance", Form::Amount, &C::balance_},
        {"TotalBalance", Form::Amount, &C::totalBalance_},
        {"SalesTaxCodeRef", Form::RefByName, &C::salesTaxCode_},
        {"ItemSalesTaxRef", Form::RefByName, &C::salesTaxItem_},
        {"ResaleNumber", Form::Text, &C::resaleNumber_},
        {"AccountNumber", Form::Text, &C::accountNumber_},
        {"CreditLimit", Form::Amount, &C::creditLimit_},
        {"JobStatus", Form::EnumKey, &C::jobStatus_, When::Always, {}, pweJobStatus},
        {"JobStartDate", Form::Date, &C::jobStartDate_},
        {"JobProjectedEndDate", Form::Date, &C::jobProjectedEndDate_},
        {"JobEndDate", Form::Date, &C::jobEndDate_},
        {"JobDesc", Form::Text, &C::jobDescription_},
        {"JobTypeRef", Form::RefOwn, &C::jobType_},
        {"Notes", Form::Text, &C::notes_},
        {"IsStatementWithParent", Form::Bool10, &C::isStatementWithParent_},
        {"DeliveryMethod", Form::EnumText, &C::deliveryMethod_, When::Always, {}, pweDeliveryMethod},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](C& c, xmlBldr& b) { c.WriteUserData(b); }},
    });
}

void Customer::Checks() {
    constexpr std::int64_t kCompanyName = 0x800405DC, kPhone = 0x800405E0;
    const char* const companyText = "Customer/Company name cannot exceed 41 characters";
    CheckRequiredName(41, kCompanyName, companyText);
    modQBObjLib::GetParentObject(*this, pwListCustomers);
    CheckLength(companyName_, 41, kCompanyName, "Company Name", companyText);
    CheckNameParts(salutation_, firstName_, middleName_, lastName_);
    CheckLength(phone_, 21, kPhone, "Phone", "Phone numbers cannot exceed 21 characters");
    billTo_->ValidateInto("Bill To", *Errors());
    shipTo_->ValidateInto("Ship To", *Errors());
    CheckLength(altPhone_, 21, kPhone, "Alt Phone", "Phone numbers cannot exceed 21 characters");
    CheckLength(email_, 99, 0x800405E1, "Email", "Email cannot exceed 99 characters");
    CheckLength(contact_, 41, kCompanyName, "Contact", companyText);
    CheckLength(altContact_, 41, kCompanyName, "Alt Contact", companyText);
    CheckLength(resaleNumber_, 15, 0x800405E2, "Resale Number", "Resale number cannot exceed 15 characters");
    CheckLength(accountNumber_, 99, 0x800405E3, "Account Number", "Account number cannot exceed 99 characters");
    CheckLength(jobDescription_, 99, 0x800405E4, "JobDescription", "Job description cannot exceed 99 characters");
    CheckLength(notes_, 4095, 0x800406A7, "Notes", "Notes cannot exceed 4095 characters");
    CheckLength(fax_, 21, kPhone, "Fax", "Phone numbers cannot exceed 21 characters");
}
