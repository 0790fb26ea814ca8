// The inventory item: its codes, gates and reorder point.
#include "plimbex/items/ItemInventory.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

namespace {

// Gives the inventory item its kind, opens its gate from qbXML 1.0 and adds the reorder point to
// what the stock base reads and writes.
constexpr plimbex::ItemKind kItemInventoryKind{"ItemInventory", qbItemInventory, pwObjectTypeItemInventory, "ItemInventoryRet",
                                  true, true, true, true, true};

}  // namespace

ItemInventory::ItemInventory() : ItemWithStock(kItemInventoryKind, plimbex::qbVersion(1), std::nullopt) {}

void ItemInventory::Gate() { MarkDirty(plimbex::qbVersion(1)); }

bool ItemInventory::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "ReorderPoint") {
        // Loading leaves reorderPointSet_ alone: a reorder point of 5 read from a reply appears in
        // the offline body, but enters a request only after ReOrderPoint is called.
        reorderPoint_ = ModConvertDtypes::PctToSng(modQBObjLib::detail::NodeText(element));
        return true;
    }
    return ItemWithStock::ReadElement(name, element);
}

void ItemInventory::WriteAfterAccounts(xmlBldr& builder, Body body) {
    if (body == Body::Ret || reorderPointSet_) builder.CreateElement("ReorderPoint", ModConvertDtypes::SngToStr5(reorderPoint_));
}
