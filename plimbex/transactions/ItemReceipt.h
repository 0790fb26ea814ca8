// Goods and costs received from a vendor: item and expense lines posted to a payable account,
// optionally linked to the purchase orders they receive against. Only the transaction date is
// fixed once saved; every other field changes a saved receipt in any version.
#pragma once

#include "plimbex/transactions/VendorTxnEntity.h"

struct ItemReceiptFields;

class PLIMBEX_API ItemReceipt : public VendorTxnEntity {
public:
    ItemReceipt();

    // The resolved vendor; null when there is none.
    std::shared_ptr<::Vendor> VendorObject();
    std::shared_ptr<txnLinkedTransactions> LinkedTxns() { return LinkedTxnsOf(); }

    // A receipt has no response image: nothing is written.
    std::int32_t XMLQueryRs(xmlBldr&) override { return 0; }

protected:
    // The date is refused (0x800403EA) once the receipt is no longer New, in every version.
    void MarkDateDirty() override;
    // Nothing follows from the lines: the total is the reply's.
    void OnLineEvent(pwEnumEventTypes, std::string&) override {}

private:
    friend struct ::ItemReceiptFields;

    qv::Currency totalAmount_;
};
