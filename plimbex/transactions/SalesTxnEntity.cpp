// The header the four sales kinds share: customer defaults, addresses, sales tax and the totals the lines
// give.
#include "plimbex/transactions/SalesTxnEntity.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/pxTerm.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/core/pxItemTax.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/SalesTaxCode.h"
#include "plimbex/lists/TaxCode.h"
#include "plimbex/transactions/txnItemLine.h"

namespace {

// A tax can stand in a line as a single item or as a group, and both count when looking for a tax
// that is charged twice.
bool isTaxKind(std::int32_t type) { return type == qbItemSalesTax || type == qbItemSalesTaxGroup; }

}  // namespace

SalesTxnEntity::SalesTxnEntity(const plimbex::TxnShape& shape, const plimbex::SalesShape& sales)
    : TxnEntity(shape), sales_(sales) {}

// Created on first access, so callers never get null. GatheredState reads billTo_ directly
// instead, so asking for the state creates no address.
std::shared_ptr<Address> SalesTxnEntity::BillTo() {
    if (!billTo_) billTo_ = std::make_shared<Address>();
    return billTo_;
}

std::shared_ptr<Address> SalesTxnEntity::ShipTo() {
    if (!shipTo_) shipTo_ = std::make_shared<Address>();
    return shipTo_;
}

// The name is looked up before anything changes, so an unknown customer raises with the
// transaction untouched. An empty name that finds nothing returns quietly and does not clear the
// present customer.
void SalesTxnEntity::Customer(const std::string& value) {
    pxListObjectRef found(pwListCustomers, value);
    auto object = namedObject(found);
    if (!object) {
        if (!value.empty()) RaiseError(0x800407E2, "Invalid customer specified");
        return;
    }
    MarkDirty(true);
    customer_ = std::move(found);
    auto customer = std::dynamic_pointer_cast<::Customer>(object);
    if (!customer) return;
    // The customer's defaults go through the ordinary setters, which look each name up and refresh
    // what depends on it.
    if (sales_.customerTerms) TakeCustomerTerms(customer->Terms());
    // The edition is tested here because CDNCustomerTaxCode has an edition check of its own. Kinds
    // without the switch take the sales tax code and item in every edition.
    if (sales_.customerCodesByEdition && plimbex::session().isNonUS) {
        CDNCustomerTaxCode(customer->CDNTaxCode());
    } else {
        SalesTaxCode(customer->SalesTaxCode());
        SalesTaxItem(customer->SalesTaxItem());
    }
    customer->BillTo()->CopyAddress(*BillTo());
    if (sales_.customerShipTo) customer->ShipTo()->CopyAddress(*ShipTo());
}

// All checks come before the two assignments at the end, so a refused item leaves the former item
// and rate in place. An empty name that finds nothing is accepted: it clears the item and sets the
// rate to 0.
void SalesTxnEntity::SalesTaxItem(const std::string& value) {
    Guarded(true, [&] {
        pxListObjectRef found(pwListItems, value);
        auto object = namedObject(found);
        auto* tax = dynamic_cast<pxItemTax*>(object.get());
        if (object && !tax) throw plimbex::ComError(13, "Plimbex", "Type mismatch");
        if (!object && !value.empty()) RaiseError(0x800407DF, "Sales tax code does not exits");
        if (tax) {
            // Keeps a tax from being charged both by a line and by the header. CheckTaxItem covers
            // the opposite case, where the header has the tax first and a line asks for it later.
            auto holds = [&](txnItemLine& line) {
                return isTaxKind(line.ItemType()) && tax->ContainsTax(line.Item());
            };
            for (const auto& line : *ItemLinesOf()) {
                if (!line->ItemObject()) continue;
                bool contained = holds(*line);
                // A group line is not a tax itself but may contain one, so its members are
                // searched as well.
                if (line->ItemType() == qbItemGroup)
                    for (const auto& member : *line->GroupLines()) contained = contained || holds(*member);
                if (contained) RaiseError(0x800407E1, "Tax item is in already included within the transaction lines");
            }
        }
        // Moving found is harmless to tax, which points into the object that the local shared
        // pointer still holds.
        salesTaxItem_ = std::move(found);
        salesTaxPercentage_ = tax ? tax->TaxRate() : qv::Currency();
    });
    // A hook, because kinds differ in what a new tax item must refresh; SalesOrder recomputes all
    // its totals here.
    AfterTaxItem();
}

void SalesTxnEntity::SalesTaxCode(const std::string& value) {
    Guarded(true, [&] {
        pxListObjectRef found(pwListSalesTaxCodes, value);
        auto object = namedObject(found);
        if (!object && !value.empty()) RaiseError(0x800407DF, "Sales tax code does not exits");
        StoreSalesTaxCode(std::move(found), object);
    });
    RecalcTotals();
}

