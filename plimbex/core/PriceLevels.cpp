// The price levels collection.
#include "plimbex/core/PriceLevels.h"

namespace {
constexpr plimbex::ListKind kKind{static_cast<pwEnumListType>(0), pwListPriceLevels, "PriceLevel", pwObjectTypePriceLevel, "PriceLevelQueryRq", true};
}  // namespace

PriceLevels::PriceLevels() : ListCollection(kKind) {}
