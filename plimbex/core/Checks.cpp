// The checks collection.
#include "plimbex/core/Checks.h"
