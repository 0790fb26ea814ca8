// A customer's order of items: bill-to and ship-to addresses, terms and the due date they give,
// ship date, the header's sales-tax item and code with the totals that follow from the lines, and
// links to other transactions. Saved orders take most changes from qbXML 3.0 on.
#pragma once

#include "plimbex/transactions/SalesTxnEntity.h"

struct SalesOrderFields;

class PLIMBEX_API SalesOrder : public SalesTxnEntity {
public:
    SalesOrder();

    // Checked; accepted terms set the due date from the current transaction date.
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value);
    const std::string& PONumber() const { return poNumber_; }
    void PONumber(const std::string& value) { SetPONumber(value); }
    // Sent once assigned; changes a saved order in any version.
    const std::string& RefNumber() const { return refNumber_; }
    void RefNumber(const std::string& value);
    bool IsFullyInvoiced() const { return isFullyInvoiced_; }
    void IsFullyInvoiced(bool value);
    bool IsManuallyClosed() const { return isManuallyClosed_; }
    void IsManuallyClosed(bool value);
    bool IsFinanceCharge() const { return false; }
    // Subtotal plus sales tax, or as the last reply gave it.
    qv::Currency TotalAmount() const { return total_; }
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }
    // A Clean order reports Dirty while its addresses or item lines do.
    pwEnumObjectState ObjectState() const override { return GatheredState(); }

protected:
    void FieldChecks() override;
    void AfterTotals() override { total_ = subtotal_ + salesTaxTotal_; }
    // A new tax item recomputes everything, so the total never keeps the former tax.
    void AfterTaxItem() override { RecalcTotals(); }
    void TakeCustomerTerms(const std::string& terms) override { Terms(terms); }

private:
    friend struct ::SalesOrderFields;

    bool isFullyInvoiced_ = false, isManuallyClosed_ = false;
    qv::Currency total_;
};
