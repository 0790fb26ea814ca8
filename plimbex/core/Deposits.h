// The company's collection of deposits; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/TxnCollection.h"

class Deposits : public plimbex::TxnCollection {
public:
    Deposits() : TxnCollection("Deposit") {}
};
