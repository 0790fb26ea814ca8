// The ship methods collection.
#include "plimbex/lists/ShipMethods.h"

namespace {
constexpr plimbex::ListKind kShipMethodsKind{.listType = pwListShipMethods,
                                  .recordListType = pwListShipMethods,
                                  .className = "ShipMethod",
                                  .objectType = pwObjectTypeShipMethod,
                                  .queryName = "ShipMethodQueryRq",
                                  .hierarchical = false,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = false};
}  // namespace

ShipMethods::ShipMethods() : SimpleListCollection(kShipMethodsKind) {}

std::shared_ptr<ShipMethod> ShipMethods::Add(const std::string& Name, bool IsActive) {
    return AddEntry(Name, IsActive);
}
