// A category of customers, nested under a parent type; its internal setters store in any state
// and never mark it, and its offline body writes IsActive as "1"/"0".
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

class PLIMBEX_API CustomerType : public SimpleListEntity {
public:
    CustomerType();
};
