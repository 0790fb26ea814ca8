// The other names collection.
#include "plimbex/core/OtherNames.h"

namespace {
constexpr plimbex::ListKind kKind{pwListOtherNames, pwListOtherNames, "OtherName", pwObjectTypeOtherName, "OtherNameQueryRq", false};
}  // namespace

OtherNames::OtherNames() : ListCollection(kKind) {}
