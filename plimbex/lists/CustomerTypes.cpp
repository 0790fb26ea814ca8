// The customer types collection.
#include "plimbex/lists/CustomerTypes.h"

namespace {
constexpr plimbex::ListKind kCustomerTypesKind{.listType = pwListCustomerTypes,
                                  .recordListType = pwListCustomerTypes,
                                  .className = "CustomerType",
                                  .objectType = pwObjectTypeCustomerType,
                                  .queryName = "CustomerTypeQueryRq",
                                  .hierarchical = true,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = true};
}  // namespace

CustomerTypes::CustomerTypes() : SimpleListCollection(kCustomerTypesKind) {}

std::shared_ptr<CustomerType> CustomerTypes::Add(const std::string& Name, bool IsActive, const std::string& ParentFullName) {
    return AddEntry(Name, IsActive, ParentFullName);
}
