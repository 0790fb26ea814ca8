// The sales receipts collection.
#include "plimbex/core/SalesReceipts.h"
