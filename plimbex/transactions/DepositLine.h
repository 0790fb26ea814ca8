// The lines of a deposit: each deposits a payment waiting for deposit (by its TxnID and line id)
// or an amount from an account, with an entity, memo, check number, payment method and class.
// Lines and collection accept changes only while New.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/transactions/TxnLines.h"

#include <cstdint>
#include <memory>
#include <string>

class PLIMBEX_API DepositLine : public TxnLine {
public:
    DepositLine();

    // These three only store.
    qbEnumTxnType TxnType() const { return static_cast<qbEnumTxnType>(txnType_); }
    void TxnType(qbEnumTxnType value) { txnType_ = value; }
    const std::string& TxnId() const { return txnId_; }
    void TxnId(const std::string& value) { txnId_ = value; }
    using TxnLine::TxnLineId;
    void TxnLineId(const std::string& value) { txnLineId_ = value; }
    // Each checked against the company's list (a non-empty name must resolve).
    std::string Entity() const { return entity_.FullName(); }
    void Entity(const std::string& value);
    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    const std::string& CheckNumber() const { return checkNumber_; }
    void CheckNumber(const std::string& value);
    std::string PaymentMethod() const { return paymentMethod_.FullName(); }
    void PaymentMethod(const std::string& value);
    std::string Class() const { return class_.FullName(); }
    void Class(const std::string& value);
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value);
    // Without the mark-dirty step or an event; 0x80040404 for a text that is no number.
    std::string AmountAsString() const;
    void AmountAsString(const std::string& value);
    // Reads a "DepositLineRet"; a reply it cannot read raises and leaves the line as it was.
    void FromDom(pugi::xml_node obj);

    // Internal: one "DepositLineAdd", whatever the flags.
    void WriteXml(xmlBldr& builder, bool bRet, bool bMod = false);

protected:
    void Checks() override;

private:
    friend struct DepositLineFields;
    // Resolves a non-empty name in its list (the number and text when none), then marks and stores.
    void SetChecked(pxListObjectRef& field, pwEnumListType list, const std::string& value, std::uint32_t number,
                    const char* text);

    std::int32_t txnType_ = 0;
    std::string txnId_;
    pxListObjectRef entity_{pwListEntity};
    pxListObjectRef account_{pwListAccounts};
    pxListObjectRef class_{pwListClasses};
    pxListObjectRef paymentMethod_{pwListPaymentMethods};
    std::string memo_;
    std::string checkNumber_;
    qv::Currency amount_;
    std::string amountAsString_;
};

class PLIMBEX_API DepositLines : public TxnLineCollection<DepositLine> {
public:
    DepositLines();

    // The lets run in the order TxnId, TxnLineId, Account, Amount, CheckNumber, Class, Entity,
    // Memo, PaymentMethod; a refused one adds nothing.
    std::shared_ptr<DepositLine> Add(const std::string& TxnId = {}, const std::string& TxnLineId = {},
                                     const std::string& Account = {}, qv::Currency Amount = {},
                                     const std::string& CheckNumber = {}, const std::string& Class = {},
                                     const std::string& Entity = {}, const std::string& Memo = {},
                                     const std::string& PaymentMethod = {}, std::int16_t Before = 0);
    qv::Currency Total() const;

    // Internal: one reply line (no sink); the collection is Clean afterwards. Every line is written
    // in the add form, whatever the flag.
    void AddFromDom(pugi::xml_node node);
    void WriteXml(xmlBldr& builder, bool bRet) { TxnLineCollection::WriteXml(builder, bRet, false); }
};
