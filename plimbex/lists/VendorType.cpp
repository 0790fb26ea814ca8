// The VendorType record's place among the simple list records.
#include "plimbex/lists/VendorType.h"

namespace {
constexpr SimpleListEntity::Simple kVendorTypeSimple{{"VendorType", pwObjectTypeVendorType, pwListVendorTypes, true, false}, true, "XMLModify not allowed", true};
}  // namespace

VendorType::VendorType() : SimpleListEntity(kVendorTypeSimple) {}
