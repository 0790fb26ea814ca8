// One payment of bills to a payee, by check from a bank account or by credit card: PaymentMethod
// says which (1 check; any other value, a new payment's 0 included, card). A bill payment is
// added and read but never modified; after creation only its amount, printing flag, method,
// user data and key can change.
#pragma once

#include "plimbex/payments/PaymentTxnEntity.h"
#include "plimbex/transactions/txnAppliedTo.h"

struct BillPaymentFields;

class PLIMBEX_API BillPayment : public PaymentTxnEntity {
public:
    BillPayment();

    pwEnumTxnState TxnState() const { return txnState_; }
    void SetTxnState(pwEnumTxnState value) { txnState_ = value; }
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    // The account lets take any account; an unknown name raises 0x800407E3, an empty one changes nothing.
    std::string APAccount() const { return apAccount_.FullName(); }
    void APAccount(const std::string& value) { SetAccount(apAccount_, value); }
    // 1 or 2 in any state; any other value raises 0x80040A8C and keeps the method.
    qbEnumBillPaymentMethod PaymentMethod() const { return paymentMethod_; }
    void PaymentMethod(qbEnumBillPaymentMethod value);
    // Any list object of the entities; an unknown name raises 0x800407DA.
    std::string Payee() const { return payee_.FullName(); }
    void Payee(const std::string& value);
    std::string BankAccount() const { return bankAccount_.FullName(); }
    const std::string& BankAccountListID() const { return bankAccount_.ListID(); }
    void BankAccount(const std::string& value) { SetAccount(bankAccount_, value); }
    std::string CreditCardAccount() const { return creditCardAccount_.FullName(); }
    void CreditCardAccount(const std::string& value) { SetAccount(creditCardAccount_, value); }
    // Stored in any state; never written (the lines carry the amounts).
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value) { amount_ = value; }
    bool IsToBePrinted() const { return isToBePrinted_; }
    void IsToBePrinted(bool value) { isToBePrinted_ = value; }
    std::shared_ptr<txnAppliedTos> AppliedToTxns() const { return appliedToTxns_; }
    // Nothing is checked: Errors emptied, true.
    bool Validate() override;

    // Refused: a bill payment is not modified through the library.
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;
    // There is no response form: nothing is written.
    std::int32_t XMLQueryRs(xmlBldr& cxmlbldr) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void WriteBody(xmlBldr& builder, bool isModify) override;
    void WriteRetFields(xmlBldr&) override {}
    void BeginLoad() override { appliedToTxns_->ClearForReading(); }

private:
    friend struct ::BillPaymentFields;

    pwEnumTxnState txnState_ = static_cast<pwEnumTxnState>(0);
    pxListObjectRef payee_{pwListEntity}, apAccount_{pwListAccounts}, bankAccount_{pwListAccounts},
        creditCardAccount_{pwListAccounts};
    std::string refNumber_, memo_;
    qv::Currency amount_;
    bool isToBePrinted_ = false;
    qbEnumBillPaymentMethod paymentMethod_ = static_cast<qbEnumBillPaymentMethod>(0);
    std::shared_ptr<txnAppliedTos> appliedToTxns_;
};
