// The sales-tax payment checks collection.
#include "plimbex/core/SalesTaxPaymentChecks.h"
