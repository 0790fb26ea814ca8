// The deposits collection.
#include "plimbex/core/Deposits.h"