void SalesTxnEntity::StoreSalesTaxCode(pxListObjectRef found, const std::shared_ptr<pxListObject>& code) {
    if (auto taxCode = std::dynamic_pointer_cast<::SalesTaxCode>(code)) taxCodeIsTaxable_ = taxCode->IsTaxable();
    salesTaxCode_ = std::move(found);
    // The lines get their own copy of the reference, so every later change of salesTaxCode_ has to
    // be handed to them again.
    ItemLinesOf()->SetCustomerTaxCode(std::make_shared<pxListObjectRef>(salesTaxCode_));
}

void SalesTxnEntity::CDNCustomerTaxCode(const std::string& value) {
    modQBObjLib::CheckEditionProperty(true);
    Guarded(true, [&] {
        pxListObjectRef found(pwListTaxCodes, value);
        if (!namedObject(found) && !value.empty()) RaiseError(0x800407DF, "Sales tax code does not exits");
        cdnTaxCode_ = std::move(found);
    });
    RecalcTotals();
}

void SalesTxnEntity::TakeTaxPreferences() {
    const auto& company = plimbex::session().company;
    if (!company) return;
    auto preferences = company->Preferences();
    // A preference naming what the company no longer has leaves the field empty: an object made
    // only to receive a reply must not fail for it.
    try {
        // The code and the item have separate try blocks so that a missing code does not prevent
        // the item from being taken. Only ComError is swallowed; other exceptions still reach the
        // caller.
        SalesTaxCode(preferences->DefaultTaxableSalesTaxCode());
    } catch (const plimbex::ComError&) {
    }
    try {
        SalesTaxItem(preferences->DefaultItemSalesTax());
    } catch (const plimbex::ComError&) {
    }
}

// The order matters: the hook at the end may add up both results. With lines of 100.00 and a
// computed tax of 8.00, SalesOrder's AfterTotals gives 108.00; run earlier, it would use the
// former tax.
void SalesTxnEntity::RecalcTotals() {
    subtotal_ = ItemLinesOf()->Total();
    RecalcSalesTax();
    AfterTotals();
}

void SalesTxnEntity::RecalcSalesTax() {
    // taxItemObject_ shares ownership of the item so that the plain pointer taxItem_ stays valid
    // after this call. CheckTaxItem relies on that pointer and so sees the item as of the last
    // recalculation.
    taxItemObject_ = namedObject(salesTaxItem_);
    taxItem_ = dynamic_cast<pxItemTax*>(taxItemObject_.get());
    if (!taxItem_ || !taxCodeIsTaxable_) {
        salesTaxTotal_ = qv::Currency();
    } else {
        // The taxable total is that of the lines' last Total: computed again so that it is current.
        auto lines = ItemLinesOf();
        lines->Total();
        salesTaxTotal_ = taxItem_->CalculateTax(lines->TaxableTotal());
    }
    AfterSalesTax();
}

// Answers in one of two ways when the header's tax already covers the named item: it raises, or it
// empties the name. Without a header tax item the name passes unchanged.
void SalesTxnEntity::CheckTaxItem(std::string& name) {
    if (!taxItem_ || !taxItem_->ContainsTax(name)) return;
    if (sales_.raisesOnHeaderTax) RaiseError(0x800407E0, "Tax item is already included in the transaction header");
    name.clear();
}

void SalesTxnEntity::OnLineEvent(pwEnumEventTypes id, std::string& param) {
    if (id == pwEventAmountChange) {
        RecalcTotals();
    } else if (id == pwEventItemTaxCodeQuery) {
        // A kind that raises works on a copy. The others pass param itself, so that the emptied
        // name reaches the sender of the event.
        std::string name = param;
        CheckTaxItem(sales_.raisesOnHeaderTax ? name : param);
    } else if (id == pwEventWarning && sales_.raisesWarnings && warning_) {
        // The warning arrives as a number in text form, so "3" becomes code 3; text that is not a
        // number makes stoi throw. The handler is tested first because it may not be set.
        auto code = static_cast<pwEnumWarning>(std::stoi(param));
        warning_(code, modQBObjLib::EnumDescription(code, pweWarnings));
    }
}

// Only Clean can turn into Dirty; any other state is returned before the parts are looked at.
// Addresses and lines that were never created are skipped.
pwEnumObjectState SalesTxnEntity::GatheredState() const {
    const pwEnumObjectState state = TxnEntity::ObjectState();
    if (state != pwObjectStateClean) return state;
    const bool dirty = (billTo_ && billTo_->ObjectState() == pwObjectStateDirty) ||
                       (shipTo_ && shipTo_->ObjectState() == pwObjectStateDirty) ||
                       (ItemLinesHeld() && ItemLinesHeld()->ObjectState() == pwObjectStateDirty);
    return dirty ? pwObjectStateDirty : state;
}

