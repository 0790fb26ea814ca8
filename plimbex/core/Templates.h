// The company's list of templates: a read-only list. It reports the list type 0 and
// answers Validate with false without checking anything, as callers of the library expect.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"

class PLIMBEX_API Templates : public plimbex::ListCollection {
public:
    Templates();
    bool Validate() override { return false; }
};
