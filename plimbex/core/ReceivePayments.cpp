// The received payments collection.
#include "plimbex/core/ReceivePayments.h"