// The version is checked before the transaction is marked, so a refused call leaves neither a
// dirty state nor a changed value.
void SalesTxnEntity::IsToBeEmailed(bool value) {
    modQBObjLib::RequireVersion(6);
    MarkDirty(false);
    isToBeEmailed_ = value;
}

void SalesTxnEntity::Other(const std::string& value) {
    modQBObjLib::RequireVersion(6);
    MarkDirty(false);
    other_ = value;
}

void SalesTxnEntity::AmountIncludesVAT(bool value) {
    MarkDirty(false);
    amountIncludesVAT_ = value;
}

qv::Currency SalesTxnEntity::Tax1TotalTotal() const {
    modQBObjLib::CheckEditionProperty(true);
    return tax1Total_;
}

// The flag records the assignment itself, so an assigned 0 differs from a total that was never
// set.
void SalesTxnEntity::Tax1TotalTotal(qv::Currency value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(false);
    tax1Total_ = value;
    tax1Set_ = true;
}

qv::Currency SalesTxnEntity::Tax2TotalTotal() const {
    modQBObjLib::CheckEditionProperty(true);
    return tax2Total_;
}

void SalesTxnEntity::Tax2TotalTotal(qv::Currency value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(false);
    tax2Total_ = value;
    tax2Set_ = true;
}

void SalesTxnEntity::RefNumber(const std::string& value) {
    MarkDirty(true);
    refNumber_ = value;
    refNumberSet_ = true;
}

void SalesTxnEntity::FOB(const std::string& value) {
    MarkDirty(true);
    fob_ = value;
}

void SalesTxnEntity::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

void SalesTxnEntity::IsPending(bool value) {
    MarkDirty(true);
    isPending_ = value;
}

void SalesTxnEntity::IsToBePrinted(bool value) {
    MarkDirty(true);
    isToBePrinted_ = value;
}

void SalesTxnEntity::DueDate(const qv::DateValue& value) {
    MarkDirty(true);
    dueDate_ = value;
}

void SalesTxnEntity::ShipDate(const qv::DateValue& value) {
    MarkDirty(true);
    shipDate_ = value;
}

void SalesTxnEntity::SetPONumber(const std::string& value) {
    MarkDirty(true);
    poNumber_ = value;
}

// A null result means that nothing was changed, which happens for an empty name. An object that is
// not a term fails the cast and is treated like an unknown name.
const pxTerm* SalesTxnEntity::SetTerms(const std::string& value) {
    pxListObjectRef found(pwListTerms, value);
    auto object = namedObject(found);
    auto* terms = dynamic_cast<pxTerm*>(object.get());
    if (!terms) {
        if (!value.empty()) RaiseError(0x800407D4, "Term code does not exist");
        return nullptr;
    }
    MarkDirty(true);
    terms_ = std::move(found);
    return terms;
}

// Unlike the customer and the terms, an empty name is refused here. The account is stored only
// after both its existence and its type have been checked.
void SalesTxnEntity::SetReceivableAccount(const std::string& value) {
    Guarded(true, [&] {
        pxListObjectRef found(pwListAccounts, value);
        auto account = std::dynamic_pointer_cast<::Account>(namedObject(found));
        if (!account) RaiseError(0x800407E3, "Invalid account specified");
        if (account->AccountType() != qbAccountsReceivable) RaiseError(0x800407E4, "Account type must be Accounts Receivable");
        arAccount_ = std::move(found);
    });
}

// Problems are collected in Errors() and not raised, so one pass can report the account and the
// customer together. The account may be empty, the customer may not.
void SalesTxnEntity::AccountAndCustomerChecks() {
    if (!arAccount_.FullName().empty()) {
        auto account = std::dynamic_pointer_cast<::Account>(arAccount_.Object());
        if (!account) Errors()->Add(0x800403F6, "ARAccount", "Invalid account specified");
        else if (account->AccountType() != qbAccountsReceivable)
            Errors()->Add(0x800407E4, "ARAccount", "Account type must be Accounts Receivable");
    }
    CustomerCheck();
}

void SalesTxnEntity::CustomerCheck() {
    if (customer_.FullName().empty()) Errors()->Add(0x800407E2, "Customer", "Invalid customer specified");
}

// txnDate_ must be set beforehand, since both dates start from it, even without a company. The
// dates, FOB, ship method and print flag are written directly and so bypass the marking that their
// setters do.
void SalesTxnEntity::TakeOrderPreferences() {
    dueDate_ = txnDate_;
    shipDate_ = txnDate_;
    TakeTaxPreferences();
    if (const auto& company = plimbex::session().company) {
        auto preferences = company->Preferences();
        fob_ = preferences->DefaultFOB();
        shipMethod_.SetFullName(preferences->DefaultShipMethod());
        isToBePrinted_ = preferences->IsMarkedToBePrinted();
    }
}
