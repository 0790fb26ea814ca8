// The inventory adjustments collection.
#include "plimbex/core/InventoryAdjustments.h"
