// The credit-card charges collection.
#include "plimbex/core/CreditCardCharges.h"
