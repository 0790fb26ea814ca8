// The company's collection of item receipts; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API ItemReceipts : public plimbex::TxnCollection {
public:
    ItemReceipts() : TxnCollection("ItemReceipt") {}
};
