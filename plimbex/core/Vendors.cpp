// The vendors collection.
#include "plimbex/core/Vendors.h"

namespace {
constexpr plimbex::ListKind kKind{pwListVendors, pwListVendors, "Vendor", pwObjectTypeVendor, "VendorQueryRq", false};
}  // namespace

Vendors::Vendors() : ListCollection(kKind) {}
