// A bill payment as the core reads it: its TxnID and the bank account it was paid from
// (empty for a payment made by credit card). The full transaction comes with its subsystem.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxBase.h"
#include "plimbex/core/pxListObjectRef.h"

#include <string>

class PLIMBEX_API BillPayment : public pxBase {
public:
    BillPayment();

    std::int32_t XMLInsert(xmlBldr& cxmlbldr) override;
    std::int32_t XMLQueryRs(xmlBldr& cxmlbldr) override;
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    pwEnumListObjectType ObjectType() const override { return pwObjectTypeBillPayment; }
    std::int32_t FromDom(pugi::xml_node obj) override;

    const std::string& TxnID() const { return txnId_; }
    // The full name of the bank account reference.
    const std::string& BankAccount() const { return bankAccount_.FullName(); }
    const std::string& Payee() const { return payee_.FullName(); }
    // Resolves the name among the company's entities (querying when needed); a name nobody
    // knows raises 0x800407DA "Entity does not exist" and keeps the payee.
    void Payee(const std::string& fullName);
    // The key the bill payments file the payment under: its TxnID (none while unsaved).
    const std::string& CollectionKey() const { return txnId_; }

private:
    std::string txnId_;
    pxListObjectRef bankAccount_;
    pxListObjectRef payee_{pwListEntity};
};
