// The company's undeposited funds: a collection for queries only; it has no add and no commit,
// so its master flag changes nothing.
#pragma once

#include "plimbex/core/PlimbexExport.h"

class PLIMBEX_API UndepositedFunds {
public:
    void IsMaster(bool value) { isMaster_ = value; }
    bool IsMasterCollection() const { return isMaster_; }

private:
    bool isMaster_ = false;
};
