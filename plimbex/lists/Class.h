// An accounting class that transactions are classified by; a hierarchy. Its internal setters store in any state and never mark it.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

class PLIMBEX_API Class : public SimpleListEntity {
public:
    Class();
};
