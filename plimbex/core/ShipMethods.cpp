// The ship methods collection.
#include "plimbex/core/ShipMethods.h"

namespace {
constexpr plimbex::ListKind kKind{pwListShipMethods, pwListShipMethods, "ShipMethod", pwObjectTypeShipMethod, "ShipMethodQueryRq", false};
}  // namespace

ShipMethods::ShipMethods() : ListCollection(kKind) {}
