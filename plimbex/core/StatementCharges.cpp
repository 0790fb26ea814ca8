// The statement charges collection.
#include "plimbex/core/StatementCharges.h"
