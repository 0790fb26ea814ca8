// A payment received from a customer: who paid, into which receivable account, how much, and the
// open transactions it is applied to with their discounts and credits. A payment is added and
// read but never modified: its fields are fixed once it is saved.
#pragma once

#include "plimbex/payments/PaymentTxnEntity.h"
#include "plimbex/transactions/txnAppliedTo.h"

struct ReceivePaymentFields;

class PLIMBEX_API ReceivePayment : public PaymentTxnEntity {
public:
    ReceivePayment();

    pwEnumTxnState TxnState() const { return txnState_; }
    void SetTxnState(pwEnumTxnState value) { txnState_ = value; }
    // The account lets take any account; an unknown name raises 0x800407E3, an empty one changes nothing.
    std::string ARAccount() const { return arAccount_.FullName(); }
    void ARAccount(const std::string& value) { SetAccount(arAccount_, value); }
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    const std::string& Memo() const { return memo_; }
    void Memo(const std::string& value);
    std::string PaymentMethod() const { return paymentMethod_.FullName(); }
    void PaymentMethod(const std::string& value);
    // Replaces the reference (its ListID goes); an unknown name raises 0x800407E2.
    std::string Customer() const { return customer_.FullName(); }
    void Customer(const std::string& value);
    // Stored in any state, recomputing nothing.
    qv::Currency Total() const { return total_; }
    void Total(qv::Currency value) { total_ = value; }
    std::string DepositToAccount() const { return depositToAccount_.FullName(); }
    void DepositToAccount(const std::string& value) { SetAccount(depositToAccount_, value); }
    qv::Currency UnusedPayment() const { return unusedPayment_; }
    qv::Currency UnusedCredit() const { return unusedCredit_; }
    // Stored in any state; there is no get.
    void IsAutoApply(bool value) { isAutoApply_ = value; }
    std::shared_ptr<txnAppliedTos> AppliedToTxns() const { return appliedToTxns_; }

    // Refused: a payment is not modified through the library.
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void WriteBody(xmlBldr& builder, bool isModify) override;
    void WriteRetFields(xmlBldr& builder) override;
    void FieldChecks() override;
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override;
    void BeginLoad() override { appliedToTxns_->ClearForReading(); }

private:
    friend struct ::ReceivePaymentFields;
    // After a line change: the applied amounts against Total (0x800407EF), then the unused amounts.
    void RecalcTotals();
    // Each credit's credit memo is asked for its total, one query per credit.
    void RecalcUnusedCredit(qv::Currency creditTotal);

    pwEnumTxnState txnState_ = static_cast<pwEnumTxnState>(0);
    pxListObjectRef customer_{pwListCustomers}, paymentMethod_{pwListPaymentMethods};
    pxListObjectRef depositToAccount_{pwListAccounts}, arAccount_{pwListAccounts};
    std::string refNumber_, memo_;
    qv::Currency total_, unusedPayment_, unusedCredit_;
    bool isAutoApply_ = false;
    std::shared_ptr<txnAppliedTos> appliedToTxns_;
};
