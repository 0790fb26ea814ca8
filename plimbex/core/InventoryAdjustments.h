// The company's collection of inventory adjustments; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API InventoryAdjustments : public plimbex::TxnCollection {
public:
    InventoryAdjustments() : TxnCollection("InventoryAdjustment") {}
};
