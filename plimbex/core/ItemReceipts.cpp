// The item receipts collection.
#include "plimbex/core/ItemReceipts.h"
