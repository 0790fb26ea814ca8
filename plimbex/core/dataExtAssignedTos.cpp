// The assigned-to list of a custom-field definition.
#include "plimbex/core/dataExtAssignedTos.h"

#include "plimbex/core/ComError.h"

#include <algorithm>

namespace {
[[noreturn]] void raiseSubscript() { throw plimbex::ComError(9, "Plimbex", "Subscript out of range"); }
}  // namespace

void dataExtAssignedTos::Clear() {
    MarkDirty();
    codes_.clear();
}

void dataExtAssignedTos::Add(pwEnumListObjectType ObjectType) {
    MarkDirty();
    codes_.push_back(ObjectType);
}

pwEnumListObjectType dataExtAssignedTos::Item(std::int32_t position) const {
    if (position < 1 || position > Count()) raiseSubscript();
    return codes_[static_cast<std::size_t>(position - 1)];
}

void dataExtAssignedTos::Remove(std::int32_t position) {
    MarkDirty();
    if (position < 1 || position > Count()) raiseSubscript();
    codes_.erase(codes_.begin() + (position - 1));
}

bool dataExtAssignedTos::Contains(pwEnumListObjectType ObjectType) const {
    return std::find(codes_.begin(), codes_.end(), ObjectType) != codes_.end();
}
