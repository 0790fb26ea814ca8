// The company's collection of deposits; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API Deposits : public plimbex::TxnCollection {
public:
    Deposits() : TxnCollection("Deposit") {}
};
