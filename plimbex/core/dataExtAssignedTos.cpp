// The assigned-to list of a custom-field definition.
#include "plimbex/core/dataExtAssignedTos.h"

#include "plimbex/core/ComError.h"

pwEnumListObjectType dataExtAssignedTos::Item(std::int32_t position) const {
    if (position < 1 || position > Count()) throw plimbex::ComError(9, "Plimbex", "Subscript out of range");
    return codes_[static_cast<std::size_t>(position - 1)];
}
