// An ordered list of menu condition codes, addressed by 1-based position.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>

class PLIMBEX_API mnuConditions {
public:
    // New from creation; Add, Remove and Clear would make a list that is not New Dirty.
    pwEnumObjectState ObjectState() const { return state_; }
    void Clear();
    void Add(qbMnuConditions MenuCondition);
    // A position that names no entry raises error 5.
    qbMnuConditions Item(std::int32_t position) const { return items_.Item(position); }
    std::int32_t Count() const { return items_.Count(); }
    void Remove(std::int32_t position);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void Changed();

    plimbex::KeyedCollection<qbMnuConditions> items_;
    pwEnumObjectState state_ = pwObjectStateNew;
};
