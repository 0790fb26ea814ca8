// A quotation to a customer: bill-to address, terms and due date, item lines, the header's
// sales-tax item and code, and links to other transactions. Saved estimates take changes from
// qbXML 3.0 on.
#pragma once

#include "plimbex/transactions/SalesTxnEntity.h"

struct EstimateFields;

class PLIMBEX_API Estimate : public SalesTxnEntity {
public:
    Estimate();

    // Taken in any state, without a look-up and without marking the estimate.
    void Template(const std::string& value) { template_.SetFullName(value); }
    std::string Template() const { return template_.FullName(); }
    // Checked; accepted terms set the due date from the transaction date.
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value);
    const std::string& PONumber() const { return poNumber_; }
    void PONumber(const std::string& value) { SetPONumber(value); }
    bool IsActive() const { return isActive_; }
    void IsActive(bool value);
    // Subtotal plus sales tax, or as the last reply gave it.
    qv::Currency Total() const { return total_; }
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }
    // A Clean estimate reports Dirty while its address or item lines do.
    pwEnumObjectState ObjectState() const override { return GatheredState(); }

protected:
    void FieldChecks() override;
    void AfterSalesTax() override { total_ = subtotal_ + salesTaxTotal_; }
    void TakeCustomerTerms(const std::string& terms) override { Terms(terms); }

private:
    friend struct ::EstimateFields;

    bool isActive_ = false;
    qv::Currency total_;
};
