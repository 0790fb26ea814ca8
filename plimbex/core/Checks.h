// The company's collection of checks; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API Checks : public plimbex::TxnCollection {
public:
    Checks() : TxnCollection("Check") {}
};
