// The credit memos collection.
#include "plimbex/core/CreditMemos.h"
