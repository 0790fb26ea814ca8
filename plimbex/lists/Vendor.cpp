// The vendor: its gates, its checks, the field tables of its reader and bodies, its open bills
// and credits and its bill payment.
#include "plimbex/lists/Vendor.h"

#include "plimbex/core/Company.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxBillPaymentLink.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;
using plimbex::qbVersion;

namespace {

// Holds one vendor's data and moves it between setters, reply elements and request bodies. Setters
// go through MarkDirty with a minimum version, while ReadElement fills the same fields straight
// from a reply. The three Write methods and the reader are tables of rows that pair an element
// name with a field, so a new field usually needs a row in several of them. Open bills and credits
// come from a separate query that must succeed before they can be read. A bill payment is prepared
// on demand, then handed to the connected company.
constexpr ListEntity::Shape kVendorShape{"Vendor", pwObjectTypeVendor, pwListVendors, false, true};

// Condition for the 1099 rows of the add and modify bodies, so that element goes out only when the
// session is a US one. The Ret body does not use it.
bool usEdition(const Vendor&) { return !plimbex::session().isNonUS; }
// Lets the reader and writer tables reach the address, which sits behind a pointer. The
// constructor allocates it and no method here replaces it, so the dereference holds for the
// vendor's whole life.
EntitySubRecord& vendorAddress(Vendor& v) { return *v.Address(); }

}  // namespace

// Both references are tied to the list they point into. The address must exist from the start,
// since Copy, Checks and the row tables use it without a null check.
Vendor::Vendor()
    : CompanyContact(kVendorShape),
      vendorType_(pwListVendorTypes),
      terms_(pwListTerms),
      openingBalanceDate_(ModConvertDtypes::NullDate()),
      address_(std::make_shared<::Address>()) {}

// Defined here, where xmlBldr is a complete type: the header only holds a unique_ptr to it, and
// deleting through that needs the full class.
Vendor::~Vendor() = default;

void Vendor::Gate(std::string& field, const std::string& value, std::int32_t minVersion) {
    // Marked before the assignment, so if MarkDirty throws the field keeps its old value. The
    // other setters keep the same order.
    MarkDirty(qbVersion(minVersion));
    field = value;
}

void Vendor::SetName(const std::string& name) { Gate(name_, name, 1); }
void Vendor::EligibleFor1099(bool value) {
    MarkDirty(qbVersion(1));
    eligibleFor1099_ = value;
}
// References are set by full name through SetReference, which takes the minimum version itself, so
// no separate MarkDirty call is needed here.
void Vendor::VendorType(const std::string& value) { SetReference(vendorType_, value, qbVersion(3)); }
void Vendor::Terms(const std::string& value) { SetReference(terms_, value, qbVersion(3)); }
void Vendor::NameOnCheck(const std::string& value) { Gate(nameOnCheck_, value, 1); }
void Vendor::Notes(const std::string& value) { Gate(notes_, value, 3); }
void Vendor::AppendNotes(const std::string& value) { Gate(appendNotes_, value, -1); }
void Vendor::CreditLimit(qv::Currency value) {
    MarkDirty(qbVersion(3));
    creditLimit_ = value;
}
void Vendor::TaxId(const std::string& value) { Gate(taxId_, value, 3); }
void Vendor::Balance(qv::Currency value) {
    MarkDirty(qbVersion(99));
    balance_ = value;
}
// An opening balance travels only in the add body; the modify body has no row for it, its date or
// the current balance.
void Vendor::OpeningBalance(qv::Currency value) {
    MarkDirty(qbVersion(99));
    openingBalance_ = value;
}
void Vendor::OpeningBalanceDate(const qv::DateValue& value) {
    MarkDirty(qbVersion(99));
    openingBalanceDate_ = value;
}

