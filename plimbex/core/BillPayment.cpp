// The bill payment record of the core.
#include "plimbex/core/BillPayment.h"

#include "plimbex/core/modQBObjLib.h"

#include <string_view>

BillPayment::BillPayment() : bankAccount_(pwListAccounts) {}

std::int32_t BillPayment::XMLInsert(xmlBldr&) { modQBObjLib::RaiseObjectError("BillPayment", "Insert not supported"); }
std::int32_t BillPayment::XMLQueryRs(xmlBldr&) { modQBObjLib::RaiseObjectError("BillPayment", "Insert not supported"); }
std::int32_t BillPayment::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("BillPayment", "Modify not supported"); }

std::int32_t BillPayment::FromDom(pugi::xml_node obj) {
    for (pugi::xml_node child : obj.children()) {
        std::string_view name = child.name();
        if (name == "TxnID")
            txnId_ = child.child_value();
        else if (name == "BankAccountRef")
            bankAccount_.LoadFromDom(child);
    }
    return 0;
}

void BillPayment::Payee(const std::string& fullName) {
    pxListObjectRef entity(pwListEntity, fullName);
    if (!entity.Object()) {
        if (!fullName.empty()) throw plimbex::ComError(0x800407DA, "Plimbex:BillPayment", "Entity does not exist");
        return;
    }
    payee_ = entity;
}
