// A credit received from a vendor: vendor, payable account, item and expense lines. A saved
// credit is never modified: its restricted fields are fixed after creation and its modify
// request is refused.
#pragma once

#include "plimbex/transactions/VendorTxnEntity.h"

struct VendorCreditFields;

class PLIMBEX_API VendorCredit : public VendorTxnEntity {
public:
    VendorCredit();

    float ExchangeRate() const { return 0.0f; }
    // The lines' total, or the reply's credit amount.
    qv::Currency Amount() const { return amount_; }
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }
    // Refused: a vendor credit is not modified through the library.
    std::int32_t XMLModify(xmlBldr& cxmlbldr) override;

protected:

private:
    friend struct ::VendorCreditFields;
};
