// A purchase paid with one of the company's credit cards (a charge) and the opposite movement on
// the same kind of account (a credit): one design, told apart by its row. Item and expense lines
// make the amount; a saved one is never modified.
#pragma once

#include "plimbex/core/Address.h"
#include "plimbex/transactions/VendorTxnEntity.h"

struct CreditCardTxnFields;

namespace plimbex {

struct CardRow {
    bool vatInAdd;    // "AmountIncludesVAT" ends the add request (charge) ...
    bool vatInImage;  // ... or the Ret image (credit), in UK and Australian editions
};

}  // namespace plimbex

class PLIMBEX_API CreditCardTxn : public VendorTxnEntity {
public:
    float ExchangeRate() const { return exchangeRate_; }
    // Free references, fixed after creation.
    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value) { SetFreeRef(account_, value); }
    std::string PayeeEntity() const { return payee_.FullName(); }
    void PayeeEntity(const std::string& value) { SetFreeRef(payee_, value); }
    // As the reply gave it; never sent.
    std::shared_ptr<::Address> Address() { return address_; }
    // The lines' total, the reply's amount or the value assigned, until the next line change.
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value);
    // Refused: card transactions are not modified through the library.
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;

protected:
    CreditCardTxn(const plimbex::TxnShape& shape, const plimbex::CardRow& row);

    void WriteRetTail(xmlBldr& builder) override;
    // No vendor rule; the account is checked in every state, before the lines.
    void FieldChecks() override { AccountCheck(); }
    void AlwaysChecks() override {
        if (TxnEntity::ObjectState() == pwObjectStateClean) AccountCheck();
    }

private:
    friend struct ::CreditCardTxnFields;
    void AccountCheck();

    const plimbex::CardRow& row_;
    pxListObjectRef account_{pwListAccounts}, payee_{pwListEntity};
    std::shared_ptr<::Address> address_;
    float exchangeRate_ = 0.0f;
};

class PLIMBEX_API CreditCardCharge : public CreditCardTxn {
public:
    CreditCardCharge();
};

class PLIMBEX_API CreditCardCredit : public CreditCardTxn {
public:
    CreditCardCredit();
};
