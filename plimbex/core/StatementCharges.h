// The company's collection of statement charges; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API StatementCharges : public plimbex::TxnCollection {
public:
    StatementCharges() : TxnCollection("Charge") {}
};
