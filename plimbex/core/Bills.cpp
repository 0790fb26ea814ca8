// The bills collection.
#include "plimbex/core/Bills.h"
