// The ordered items of a menu extension, addressed by 1-based position.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/mnuItem.h"

#include <cstdint>
#include <memory>

class xmlBldr;

class PLIMBEX_API mnuItems {
public:
    // New from creation; Add, Remove and Clear would make a list that is not New Dirty.
    pwEnumObjectState ObjectState() const { return state_; }
    void Clear();
    // Appends a new, empty item and returns it.
    std::shared_ptr<mnuItem> Add();
    // A position that names no item raises error 5.
    std::shared_ptr<mnuItem> Item(std::int32_t position) const { return items_.Item(position); }
    std::int32_t Count() const { return items_.Count(); }
    void Remove(std::int32_t position);
    // Every item's MenuItem aggregate, in list order.
    void ToXML(xmlBldr& bldr);

private:
    void Changed();

    plimbex::KeyedCollection<std::shared_ptr<mnuItem>> items_;
    pwEnumObjectState state_ = pwObjectStateNew;
};
