// The vendor types collection.
#include "plimbex/core/VendorTypes.h"

namespace {
constexpr plimbex::ListKind kKind{pwListVendorTypes, pwListVendorTypes, "VendorType", pwObjectTypeVendorType, "VendorTypeQueryRq", true};
}  // namespace

VendorTypes::VendorTypes() : ListCollection(kKind) {}
