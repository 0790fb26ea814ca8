// An ordered list of menu condition codes, addressed by 1-based position.
#pragma once

#include "plimbex/core/OrderedList.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

class PLIMBEX_API mnuConditions : public plimbex::OrderedList<qbMnuConditions> {
public:
    void Add(qbMnuConditions MenuCondition) { Append(MenuCondition); }
};
