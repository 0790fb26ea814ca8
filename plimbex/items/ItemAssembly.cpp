// The inventory assembly: its codes, gates, build point and component lines.
#include "plimbex/items/ItemAssembly.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

namespace {

// Adds a build point and component lines to what ItemWithStock reads and writes. Replies arrive
// through ReadElement, which keeps its own two elements and hands the rest to the base; requests
// leave through the two Write hooks, which skip the Ret body. The flag linesRead_ has to be false
// when a load starts, or the new lines are added to the old list.
constexpr plimbex::ItemKind kItemAssemblyKind{"ItemInventoryAssembly", qbItemAssembly, pwObjectTypeItemAssembly,
                                  "ItemInventoryAssemblyRet", true, true, true, true, true};

}  // namespace

ItemAssembly::ItemAssembly() : ItemWithStock(kItemAssemblyKind, plimbex::qbVersion(4), plimbex::qbVersion(4)) {}

// The BuildPoint setter calls this before it stores, so a check that throws leaves the old value
// in place.
void ItemAssembly::Gate() { modQBObjLib::CheckTxnModify(2, state_); }

void ItemAssembly::GateIncomeAccount() { MarkDirty(plimbex::qbVersion(4)); }

std::shared_ptr<itemGroupLines> ItemAssembly::Components() {
    if (!components_) components_ = std::make_shared<itemGroupLines>();
    return components_;
}

bool ItemAssembly::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "BuildPoint") {
        buildPoint_ = ModConvertDtypes::StrToCur(modQBObjLib::detail::NodeText(element));
        return true;
    }
    // With three old components and a reply of two lines, the first line clears the list and the
    // second only appends, which leaves two.
    if (name == "ItemInventoryAssemblyLine") {
        // A reply holds the whole list: reading it again must not send each component twice.
        if (!linesRead_) Components()->Clear();
        linesRead_ = true;
        Components()->AppendLine(itemGroupLines::ReadLine(element));
        return true;
    }
    return ItemWithStock::ReadElement(name, element);
}

void ItemAssembly::WriteAfterAccounts(xmlBldr& builder, Body body) {
    if (body != Body::Ret) builder.CreateElement("BuildPoint", ModConvertDtypes::CurToStr4(buildPoint_) + "0");
}

void ItemAssembly::WriteEnd(xmlBldr& builder, Body body) {
    // A null list means Components() was never called, so there are no lines to write.
    if (body == Body::Ret || !components_) return;
    for (const auto& line : *components_) itemGroupLines::WriteLineXml(*line, builder, qbItemAssembly);
}
