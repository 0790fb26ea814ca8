// A shipping method; a flat list whose offline body writes IsActive as "1"/"0".
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

class PLIMBEX_API ShipMethod : public SimpleListEntity {
public:
    ShipMethod();
};
