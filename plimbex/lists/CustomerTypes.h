// The company's list of customer types: the list collection frame with its row of constants, a tree of full names.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/CustomerType.h"
#include "plimbex/lists/SimpleListCollection.h"

#include <memory>
#include <string>

class PLIMBEX_API CustomerTypes : public SimpleListCollection<CustomerType> {
public:
    CustomerTypes();

    // Only on the master collection (0x800403FD); keyed by the full name (ParentFullName, ":",
    // Name), and listed among the parent's children when the parent is held. The parent itself is
    // checked when the record validates.
    std::shared_ptr<CustomerType> Add(const std::string& Name = {}, bool IsActive = true, const std::string& ParentFullName = {});
};
