// The undeposited funds collection; its header holds all of it so far.
#include "plimbex/core/UndepositedFunds.h"
