// The customer types collection.
#include "plimbex/core/CustomerTypes.h"

namespace {
constexpr plimbex::ListKind kKind{pwListCustomerTypes, pwListCustomerTypes, "CustomerType", pwObjectTypeCustomerType, "CustomerTypeQueryRq", true};
}  // namespace

CustomerTypes::CustomerTypes() : ListCollection(kKind) {}
