// The object types a custom-field definition applies to, in the order the accounting program listed them.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <vector>

class PLIMBEX_API dataExtAssignedTos {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(codes_.size()); }
    // The code at a 1-based position; error 9 (subscript out of range) outside 1..Count.
    pwEnumListObjectType Item(std::int32_t position) const;
    // Internal: appends a code.
    void Add(pwEnumListObjectType code) { codes_.push_back(code); }

private:
    std::vector<pwEnumListObjectType> codes_;
};
