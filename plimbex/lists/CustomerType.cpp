// The customer type's place among the simple list records.
#include "plimbex/lists/CustomerType.h"

namespace {
constexpr SimpleListEntity::Simple kCustomerTypeSimple{
    {"CustomerType", pwObjectTypeCustomerType, pwListCustomerTypes, true, false}, false, "XMLModify not allowed", false};
}  // namespace

CustomerType::CustomerType() : SimpleListEntity(kCustomerTypeSimple) {}
