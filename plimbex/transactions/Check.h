// A check written against a bank account: payee, payee address, item and expense lines whose sum
// is its amount, and that amount in words. A saved check is never modified: its restricted fields
// are fixed after creation and its modify request is refused.
#pragma once

#include "plimbex/core/Address.h"
#include "plimbex/transactions/VendorTxnEntity.h"

struct CheckFields;

class PLIMBEX_API Check : public VendorTxnEntity {
public:
    Check();

    float ExchangeRate() const { return 0.0f; }
    bool IsToBePrinted() const { return isToBePrinted_; }
    void IsToBePrinted(bool value);
    // Only a bank account; a name (also empty) that does not resolve to one raises.
    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value);
    // Any name, unchecked.
    std::string PayeeEntity() const { return payee_.FullName(); }
    void PayeeEntity(const std::string& value) { SetFreeRef(payee_, value); }
    std::shared_ptr<::Address> Address() { return address_; }
    // The lines' total, the reply's amount or the value assigned, until the next line change.
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value);
    // The amount for the check face (error 5 below 0 and from 2,100,000,000 on).
    std::string AmountAsString() const;
    // Refused: a check is not modified through the library.
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;

protected:
    // No vendor rule: the account and the check number are checked in every state, before the lines.
    void FieldChecks() override { AccountAndNumberChecks(); }
    void AlwaysChecks() override {
        if (TxnEntity::ObjectState() == pwObjectStateClean) AccountAndNumberChecks();
    }

private:
    friend struct ::CheckFields;
    void AccountAndNumberChecks();

    pxListObjectRef account_{pwListAccounts}, payee_{pwListEntity};
    std::shared_ptr<::Address> address_;
    bool isToBePrinted_ = false;
};
