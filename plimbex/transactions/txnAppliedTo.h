// The transactions one payment pays: each applied-to line names a transaction by its TxnID and
// carries the part of the payment applied to it, an early-payment discount with its account, and
// the credits applied together with it. Neither a line nor the collection is changed once saved.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/pxListObjectRef.h"
#include "plimbex/transactions/TxnLines.h"
#include "plimbex/transactions/txnDetailLine.h"

#include <cstdint>
#include <memory>
#include <string>

class PLIMBEX_API txnAppliedTo : public TxnLine {
public:
    txnAppliedTo();

    // These lets only store.
    const std::string& TxnId() const { return txnId_; }
    void TxnId(const std::string& value) { txnId_ = value; }
    pwEnumListObjectType TxnType() const { return static_cast<pwEnumListObjectType>(txnType_); }
    void TxnType(pwEnumListObjectType value) { txnType_ = value; }
    const qv::DateValue& TxnDate() const { return txnDate_; }
    void TxnDate(const qv::DateValue& value) { txnDate_ = value; }
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value) { refNumber_ = value; }
    qv::Currency BalanceRemaining() const { return balanceRemaining_; }
    void BalanceRemaining(qv::Currency value) { balanceRemaining_ = value; }
    qv::Currency DiscountAmount() const { return discountAmount_; }
    void DiscountAmount(qv::Currency value) { discountAmount_ = value; }
    // An expense, income, other-expense or other-income account (0x800407E3 unknown, 0x800407ED
    // another type); an empty name keeps the account set before.
    std::string DiscountAccount() const { return discountAccount_.FullName(); }
    void DiscountAccount(const std::string& value);
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value);
    // Created when first asked for; never read from a reply.
    std::shared_ptr<txnDetailLines> Credits();
    // Reads a reply's applied-to line; a reply it cannot read raises and leaves the line as it was.
    void FromDom(pugi::xml_node obj);

    // Internal: "AppliedToTxnAdd", or "AppliedToTxnRet" when bRet.
    void WriteXml(xmlBldr& builder, bool bRet);

protected:
    void Checks() override;

private:
    friend struct AppliedToFields;

    std::string txnId_;
    std::int32_t txnType_ = 0;
    qv::DateValue txnDate_;
    std::string refNumber_;
    qv::Currency balanceRemaining_;
    qv::Currency amount_;
    qv::Currency discountAmount_;
    pxListObjectRef discountAccount_{pwListAccounts};
    std::shared_ptr<txnDetailLines> credits_;
};

class PLIMBEX_API txnAppliedTos : public TxnLineCollection<txnAppliedTo> {
public:
    txnAppliedTos();

    // Null (and nothing added) when the new line does not validate.
    std::shared_ptr<txnAppliedTo> Add(const std::string& TxnId = {}, qv::Currency PaymentAmount = {},
                                      qv::Currency DiscountAmount = {}, const std::string& DiscountAccount = {});
    qv::Currency TotalDiscounts() const;
    qv::Currency TotalCredits() const;
    qv::Currency Total() const;

    // Internal: reads one reply line and ends Clean; writes every line with the same flag.
    void AddFromDom(pugi::xml_node node);
    void WriteXml(xmlBldr& builder, bool bRet);
};
