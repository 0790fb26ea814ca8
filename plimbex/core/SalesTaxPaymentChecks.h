// The company's collection of sales-tax payment checks; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API SalesTaxPaymentChecks : public plimbex::TxnCollection {
public:
    SalesTaxPaymentChecks() : TxnCollection("SalesTaxPaymentCheck") {}
};
