// What bills and vendor credits share: vendor, payable account, expense lines beside item lines, and the
// amount of both.
#include "plimbex/transactions/VendorTxnEntity.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/txnLinkedTransactions.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/transactions/txnItemLine.h"

VendorTxnEntity::VendorTxnEntity(const plimbex::TxnShape& shape, const plimbex::VendorShape& vendor)
    : TxnEntity(shape), vendorShape_(vendor) {}

std::shared_ptr<txnExpenseLines> VendorTxnEntity::ExpenseLinesHeld() {
    if (!expenseLines_) {
        expenseLines_ = std::make_shared<txnExpenseLines>();
        expenseLines_->SetEventSink(Sink());
        expenseLines_->SetParentObjectType(ObjectType());
    }
    return expenseLines_;
}

std::shared_ptr<txnExpenseLines> VendorTxnEntity::ExpenseLines() {
    ReloadIfNeeded();
    return ExpenseLinesHeld();
}

void VendorTxnEntity::AmountIncludesVAT(bool value) {
    MarkDirty(false);
    amountIncludesVAT_ = value;
}

qv::Currency VendorTxnEntity::Tax1TotalTotal() const {
    modQBObjLib::CheckEditionProperty(true);
    return tax1Total_;
}

void VendorTxnEntity::Tax1TotalTotal(qv::Currency value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(false);
    tax1Total_ = value;
    tax1Set_ = true;
}

qv::Currency VendorTxnEntity::Tax2TotalTotal() const {
    modQBObjLib::CheckEditionProperty(true);
    return tax2Total_;
}

void VendorTxnEntity::Tax2TotalTotal(qv::Currency value) {
    modQBObjLib::CheckEditionProperty(true);
    MarkDirty(false);
    tax2Total_ = value;
    tax2Set_ = true;
}

std::string VendorTxnEntity::APAccount() const {
    modQBObjLib::RequireVersion(2);
    return apAccount_.FullName();
}

void VendorTxnEntity::APAccount(const std::string& value) {
    modQBObjLib::RequireVersion(2);
    pxListObjectRef found(pwListAccounts, value);
    auto account = std::dynamic_pointer_cast<::Account>(value.empty() ? nullptr : found.Object());
    if (!account) RaiseError(0x800403F6, "Invalid account specified");
    if (account->AccountType() != qbAccountsPayable) RaiseError(0x800407F1, "Account type must be Accounts Payable");
    MarkDirty(true);
    apAccount_ = std::move(found);
}

void VendorTxnEntity::Vendor(const std::string& value) {
    pxListObjectRef found(pwListVendors, value);
    auto vendor = std::dynamic_pointer_cast<::Vendor>(value.empty() ? nullptr : found.Object());
    if (!vendor) RaiseError(0x800407D3, "Vendor does not exist");
    MarkDirty(true);
    vendor_ = std::move(found);
    if (vendorShape_.vendorTerms) TakeVendorTerms(vendor->Terms());
}

void VendorTxnEntity::RefNumber(const std::string& value) {
    MarkDirty(true);
    refNumber_ = value;
    refNumberSet_ = true;
}

void VendorTxnEntity::Memo(const std::string& value) {
    MarkDirty(true);
    memo_ = value;
}

void VendorTxnEntity::BeginLoad() { ExpenseLinesHeld()->ClearForReading(); }

bool VendorTxnEntity::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name != "ExpenseLineRet") return TxnEntity::ReadElement(name, element);
    ExpenseLinesHeld()->AddFromDom(element);
    LinesRead();
    return true;
}

bool VendorTxnEntity::IsItemLineElement(std::string_view name, bool& group) const {
    group = name == "ItemGroupLineRet";
    return group || name == "ItemLineRet";
}

void VendorTxnEntity::FieldChecks() {
    if (vendor_.FullName().empty()) Errors()->Add(0x800407E8, "Vendor", "Vendor is required for this type of transaction");
}

void VendorTxnEntity::LineChecks() {
    const bool linkedCount = vendorShape_.linkedTxnsCount;
    auto items = ItemLinesOf();
    TrimLines(*items, [linkedCount](txnItemLine& line) {
        return !line.Item().empty() || (linkedCount && !line.LinkedTxnId().empty());
    });
    auto expenses = ExpenseLines();
    const std::int32_t examined = TrimLines(*expenses, [](txnExpenseLine& line) { return !line.Account().empty(); });
    const bool linked = linkedCount && LinkedTxnsOf()->Count() > 0;
    if (items->Count() == 0 && expenses->Count() == 0 && !linked)
        Errors()->Add(0x800407E6, std::to_string(examined), "Transactions must have at least one line item");
}

void VendorTxnEntity::OnLineEvent(pwEnumEventTypes id, std::string&) {
    if (id == pwEventAmountChange) amount_ = ItemLinesOf()->Total() + ExpenseLinesHeld()->Total();
}

bool VendorTxnEntity::LinesDirty() {
    const bool items = TxnEntity::LinesDirty();
    const bool expenses = ExpenseLines()->ObjectState() == pwObjectStateDirty;
    return items || expenses;
}
