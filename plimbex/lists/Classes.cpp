// The classes collection.
#include "plimbex/lists/Classes.h"

namespace {
constexpr plimbex::ListKind kClassesKind{.listType = pwListClasses,
                                  .recordListType = pwListClasses,
                                  .className = "Class",
                                  .objectType = pwObjectTypeClass,
                                  .queryName = "ClassQueryRq",
                                  .hierarchical = true,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = true};
}  // namespace

Classes::Classes() : SimpleListCollection(kClassesKind) {}

std::shared_ptr<Class> Classes::Add(const std::string& Name, bool IsActive, const std::string& ParentFullName) {
    return AddEntry(Name, IsActive, ParentFullName);
}