// Assigns fields directly instead of calling the setters, so no version check runs and state_ ends
// up as the source's state, not as dirty. The open bills, open credits and prepared payment are
// not taken over: a clone has to call GetBillsAndCredits for itself.
void Vendor::Copy(const Vendor& from) {
    accountNumber_ = from.accountNumber_;
    // Copies into the address this vendor already owns. Sharing the pointer instead would make an
    // edit to one vendor's address show up in the other.
    from.address_->CopyAddress(*address_);
    altContact_ = from.altContact_;
    altPhone_ = from.altPhone_;
    appendNotes_ = from.appendNotes_;
    balance_ = from.balance_;
    // The source's key is kept as pendingKey_, since the copy is not a member of a collection at
    // this point.
    pendingKey_ = from.CollectionKey();
    companyName_ = from.companyName_;
    contact_ = from.contact_;
    creditLimit_ = from.creditLimit_;
    editSequence_ = from.editSequence_;
    eligibleFor1099_ = from.eligibleFor1099_;
    email_ = from.email_;
    fax_ = from.fax_;
    firstName_ = from.firstName_;
    isActive_ = from.isActive_;
    lastName_ = from.lastName_;
    listId_ = from.listId_;
    middleName_ = from.middleName_;
    name_ = from.name_;
    nameOnCheck_ = from.nameOnCheck_;
    notes_ = from.notes_;
    state_ = from.state_;
    openingBalance_ = from.openingBalance_;
    openingBalanceDate_ = from.openingBalanceDate_;
    phone_ = from.phone_;
    salutation_ = from.salutation_;
    taxId_ = from.taxId_;
    // Only the full name is carried over; the reference object stays this vendor's own, still tied
    // to the terms list.
    terms_.SetFullName(from.terms_.FullName());
    timeCreated_ = from.timeCreated_;
    timeModified_ = from.timeModified_;
    vendorType_.SetFullName(from.vendorType_.FullName());
}

std::shared_ptr<Vendor> Vendor::Clone() const {
    auto copy = std::make_shared<Vendor>();
    copy->Copy(*this);
    return copy;
}

// Returns 0 on success and on a refused query alike, so callers must look at Errors to tell them
// apart. The version check comes before the clearing, so a version that is too low leaves earlier
// errors in place.
std::int32_t Vendor::GetBillsAndCredits(const std::string& APAccount) {
    modQBObjLib::RequireVersion(2);
    Errors()->Clear();
    if (!builder_) builder_ = std::make_unique<xmlBldr>();
    // The builder is kept between calls, so the previous request has to be cleared out first.
    builder_->NewClear();
    builder_->OpenAggregateOnly("BillToPayQueryRq");
    builder_->OpenAggregateOnly("PayeeEntityRef");
    // The vendor is identified by its current name, not by its ListID, so a name changed locally
    // but not yet committed would be the one asked for.
    builder_->CreateElement("FullName", name_);
    builder_->EndAggregate("PayeeEntityRef");
    if (!APAccount.empty()) {
        builder_->OpenAggregateOnly("APAccountRef");
        builder_->CreateElement("FullName", APAccount);
        builder_->EndAggregate("APAccountRef");
    }
    builder_->EndAggregate("BillToPayQueryRq");
    auto reply = builder_->NewSendRequest();
    // A refused query is not "nothing open": it is recorded and the previous lists stay.
    if (builder_->ErrNumber() != 0) {
        AddError(builder_->ErrNumber(), "", builder_->ErrMsg());
        return 0;
    }
    // The new lists are filled aside and swapped in at the end. A caller still holding a list from
    // an earlier call keeps that old list unchanged.
    auto bills = std::make_shared<txnLinkedTransactions>();
    auto credits = std::make_shared<txnLinkedTransactions>();
    // pugixml returns an empty node for a missing child, so a reply without this response passes
    // through the loop untouched and gives two empty lists.
    pugi::xml_node response = reply->child("QBXML").child("QBXMLMsgsRs").child("BillToPayQueryRs");
    for (pugi::xml_node ret : response.children("BillToPayRet")) {
        // Takes the first child that is an element, stepping over text and comments; a
        // BillToPayRet without one is skipped.
        pugi::xml_node line = ret.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (!line) continue;
        // The element's name decides the list: BillToPay goes to the bills, and whatever else is
        // found counts as a credit.
        if (std::string_view(line.name()) == "BillToPay")
            bills->AddFromDom(line);
        else
            credits->AddFromDom(line);
    }
    openBills_ = std::move(bills);
    openCredits_ = std::move(credits);
    // Set only after both lists are in place and never reset here, so after one good answer a
    // later refused query still leaves the earlier lists readable.
    haveOpenBillsAndCredits_ = true;
    return 0;
}

namespace {
[[noreturn]] void raiseNotQueried() {
    throw plimbex::ComError(0x800406AC, "Plimbex", "You must call GetBillsAndCredits before accessing this property.");
}
}  // namespace

std::shared_ptr<txnLinkedTransactions> Vendor::OpenCredits() const {
    modQBObjLib::RequireVersion(2);
    // Once the flag is set the pointer is not null, though the list may be empty. The flag thus
    // separates "nothing open" from "never asked".
    if (!haveOpenBillsAndCredits_) raiseNotQueried();
    return openCredits_;
}

