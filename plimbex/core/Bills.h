// The company's collection of bills; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API Bills : public plimbex::TxnCollection {
public:
    Bills() : TxnCollection("Bill") {}
};
