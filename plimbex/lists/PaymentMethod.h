// A payment method of the accounting program's flat list: a name and an active flag, set only
// while New; a saved payment method is never modified.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

class PLIMBEX_API PaymentMethod : public SimpleListEntity {
public:
    PaymentMethod();
};
