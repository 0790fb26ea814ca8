// The vendor credits collection.
#include "plimbex/core/VendorCredits.h"