std::shared_ptr<txnLinkedTransactions> Vendor::OpenBills() const {
    modQBObjLib::RequireVersion(2);
    if (!haveOpenBillsAndCredits_) raiseNotQueried();
    return openBills_;
}

std::shared_ptr<BillPayment> Vendor::Payment() {
    // The payee is set once, from the name at the first read. Renaming the vendor afterwards does
    // not change a payment already prepared.
    if (!payment_) {
        // Kept only once its payee took: an unknown vendor leaves no half-made payment.
        const auto& link = plimbex::GetBillPaymentLink();
        auto payment = link.make();
        link.setPayee(*payment, name_);
        payment_ = std::move(payment);
    }
    return payment_;
}

std::int32_t Vendor::AddPaymentForPosting() {
    // With no payment prepared there is nothing to post, and this returns before the company is
    // looked at, so it succeeds even without a connection.
    if (!payment_) return 0;
    const auto& company = plimbex::session().company;
    if (!company) throw plimbex::ComError(0x800403E8, "Plimbex", "QBConnect has not been called, or it failed");
    // Added before the reset: if adding throws, the vendor still holds the payment and the call
    // can be repeated.
    plimbex::GetBillPaymentLink().addMember(*company, payment_);
    payment_.reset();
    return 0;
}

bool Vendor::ReadElement(std::string_view name, pugi::xml_node element) {
    using V = Vendor;
    // Built once on the first call and shared by all vendors, which works because the rows hold
    // member pointers and not addresses within one object. Values land in the fields directly, so
    // loading a reply does not mark the vendor dirty.
    static const Reader<V> reader{
        {"ListID", Conv::Text, &V::listId_},
        {"TimeCreated", Conv::Date, &V::timeCreated_},
        {"TimeModified", Conv::Date, &V::timeModified_},
        {"EditSequence", Conv::Text, &V::editSequence_},
        {"Name", Conv::Text, &V::name_},
        {"IsActive", Conv::Bool, &V::isActive_},
        {"IsVendorEligibleFor1099", Conv::Bool, &V::eligibleFor1099_},
        {"VendorTypeRef", Conv::Ref, &V::vendorType_},
        {"TermsRef", Conv::Ref, &V::terms_},
        {"CompanyName", Conv::Text, &V::companyName_},
        {"Salutation", Conv::Text, &V::salutation_},
        {"FirstName", Conv::Text, &V::firstName_},
        {"MiddleName", Conv::Text, &V::middleName_},
        {"LastName", Conv::Text, &V::lastName_},
        {"Phone", Conv::Text, &V::phone_},
        {"AltPhone", Conv::Text, &V::altPhone_},
        {"Fax", Conv::Text, &V::fax_},
        {"Email", Conv::Text, &V::email_},
        {"Contact", Conv::Text, &V::contact_},
        {"AltContact", Conv::Text, &V::altContact_},
        {"NameOnCheck", Conv::Text, &V::nameOnCheck_},
        {"Notes", Conv::Text, &V::notes_},
        {"AppendNotes", Conv::Text, &V::appendNotes_},
        {"AccountNumber", Conv::Text, &V::accountNumber_},
        {"CreditLimit", Conv::PlainCur, &V::creditLimit_},
        {"VendorTaxIdent", Conv::Text, &V::taxId_},
        {"Balance", Conv::PlainCur, &V::balance_},
        {"OpenBalance", Conv::Amount, &V::openingBalance_},
        {"OpenBalanceDate", Conv::Date, &V::openingBalanceDate_},
        {"VendorAddress", Conv::Sub, &vendorAddress},
        {"Suffix", Conv::Text, &V::suffix_},
        {"Mobile", Conv::Text, &V::mobile_},
        {"Pager", Conv::Text, &V::pager_},
    };
    return reader.Read(*this, name, element);
}

void Vendor::ReadDataExt(pugi::xml_node node) { modQBObjLib::ReadDataExtRet(*this, node); }

