// The inventory assembly: its codes, gates and the field tables of its bodies.
#include "plimbex/items/ItemAssembly.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {

constexpr plimbex::ItemKind kKind{"ItemInventoryAssembly", qbItemAssembly, pwObjectTypeItemAssembly,
                                  "ItemInventoryAssemblyRet", true, true, true, true, true};

}  // namespace

ItemAssembly::ItemAssembly() : ItemWithStock(kKind, plimbex::qbVersion(4)) {}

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
    if (name == "ItemInventoryAssemblyLine") {
        // A reply holds the whole list: reading it again must not send each component twice.
        if (!linesRead_) Components()->Clear();
        linesRead_ = true;
        Components()->AppendLine(itemGroupLines::ReadLine(element));
        return true;
    }
    return ItemWithStock::ReadElement(name, element);
}

void ItemAssembly::WriteBuildPoint(xmlBldr& builder) const {
    builder.CreateElement("BuildPoint", ModConvertDtypes::CurToStr4(buildPoint_) + "0");
}

void ItemAssembly::WriteLines(xmlBldr& builder) {
    if (!components_) return;
    for (const auto& line : *components_) itemGroupLines::WriteLineXml(*line, builder, qbItemAssembly);
}

void ItemAssembly::WriteAddXml(xmlBldr& builder) {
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
        {"BuildPoint", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteBuildPoint(b); }},
        {"QuantityOnHand", Form::Single, &I::quantityOnHand_},
        {"TotalValue", Form::Amount, &I::totalValue_},
        {"InventoryDate", Form::Date, &I::inventoryDate_, When::Set},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteLines(b); }},
    });
}

void ItemAssembly::WriteModXml(xmlBldr& builder) {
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
        // The income account changes on a saved assembly from 4.0: sent where the add body has it.
        {"IncomeAccountRef", Form::RefByName, &I::incomeAccount_, When::Always, plimbex::qbVersion(4)},
        {"PurchaseDesc", Form::Text, &I::purchaseDescription_},
        {"PurchaseCost", Form::Single, &I::purchaseCost_},
        {"COGSAccountRef", Form::RefByName, &I::cogsAccount_},
        {"PrefVendorRef", Form::RefByName, &I::vendor_},
        {"AssetAccountRef", Form::RefByName, &I::assetAccount_},
        {"BuildPoint", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteBuildPoint(b); }},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteLines(b); }},
    });
}

void ItemAssembly::WriteRetXml(xmlBldr& builder) {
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
        {"QuantityOnHand", Form::Single, &I::quantityOnHand_},
        {"AverageCost", Form::Single, &I::averageCost_},
        {"QuantityOnOrder", Form::Single, &I::quantityOnOrder_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}
