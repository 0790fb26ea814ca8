// The company's collection of sales receipts; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API SalesReceipts : public plimbex::TxnCollection {
public:
    SalesReceipts() : TxnCollection("SalesReceipt") {}
};