void Vendor::WriteAddXml(xmlBldr& builder) {
    using V = Vendor;
    // qbXML expects elements in a fixed order, so a new row must go where the schema has it, not
    // at the end. Optional texts carry When::Set so that blanks stay out. The opening balance date
    // depends on another field: with an opening balance of 250 it is written, with 0 it is left
    // out even if a date was set.
    Write<V>(*this, builder, {
        {"Name", Form::Text, &V::name_},
        {"IsActive", Form::Bool10, &V::isActive_},
        {"CompanyName", Form::Text, &V::companyName_, When::Set},
        {"Salutation", Form::Text, &V::salutation_, When::Set},
        {"FirstName", Form::Text, &V::firstName_, When::Set},
        {"MiddleName", Form::Text, &V::middleName_, When::Set},
        {"LastName", Form::Text, &V::lastName_, When::Set},
        {"VendorAddress", Form::Sub, &vendorAddress, When::Always, {}, 1},
        {"Phone", Form::Text, &V::phone_, When::Set},
        {"AltPhone", Form::Text, &V::altPhone_, When::Set},
        {"Fax", Form::Text, &V::fax_, When::Set},
        {"Email", Form::Text, &V::email_, When::Set},
        {"Contact", Form::Text, &V::contact_, When::Set},
        {"AltContact", Form::Text, &V::altContact_, When::Set},
        {"NameOnCheck", Form::Text, &V::nameOnCheck_, When::Set},
        {"AccountNumber", Form::Text, &V::accountNumber_, When::Set},
        {"Notes", Form::Text, &V::notes_, When::Set},
        {"VendorTypeRef", Form::RefOwn, &V::vendorType_},
        {"TermsRef", Form::RefOwn, &V::terms_},
        {"CreditLimit", Form::Amount, &V::creditLimit_, When::Positive},
        {"VendorTaxIdent", Form::Text, &V::taxId_, When::Set},
        {"IsVendorEligibleFor1099", Form::Bool10, &V::eligibleFor1099_, When::Always, {}, 0, &usEdition},
        {"OpenBalance", Form::Amount, &V::openingBalance_, When::Set},
        {"OpenBalanceDate", Form::Date, &V::openingBalanceDate_, When::Always, {}, 0,
         [](const V& v) { return v.openingBalance_.raw() != 0; }},
    });
}

void Vendor::WriteModXml(xmlBldr& builder) {
    using V = Vendor;
    // ListID and EditSequence lead the body: qbXML finds the record by the first and rejects a
    // stale edit by the second. The contact rows lack the When::Set condition they have in the add
    // body. The EndBelow row carries version 3, the same minimum the setters for notes, vendor
    // type, terms, credit limit and tax id pass, and those fields are listed below it.
    Write<V>(*this, builder, {
        {"ListID", Form::Text, &V::listId_},
        {"EditSequence", Form::Text, &V::editSequence_},
        {"Name", Form::Text, &V::name_},
        {"CompanyName", Form::Text, &V::companyName_},
        {"Salutation", Form::Text, &V::salutation_},
        {"FirstName", Form::Text, &V::firstName_},
        {"MiddleName", Form::Text, &V::middleName_},
        {"LastName", Form::Text, &V::lastName_},
        {"VendorAddress", Form::Sub, &vendorAddress, When::Always, {}, 1},
        {"Phone", Form::Text, &V::phone_},
        {"AltPhone", Form::Text, &V::altPhone_},
        {"Fax", Form::Text, &V::fax_},
        {"Email", Form::Text, &V::email_},
        {"Contact", Form::Text, &V::contact_},
        {"AltContact", Form::Text, &V::altContact_},
        {"NameOnCheck", Form::Text, &V::nameOnCheck_},
        {"AccountNumber", Form::Text, &V::accountNumber_},
        {"", Form::EndBelow, {}, When::Always, qbVersion(3)},
        {"Notes", Form::Text, &V::notes_},
        {"VendorTypeRef", Form::RefOwn, &V::vendorType_},
        {"TermsRef", Form::RefOwn, &V::terms_},
        {"CreditLimit", Form::Amount, &V::creditLimit_, When::Positive},
        {"VendorTaxIdent", Form::Text, &V::taxId_},
        {"IsVendorEligibleFor1099", Form::Bool10, &V::eligibleFor1099_, When::Always, {}, 0, &usEdition},
    });
}

