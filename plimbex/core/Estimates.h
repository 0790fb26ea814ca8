// The company's collection of estimates; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API Estimates : public plimbex::TxnCollection {
public:
    Estimates() : TxnCollection("Estimate") {}
};
