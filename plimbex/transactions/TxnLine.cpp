// What every detail row of a transaction shares: state, owner type and event sink from its collection,
// errors.
#include "plimbex/transactions/TxnLine.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"

namespace plimbex {

void RaiseLineEvent(const std::shared_ptr<pxEventSink>& sink, pwEnumEventTypes id, std::string& param) {
    if (sink) sink->Raise(id, param);
}

void MarkLineDirty(pwEnumObjectState& state, bool fixedOnceSaved, const LineShape& shape) {
    if (fixedOnceSaved && shape.versionAllowance) modQBObjLib::MarkDirtyByVersion(state, qbVersion(2, 1), shape.className);
    else modQBObjLib::MarkDirtyNewOnly(state, fixedOnceSaved, shape.className);
}

void RaiseLineError(const char* className, std::uint32_t number, const char* text) {
    throw ComError(number, std::string("Plimbex:") + className, text);
}

pxListObjectRef PostingAccount(const std::string& name, const char* className) {
    pxListObjectRef ref(pwListAccounts, name);
    if (name.empty()) return ref;
    auto account = std::dynamic_pointer_cast<::Account>(ref.Object());
    if (!account) RaiseLineError(className, 0x800403F6, "Invalid account specified");
    if (account->AccountType() == qbNonPosting) RaiseLineError(className, 0x8004070F, "Non-posting accounts cannot be used");
    return ref;
}

qv::Currency TypedAmount(const std::string& text, const char* className) {
    try {
        return qv::parseCurrency(text);
    } catch (const qv::InvalidMoney&) {
        RaiseLineError(className, 0x80040404, "This field cantains an invalid character.");
    }
}

bool IsPurchaseOwner(std::int32_t ownerType, const char* className) {
    if (IsOneOf(ownerType, {pwObjectTypeBill, pwObjectTypeCheck, pwObjectTypePurchaseOrder, pwObjectTypeVendorCredit,
                            pwObjectTypeCreditCardCharge, pwObjectTypeCreditCardCredit, pwObjectTypeItemReceipt}))
        return true;
    if (IsOneOf(ownerType, {pwObjectTypeInvoice, pwObjectTypeSalesReceipt, pwObjectTypeCreditMemo, pwObjectTypeEstimate,
                            pwObjectTypeSalesOrder}))
        return false;
    modQBObjLib::RaiseObjectError(className, "Unknown Transaction Type");
}

}  // namespace plimbex

std::shared_ptr<pxErrors> TxnLine::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

bool TxnLine::ValidateLine() {
    // Errors are made by the first check that fails: most lines never have one.
    if (errors_) errors_->Clear();
    Checks();
    return !errors_ || errors_->Count() == 0;
}
