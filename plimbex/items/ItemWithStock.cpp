// The stock items' shared fields: reader, lets and checks.
#include "plimbex/items/ItemWithStock.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"

using namespace plimbex::fields;

ItemWithStock::ItemWithStock(const plimbex::ItemKind& kind, qv::Currency taxCodeMinimum)
    : ItemEntity(kind), taxCodeMinimum_(taxCodeMinimum), inventoryDate_(ModConvertDtypes::NullDate()) {}

void ItemWithStock::IncomeAccount(const std::string& value) {
    GateIncomeAccount();
    incomeAccount_.SetFullName(value);
    incomeAccount_.SetListID({});
}

void ItemWithStock::SetRef(pxListObjectRef& ref, const std::string& value) {
    Gate();
    // A name let drops the ListID read with the old entry, which a writer would send instead.
    ref.SetFullName(value);
    ref.SetListID({});
}

float ItemWithStock::QuantityOnSalesOrder() const {
    modQBObjLib::RequireVersion(2);
    return quantityOnSalesOrder_;
}

bool ItemWithStock::ReadElement(std::string_view name, pugi::xml_node element) {
    using I = ItemWithStock;
    static const Reader<I> reader{
        {"ListID", Conv::Text, &I::listId_},
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
        {"Name", Conv::Text, &I::name_},
        {"FullName", Conv::Text, &I::storedFullName_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"ParentRef", Conv::Ref, &I::parent_},
        {"Sublevel", Conv::Int16, &I::sublevel_},
        {"SalesTaxCodeRef", Conv::Ref, &I::salesTaxCode_},
        {"SalesDesc", Conv::Text, &I::salesDescription_},
        {"SalesPrice", Conv::Single, &I::salesPrice_},
        {"IncomeAccountRef", Conv::Ref, &I::incomeAccount_},
        {"PurchaseDesc", Conv::Text, &I::purchaseDescription_},
        {"PurchaseCost", Conv::Single, &I::purchaseCost_},
        {"COGSAccountRef", Conv::Ref, &I::cogsAccount_},
        {"PrefVendorRef", Conv::Ref, &I::vendor_},
        {"AssetAccountRef", Conv::Ref, &I::assetAccount_},
        {"QuantityOnHand", Conv::Single, &I::quantityOnHand_},
        {"TotalValue", Conv::Amount, &I::totalValue_},
        {"InventoryDate", Conv::Date, &I::inventoryDate_},
        {"AverageCost", Conv::PlainSingle, &I::averageCost_},
        {"QuantityOnOrder", Conv::Single, &I::quantityOnOrder_},
        {"QuantityOnSalesOrder", Conv::Single, &I::quantityOnSalesOrder_},
    };
    return reader.Read(*this, name, element) || ReadTaxCodes(name, element);
}

void ItemWithStock::Checks() {
    CheckItemName();
    CheckSalesTaxCode();
    CheckRequiredAccount(cogsAccount_, "COGSAccount");
    CheckRequiredAccount(incomeAccount_, "Income");
    CheckRequiredAccount(assetAccount_, "AssetAccount");
    CheckParent();
    CheckVendor(vendor_);
}