void Vendor::WriteRetXml(xmlBldr& builder) {
    using V = Vendor;
    // Mirrors a reply more than a request, so it includes values the request bodies lack, such as
    // the timestamps, Balance, Suffix, Mobile and Pager. The 1099 flag and credit limit go without
    // their conditions here. UserData has no field of its own and is written by a call.
    Write<V>(*this, builder, {
        {"ListID", Form::Text, &V::listId_},
        {"TimeCreated", Form::Date, &V::timeCreated_},
        {"TimeModified", Form::Date, &V::timeModified_},
        {"EditSequence", Form::Text, &V::editSequence_},
        {"Name", Form::Text, &V::name_},
        {"IsActive", Form::Bool10, &V::isActive_},
        {"CompanyName", Form::Text, &V::companyName_},
        {"Salutation", Form::Text, &V::salutation_},
        {"FirstName", Form::Text, &V::firstName_},
        {"MiddleName", Form::Text, &V::middleName_},
        {"LastName", Form::Text, &V::lastName_},
        {"Suffix", Form::Text, &V::suffix_},
        {"VendorAddress", Form::Sub, &vendorAddress, When::Always, {}, 1},
        {"Phone", Form::Text, &V::phone_},
        {"Mobile", Form::Text, &V::mobile_},
        {"Pager", Form::Text, &V::pager_},
        {"AltPhone", Form::Text, &V::altPhone_},
        {"Fax", Form::Text, &V::fax_},
        {"Email", Form::Text, &V::email_},
        {"Contact", Form::Text, &V::contact_},
        {"AltContact", Form::Text, &V::altContact_},
        {"NameOnCheck", Form::Text, &V::nameOnCheck_},
        {"Notes", Form::Text, &V::notes_},
        {"AccountNumber", Form::Text, &V::accountNumber_},
        {"VendorTypeRef", Form::RefOwn, &V::vendorType_},
        {"TermsRef", Form::RefOwn, &V::terms_},
        {"CreditLimit", Form::Amount, &V::creditLimit_},
        {"VendorTaxIdent", Form::Text, &V::taxId_},
        {"IsVendorEligibleFor1099", Form::Bool10, &V::eligibleFor1099_},
        {"Balance", Form::Amount, &V::balance_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](V& v, xmlBldr& b) { v.WriteUserData(b); }},
    });
}

// There is no early return, so one pass can report several problems. Limits are inclusive: a
// company name of 41 characters passes and one of 42 does not.
void Vendor::Checks() {
    // Phone, alternate phone and fax share one code, as do the two contacts, so the source text is
    // what tells them apart. The codes exceed the 32-bit signed range, hence the wider type.
    constexpr std::int64_t kPhone = 0x800405E0, kContact = 0x800406A5;
    CheckRequiredName(41, 0x800403F5, "Name cannot exceed 41 characters");
    CheckLength(companyName_, 41, 0x800406A4, "Company Name", "Vendor/Company name cannot exceed 41 characters");
    CheckNameParts(salutation_, firstName_, middleName_, lastName_);
    // The address checks its own lines but reports into this vendor's errors, under the given
    // prefix.
    address_->ValidateInto("Address", *Errors());
    CheckLength(phone_, 21, kPhone, "Phone", "Phone numbers cannot exceed 21 characters");
    CheckLength(altPhone_, 21, kPhone, "Alt Phone", "Phone numbers cannot exceed 21 characters");
    CheckLength(fax_, 21, kPhone, "Fax", "Phone numbers cannot exceed 21 characters");
    CheckLength(email_, 99, 0x800405E1, "Email", "Email cannot exceed 99 characters");
    CheckLength(contact_, 41, kContact, "Contact", "Contact names cannot exceed 41 characters");
    CheckLength(altContact_, 41, kContact, "Alt Contact", "Contact names cannot exceed 41 characters");
    CheckLength(nameOnCheck_, 41, 0x800406A6, "Name On Check", "Names on Checks cannot exceed 41 characters");
    CheckLength(accountNumber_, 99, 0x800405E3, "Account Number", "Account number cannot exceed 99 characters");
    // Vendor types form a hierarchy and a full name includes the parents, so this limit is far
    // above the one for terms.
    CheckLength(vendorType_.FullName(), 159, 0x800406A8, "Vendor Type: Full Name",
                "VendorType FullName cannot exceed 159 characters");
    CheckLength(terms_.FullName(), 31, 0x800406A9, "TermsRef: Full Name", "TermsRef FullName cannot exceed 31 characters");
    CheckLength(taxId_, 15, 0x800406AA, "Tax ID", "Vendor TaxID cannot exceed 15 characters");
    CheckLength(notes_, 4095, 0x800406A7, "Notes", "Notes cannot exceed 4095 characters");
    // Both are needed: a vendor with a tax id but an empty address still gets the error. A vendor
    // that is not eligible may lack either.
    if (eligibleFor1099_ && (taxId_.empty() || address_->IsEmpty()))
        AddError(0x800406AB, "Eligible For 1099", "If EligibleFor1099 is True, Vendor Address and TaxID is required");
}
