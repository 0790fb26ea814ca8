// The company's collection of vendor credits; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API VendorCredits : public plimbex::TxnCollection {
public:
    VendorCredits() : TxnCollection("VendorCredit") {}
};
