// The customers collection.
#include "plimbex/core/Customers.h"

namespace {
constexpr plimbex::ListKind kKind{pwListCustomers, pwListCustomers, "Customer", pwObjectTypeCustomer, "CustomerQueryRq", true};
}  // namespace

Customers::Customers() : ListCollection(kKind) {}

void Customers::AddExisting(std::shared_ptr<pxListObject> object) {
    CheckNotMaster();
    AddMember(std::move(object));
}
