// The credit-card credits collection.
#include "plimbex/core/CreditCardCredits.h"
