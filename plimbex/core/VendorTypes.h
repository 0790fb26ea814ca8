// The company's list of vendor types: queries, validation and commit as every list collection has
// them; the record class of its kind is built with its own subsystem.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"

#include <memory>
#include <string>

class PLIMBEX_API VendorTypes : public plimbex::ListCollection {
public:
    VendorTypes();
};
