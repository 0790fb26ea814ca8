// The estimates collection.
#include "plimbex/core/Estimates.h"
