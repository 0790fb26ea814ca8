// The company's list of classes: the list collection frame with its row of constants, a tree of full names.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/Class.h"
#include "plimbex/lists/SimpleListCollection.h"

#include <memory>
#include <string>

class PLIMBEX_API Classes : public SimpleListCollection<Class> {
public:
    Classes();

    // Only on the master collection (0x800403FD); keyed by the full name (ParentFullName, ":",
    // Name), and listed among the parent's children when the parent is held. The parent itself is
    // checked when the record validates.
    std::shared_ptr<Class> Add(const std::string& Name = {}, bool IsActive = true, const std::string& ParentFullName = {});
};
