// The invoices collection.
#include "plimbex/transactions/Invoices.h"

#include "plimbex/core/Address.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/DataExtension.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/Session.h"
#include "plimbex/transactions/txnItemLine.h"

namespace {

// Builds new invoices from a flat argument list and carries the custom fields of item lines across
// the commit of one member. The row below tells the base collection how to query and create
// invoices, and the constructor hands it over. Add fills an invoice that is still outside the
// collection and appends it as its last step. The two commit hooks work as a pair around the base
// class's commit: the first fills capturedLineFields_, the second copies from it by line position
// and empties it.
const plimbex::TxnKind kInvoices{.className = "Invoice",
                                 .objectType = pwObjectTypeInvoice,
                                 .queryName = "InvoiceQueryRq",
                                 .make = &plimbex::TxnCollectionOf<Invoice>::Make,
                                 .linkedTxns = plimbex::LinkedTxns::Ungated,
                                 .reloadLinked = plimbex::ReloadLinked::Always,
                                 .loadedKey = plimbex::MemberKey::TxnId,
                                 .cleanLinesModify = true,
                                 .failFieldIsRequestId = true,
                                 .numbering = true};

}  // namespace

Invoices::Invoices() : TxnCollectionOf<Invoice>(kInvoices) {}

std::shared_ptr<Invoice> Invoices::Add(
    const std::string& Customer, const std::string& RefNumber, const qv::DateValue& TxnDate,
    const std::string& ARAccount, const std::string& BillAddressLine1, const std::string& BillAddressLine2,
    const std::string& BillAddressLine3, const std::string& BillAddressCity, const std::string& BillAddressState,
    const std::string& BillAddressPostalCode, const std::string& BillAddressCountry,
    const std::string& ShipAddressLine1, const std::string& ShipAddressLine2, const std::string& ShipAddressLine3,
    const std::string& ShipAddressCity, const std::string& ShipAddressState, const std::string& ShipAddressPostalCode,
    const std::string& ShipAddressCountry, const std::string& Class, const std::string& CustomerMessage,
    const qv::DateValue& DueDate, const std::string& FOB, bool IsPending, bool IsToBePrinted, const std::string& Memo,
    const std::string& PONumber, const std::string& SalesRep, const qv::DateValue& ShipDate,
    const std::string& ShipMethod) {
    Errors()->Clear();
    auto invoice = std::make_shared<Invoice>();
    auto& company = plimbex::session().company;
    if (company) {
        auto preferences = company->Preferences();
        // The preference defaults go in before the arguments are looked at, so that a non-empty
        // FOB or ShipMethod further down replaces them. With no company in the session, neither
        // default is set.
        invoice->FOB(preferences->DefaultFOB());
        invoice->ShipMethod(preferences->DefaultShipMethod());
    }
    CheckMaster();
    // The company's default account stands in for an empty argument. With no company the empty
    // name itself reaches the setter, which raises.
    invoice->ARAccount(ARAccount.empty() && company ? company->DefaultARAccount() : ARAccount);
    // The customer comes before the addresses and the due date because setting it can bring in
    // values of its own, such as terms; the arguments applied afterwards then win.
    if (!Customer.empty()) invoice->Customer(Customer);
    if (!RefNumber.empty()) invoice->RefNumber(RefNumber);
    if (!plimbex::noDate(TxnDate)) invoice->TxnDate(TxnDate);
    plimbex::setAddress(*invoice->BillTo(), BillAddressLine1, BillAddressLine2, BillAddressLine3,
                        BillAddressCity, BillAddressState, BillAddressPostalCode, BillAddressCountry);
    plimbex::setAddress(*invoice->ShipTo(), ShipAddressLine1, ShipAddressLine2, ShipAddressLine3,
                        ShipAddressCity, ShipAddressState, ShipAddressPostalCode, ShipAddressCountry);
    // Class, message, memo, PO number and sales rep are passed on even when empty, unlike FOB and
    // the ship method, which are skipped to keep their defaults.
    invoice->Class(Class);
    invoice->CustomerMessage(CustomerMessage);
    // Must stay below the TxnDate call: a change of TxnDate counts the due date again from the
    // terms and would overwrite a date given here.
    if (!plimbex::noDate(DueDate)) invoice->DueDate(DueDate);
    if (!FOB.empty()) invoice->FOB(FOB);
    invoice->IsPending(IsPending);
    invoice->IsToBePrinted(IsToBePrinted);
    invoice->Memo(Memo);
    invoice->PONumber(PONumber);
    invoice->SalesRep(SalesRep);
    if (!plimbex::noDate(ShipDate)) invoice->ShipDate(ShipDate);
    if (!ShipMethod.empty()) invoice->ShipMethod(ShipMethod);
    AppendAdded(invoice, false);
    return invoice;
}

// Keeps shared pointers to the custom field sets, not copies, so the sets outlive their lines if
// the commit replaces those. The clear first drops anything left by an earlier commit that never
// reached AfterMemberCommit.
void Invoices::BeforeMemberCommit(pxTxnEntity& member) {
    capturedLineFields_.clear();
    auto lines = static_cast<Invoice&>(member).ItemLines();
    capturedLineFields_.reserve(static_cast<std::size_t>(lines->Count()));
    for (std::int32_t i = 1; i <= lines->Count(); ++i) capturedLineFields_.push_back(lines->Item(i)->CustomFields());
}

void Invoices::AfterMemberCommit(pxTxnEntity& member) {
    auto lines = static_cast<Invoice&>(member).ItemLines();
    // A reply with more lines than were sent has nothing to carry over for the extra ones.
    const auto carried = std::min<std::size_t>(capturedLineFields_.size(), static_cast<std::size_t>(lines->Count()));
    // Lines count from 1 and the vector from 0, so i = 0 pairs with Item(1). With three sets
    // captured and two lines now present, carried is 2 and the third set is dropped.
    for (std::size_t i = 0; i < carried; ++i) {
        auto target = lines->Item(static_cast<std::int32_t>(i) + 1)->CustomFields();
        // Compares pointers: the same set means the line kept its custom fields object, and there
        // is nothing to copy.
        if (target == capturedLineFields_[i]) continue;
        // Values are matched by field name and passed as text, so the two sets need not hold their
        // fields in the same order.
        for (const auto& value : *capturedLineFields_[i]) target->Item(value->Name())->ValueAsString(value->ValueAsString());
    }
    capturedLineFields_.clear();
}
