// The vendor types collection.
#include "plimbex/lists/VendorTypes.h"

namespace {
// Sets up the shared list collection for vendor types, leaving the work to the base class apart
// from a typed Add.
constexpr plimbex::ListKind kVendorTypesKind{.listType = pwListVendorTypes,
                                  .recordListType = pwListVendorTypes,
                                  .className = "VendorType",
                                  .objectType = pwObjectTypeVendorType,
                                  .queryName = "VendorTypeQueryRq",
                                  .hierarchical = true,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = true};
}  // namespace

VendorTypes::VendorTypes() : SimpleListCollection(kVendorTypesKind) {}

std::shared_ptr<VendorType> VendorTypes::Add(const std::string& Name, bool IsActive, const std::string& ParentFullName) {
    // The parent is passed along because vendor types form a hierarchy. No clearing of errors or
    // master check is made at this level; AddEntry gets the arguments as they came.
    return AddEntry(Name, IsActive, ParentFullName);
}
