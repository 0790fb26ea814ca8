// A vendor bill: vendor, payable account, terms with the due date and discount they give, item
// and expense lines, and links to other transactions. Saved bills take changes from qbXML 2.1 on.
#pragma once

#include "plimbex/transactions/VendorTxnEntity.h"

struct BillFields;
class pxTerm;

class PLIMBEX_API Bill : public VendorTxnEntity {
public:
    Bill();

    float ExchangeRate() const { return exchangeRate_; }
    // qbXML 2.0 (0x800403ED).
    bool IsPaid() const;
    // The resolved vendor; null when there is none.
    std::shared_ptr<::Vendor> VendorObject();
    const qv::DateValue& DueDate() const { return dueDate_; }
    void DueDate(const qv::DateValue& value);
    qv::Currency AmountDue() const { return amount_; }
    // Checked; accepted terms set the due date.
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value);
    // The terms' discount date, or the empty date without terms.
    qv::DateValue DiscountDate();
    // The terms' discount on AmountDue, to the cent; 0 without terms.
    qv::Currency DiscountAmount();
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }

protected:
    void TakeVendorTerms(const std::string& terms) override { Terms(terms); }
    // The due date follows a new transaction date (from the terms, else ten days on).
    void AfterTxnDate() override { RecalcDueDate(); }

private:
    friend struct ::BillFields;
    void RecalcDueDate();
    const pxTerm* ResolvedTerms();

    pxListObjectRef terms_{pwListTerms};
    qv::DateValue dueDate_;
    bool isPaid_ = false;
    float exchangeRate_ = 0.0f;
};
