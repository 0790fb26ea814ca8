// The company's collection of statement charges; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/TxnCollection.h"

class StatementCharges : public plimbex::TxnCollection {
public:
    StatementCharges() : TxnCollection("Charge") {}
};
