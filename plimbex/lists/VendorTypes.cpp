// The vendor types collection.
#include "plimbex/lists/VendorTypes.h"

namespace {
constexpr plimbex::ListKind kKind{.listType = pwListVendorTypes,
                                  .recordListType = pwListVendorTypes,
                                  .className = "VendorType",
                                  .objectType = pwObjectTypeVendorType,
                                  .queryName = "VendorTypeQueryRq",
                                  .hierarchical = true,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = true};
}  // namespace

VendorTypes::VendorTypes() : SimpleListCollection(kKind) {}

std::shared_ptr<VendorType> VendorTypes::Add(const std::string& Name, bool IsActive, const std::string& ParentFullName) {
    return AddEntry(Name, IsActive, ParentFullName);
}
