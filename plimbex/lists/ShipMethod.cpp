// The ShipMethod record's place among the simple list records.
#include "plimbex/lists/ShipMethod.h"

namespace {
constexpr SimpleListEntity::Simple kShipMethodSimple{{"ShipMethod", pwObjectTypeShipMethod, pwListShipMethods, false, false}, true, "Modify not allowed", false};
}  // namespace

ShipMethod::ShipMethod() : SimpleListEntity(kShipMethodSimple) {}
