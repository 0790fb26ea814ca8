// The classes collection.
#include "plimbex/core/Classes.h"

namespace {
constexpr plimbex::ListKind kKind{pwListClasses, pwListClasses, "Class", pwObjectTypeClass, "ClassQueryRq", true};
}  // namespace

// kKind has static storage, so the record stays valid for the collection's whole life.
Classes::Classes() : ListCollection(kKind) {}
