// The Class record's place among the simple list records.
#include "plimbex/lists/Class.h"

namespace {
constexpr SimpleListEntity::Simple kClassSimple{{"Class", pwObjectTypeClass, pwListClasses, true, false}, false, "XMLModify not allowed", true};
}  // namespace

Class::Class() : SimpleListEntity(kClassSimple) {}
