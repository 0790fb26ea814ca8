// The object types a custom-field definition applies to, in order; duplicates are allowed.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <vector>

class PLIMBEX_API dataExtAssignedTos {
public:
    pwEnumObjectState ObjectState() const { return state_; }
    // Clear, Add and Remove make a list that is not New Dirty.
    void Clear();
    void Add(pwEnumListObjectType ObjectType);
    // The code at a 1-based position; error 9 (subscript out of range) outside 1..Count.
    pwEnumListObjectType Item(std::int32_t position) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(codes_.size()); }
    void Remove(std::int32_t position);
    bool Contains(pwEnumListObjectType ObjectType) const;

    // Internal: the state, and the reader's forms that change the list without marking it.
    void SetObjectState(pwEnumObjectState state) { state_ = state; }
    void ReadClear() { codes_.clear(); }
    void ReadAdd(pwEnumListObjectType code) { codes_.push_back(code); }

private:
    void MarkDirty() {
        if (state_ != pwObjectStateNew) state_ = pwObjectStateDirty;
    }

    std::vector<pwEnumListObjectType> codes_;
    pwEnumObjectState state_ = pwObjectStateNew;
};
