// One sale on account: the customer and the receivable account it is booked to, terms with the
// due date and early-payment discount they give, addresses, shipping details, item lines, the
// sales tax and the totals that follow. Saved invoices take changes from qbXML 2.1 on.
#pragma once

#include "plimbex/transactions/SalesTxnEntity.h"

#include <functional>

class pxItem;
class pxTerm;
struct InvoiceFields;

class PLIMBEX_API Invoice : public SalesTxnEntity {
public:
    Invoice();

    // The event of an inventory item short of the line's quantity.
    using NoQuantityHandler = std::function<void(std::shared_ptr<pxItem>& Item)>;
    void OnNoQuantity(NoQuantityHandler handler) { noQuantity_ = std::move(handler); }

    // A Clean invoice reports Dirty while an address or its item lines do.
    pwEnumObjectState ObjectState() const override { return GatheredState(); }
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }
    // Checked; accepted terms set the due date and the discount, counted from TxnDate, and a
    // later TxnDate counts them again.
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value);
    // qbXML 2.0 (0x800403ED).
    bool IsPaid() const;
    bool IsFinanceCharge() const { return isFinanceCharge_; }
    // Only an accounts-receivable account; a name (also empty) that does not resolve raises.
    std::string ARAccount() const { return arAccount_.FullName(); }
    void ARAccount(const std::string& value) { SetReceivableAccount(value); }
    const std::string& PONumber() const { return poNumber_; }
    void PONumber(const std::string& value) { SetPONumber(value); }
    qv::Currency AppliedAmount() const { return appliedAmount_; }
    qv::Currency BalanceRemaining() const { return balanceRemaining_; }
    qv::Currency SuggestedDiscountAmount() const { return suggestedDiscountAmount_; }
    const qv::DateValue& SuggestedDiscountDate() const { return suggestedDiscountDate_; }
    // One offline reply file: the invoice's terms (request 1, left out when they do not
    // resolve), the company as a vendor (2) and the invoice (3); the file is replaced whole.
    std::int32_t SaveAsTessaly(const std::string& FilePath);

protected:
    void FieldChecks() override;
    void AlwaysChecks() override;
    void OnLineEvent(pwEnumEventTypes id, std::string& param) override;
    void AfterTotals() override;
    void AfterTxnDate() override;
    void TakeCustomerTerms(const std::string& terms) override { Terms(terms); }

private:
    friend struct ::InvoiceFields;
    void ApplyTerms(const pxTerm& terms);

    bool isFinanceCharge_ = false, isPaid_ = false;
    qv::DateValue suggestedDiscountDate_ = ModConvertDtypes::NullDate();
    qv::Currency appliedAmount_, balanceRemaining_, suggestedDiscountAmount_;
    NoQuantityHandler noQuantity_;
};
