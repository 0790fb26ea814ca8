// What the payment classes add to the transaction base: the TxnID as collection key and name look-ups
// before the gate.
#include "plimbex/payments/PaymentTxnEntity.h"

#include "plimbex/core/Account.h"
#include "plimbex/core/modQBObjLib.h"

// Loading goes through the base class first and then makes the TxnID the collection key. The
// reference setters check a name against the company's lists before they touch the object, so a
// refused name leaves both the reference and the dirty mark as they were.
std::int32_t PaymentTxnEntity::LoadFromDom(pugi::xml_node node) {
    const std::int32_t result = TxnEntity::LoadFromDom(node);
    // Looks for a TxnID among the node's direct children, so a reply without one leaves the
    // current key alone instead of overwriting it.
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && modQBObjLib::detail::BaseName(child) == "TxnID") {
            CollectionKey(TxnId());
            break;
        }
    return result;
}

void PaymentTxnEntity::SetLookedUpRef(pxListObjectRef& ref, const std::string& value, std::uint32_t number,
                                      const char* description,
                                      bool (*accepts)(const std::shared_ptr<pxListObject>&)) {
    if (value.empty()) return;
    pxListObjectRef found(ref.List(), value);
    if (!accepts(found.Object())) RaiseError(number, description);
    MarkDirty(true);
    ref.SetFullName(value);
}

// The cast yields null both for a missing object and for one that is not an account, so one test
// covers both cases.
void PaymentTxnEntity::SetAccount(pxListObjectRef& ref, const std::string& value) {
    SetLookedUpRef(ref, value, 0x800407E3, "Invalid account specified",
                   [](const std::shared_ptr<pxListObject>& found) { return std::dynamic_pointer_cast<::Account>(found) != nullptr; });
}

void PaymentTxnEntity::ReplaceRef(pxListObjectRef& ref, const std::string& value, std::uint32_t number,
                                  const char* description) {
    // Assigning a new reference drops the old ListID, which would otherwise stay beside the new
    // name and still point to the former object.
    if (SetCheckedRef(ref, value, number, description)) ref = pxListObjectRef(ref.List(), value);
}
