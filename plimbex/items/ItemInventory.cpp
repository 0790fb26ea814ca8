// The inventory item: its codes and the field tables of its bodies.
#include "plimbex/items/ItemInventory.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/modQBObjLib.h"

using namespace plimbex::fields;

namespace {

constexpr plimbex::ItemKind kKind{"ItemInventory", qbItemInventory, pwObjectTypeItemInventory, "ItemInventoryRet",
                                  true, true, true, true, true};

}  // namespace

ItemInventory::ItemInventory() : ItemWithStock(kKind, plimbex::qbVersion(1)) {}

void ItemInventory::Gate() { MarkDirty(plimbex::qbVersion(1)); }

bool ItemInventory::ReadElement(std::string_view name, pugi::xml_node element) {
    if (name == "ReorderPoint") {
        reorderPoint_ = ModConvertDtypes::PctToSng(modQBObjLib::detail::NodeText(element));
        return true;
    }
    return ItemWithStock::ReadElement(name, element);
}

void ItemInventory::WriteAddXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::Bool10, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteTaxCodes(b); }},
        {"SalesDesc", Form::Text, &I::salesDescription_},
        {"SalesPrice", Form::Single, &I::salesPrice_},
        {"IncomeAccountRef", Form::RefByName, &I::incomeAccount_},
        {"PurchaseDesc", Form::Text, &I::purchaseDescription_},
        {"PurchaseCost", Form::Single, &I::purchaseCost_},
        {"COGSAccountRef", Form::RefByName, &I::cogsAccount_},
        {"PrefVendorRef", Form::RefByName, &I::vendor_},
        {"AssetAccountRef", Form::RefByName, &I::assetAccount_},
        {"ReorderPoint", Form::Single, &I::reorderPoint_, When::Always, {}, 0, &reorderPointSet},
        {"QuantityOnHand", Form::Single, &I::quantityOnHand_},
        {"TotalValue", Form::Amount, &I::totalValue_},
        {"InventoryDate", Form::Date, &I::inventoryDate_, When::Set},
    });
}

void ItemInventory::WriteModXml(xmlBldr& builder) {
    modQBObjLib::RequireVersion(2);
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteTaxCodes(b); }},
        {"SalesDesc", Form::Text, &I::salesDescription_},
        {"SalesPrice", Form::Single, &I::salesPrice_},
        {"PurchaseDesc", Form::Text, &I::purchaseDescription_},
        {"PurchaseCost", Form::Single, &I::purchaseCost_},
        {"COGSAccountRef", Form::RefByName, &I::cogsAccount_},
        {"PrefVendorRef", Form::RefByName, &I::vendor_},
        {"AssetAccountRef", Form::RefByName, &I::assetAccount_},
        {"ReorderPoint", Form::Single, &I::reorderPoint_, When::Always, {}, 0, &reorderPointSet},
    });
}

void ItemInventory::WriteRetXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"TimeCreated", Form::Date, &I::timeCreated_},
        {"TimeModified", Form::Date, &I::timeModified_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"FullName", Form::Text, &I::storedFullName_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"Sublevel", Form::Int, &I::sublevel_},
        {"SalesTaxCodeRef", Form::RefByName, &I::salesTaxCode_},
        {"SalesDesc", Form::Text, &I::salesDescription_},
        {"SalesPrice", Form::Single, &I::salesPrice_},
        {"IncomeAccountRef", Form::RefByName, &I::incomeAccount_},
        {"PurchaseDesc", Form::Text, &I::purchaseDescription_},
        {"PurchaseCost", Form::Single, &I::purchaseCost_},
        {"COGSAccountRef", Form::RefByName, &I::cogsAccount_},
        {"PrefVendorRef", Form::RefByName, &I::vendor_},
        {"AssetAccountRef", Form::RefByName, &I::assetAccount_},
        {"ReorderPoint", Form::Single, &I::reorderPoint_},
        {"QuantityOnHand", Form::Single, &I::quantityOnHand_},
        {"AverageCost", Form::Single, &I::averageCost_},
        {"QuantityOnOrder", Form::Single, &I::quantityOnOrder_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}
