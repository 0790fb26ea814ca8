// The company's list of tax codes of the non-US editions: a read-only list. It reports the list type 0 and
// answers Validate with false without checking anything, as callers of the library expect.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"

class PLIMBEX_API TaxCodes : public plimbex::ListCollection {
public:
    TaxCodes();
    bool Validate() override { return false; }
};
