// The company's collection of inventory adjustments; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/TxnCollection.h"

class InventoryAdjustments : public plimbex::TxnCollection {
public:
    InventoryAdjustments() : TxnCollection("InventoryAdjustment") {}
};
