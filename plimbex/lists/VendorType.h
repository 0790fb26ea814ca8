// A kind of vendor; a hierarchy. Fields can be set only while New.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

class PLIMBEX_API VendorType : public SimpleListEntity {
public:
    VendorType();
};
