// The company's list of sales reps: the list collection frame with its row of constants, the
// members keyed by their initials.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SalesRep.h"
#include "plimbex/lists/SimpleListCollection.h"

#include <memory>
#include <string>

class PLIMBEX_API SalesReps : public SimpleListCollection<SalesRep> {
public:
    SalesReps();

    // Clears the collection's errors, then only on the master collection (0x800403FD); initials
    // already held raise 457. Lengths and the entity are checked when the sales rep validates.
    std::shared_ptr<SalesRep> Add(const std::string& Initial = {}, bool IsActive = true,
                                  const std::string& EntityFullName = {});
};
