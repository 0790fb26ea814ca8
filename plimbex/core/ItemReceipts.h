// The company's collection of item receipts; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/TxnCollection.h"

class ItemReceipts : public plimbex::TxnCollection {
public:
    ItemReceipts() : TxnCollection("ItemReceipt") {}
};
