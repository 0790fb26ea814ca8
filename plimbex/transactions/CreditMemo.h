// Money owed back to a customer: the customer and receivable account, terms, dates, addresses,
// item lines, the sales tax, the transactions it is linked to and the credit that remains. Saved
// credit memos take changes from qbXML 2.1 on.
#pragma once

#include "plimbex/transactions/SalesTxnEntity.h"

struct CreditMemoFields;

class PLIMBEX_API CreditMemo : public SalesTxnEntity {
public:
    CreditMemo();

    // The key the collection gave, or the TxnID while there is none.
    const std::string& CollectionKey() const override;
    // Taken in any state, without a look-up and without marking the credit memo.
    void Template(const std::string& value) { template_.SetFullName(value); }
    std::string Template() const { return template_.FullName(); }
    // Checked; nothing is computed from the terms.
    std::string Terms() const { return terms_.FullName(); }
    void Terms(const std::string& value) { SetTerms(value); }
    std::string ARAccount() const { return arAccount_.FullName(); }
    void ARAccount(const std::string& value) { SetReceivableAccount(value); }
    const std::string& PONumber() const { return poNumber_; }
    void PONumber(const std::string& value) { SetPONumber(value); }
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }
    // Of the last reply.
    qv::Currency Total() const { return total_; }
    qv::Currency CreditRemaining() const { return creditRemaining_; }

    // Internal (the collection): the provisional TxnID, which also keys a credit memo without a key.
    void SetTxnId(const std::string& text);

protected:
    void FieldChecks() override { AccountAndCustomerChecks(); }
    void TakeCustomerTerms(const std::string& terms) override { Terms(terms); }

private:
    friend struct ::CreditMemoFields;

    qv::Currency total_, creditRemaining_;
};
