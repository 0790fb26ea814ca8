// The items collection.
#include "plimbex/core/Items.h"

namespace {
// Describes items to the shared list collection and lets callers add objects of their own.
constexpr plimbex::ListKind kKind{pwListItems, pwListItems, "Item", pwObjectTypeItem, "ItemQueryRq", true};
}  // namespace

Items::Items() : ListCollection(kKind) {}

void Items::AddExisting(std::shared_ptr<pxListObject> object) {
    // Checked before adding, so a refusal leaves the collection unchanged.
    CheckNotMaster();
    AddMember(std::move(object));
}
