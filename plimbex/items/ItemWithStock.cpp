// The stock items' shared fields: reader, lets and checks.
#include "plimbex/items/ItemWithStock.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"

using namespace plimbex::fields;

// Holds the fields, reader, checks and bodies that the stock kinds have in common, with the
// differences left to virtual gates, two body hooks and the two values stored here. A let first
// passes its gate and then replaces the value; the reader fills the same members directly, without
// any gate. The writers run through one shared element order and call the hooks at fixed places,
// passing which body is being built, so a kind adds its own elements without repeating the tables.
// The inventory date starts as the null date, which the add body's When::Set entry relies on to
// tell an unset date.
ItemWithStock::ItemWithStock(const plimbex::ItemKind& kind, qv::Currency taxCodeMinimum,
                             std::optional<qv::Currency> modifyIncomeAccount)
    : ItemEntity(kind),
      taxCodeMinimum_(taxCodeMinimum),
      modifyIncomeAccount_(modifyIncomeAccount),
      inventoryDate_(ModConvertDtypes::NullDate()) {}

// Kept apart from SetRef because this account has its own gate: a kind can allow the other
// references to change on a saved item under a different rule.
void ItemWithStock::IncomeAccount(const std::string& value) {
    GateIncomeAccount();
    incomeAccount_.SetFullName(value);
    // Cleared for the same reason as in SetRef: an ID left from a reply would still point at the
    // former account.
    incomeAccount_.SetListID({});
}

void ItemWithStock::SetRef(pxListObjectRef& ref, const std::string& value) {
    // Runs before the reference is touched, so a gate that throws leaves the old name and ListID
    // together.
    Gate();
    // A name let drops the ListID read with the old entry, which a writer would send instead.
    ref.SetFullName(value);
    ref.SetListID({});
}

float ItemWithStock::QuantityOnSalesOrder() const {
    // The version is required on each read of the figure, also when a reply has already filled it.
    modQBObjLib::RequireVersion(2);
    return quantityOnSalesOrder_;
}

// Offers the element to the table first and to the tax code reader only if the table did not take
// it. Elements the reply leaves out keep the member's present value.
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

// The call order is the order in which the checks run and so add their errors. The three accounts
// go through the required-account check, while the vendor has a check of its own.
void ItemWithStock::Checks() {
    CheckItemName();
    CheckSalesTaxCode();
    CheckRequiredAccount(cogsAccount_, "COGSAccount");
    CheckRequiredAccount(incomeAccount_, "Income");
    CheckRequiredAccount(assetAccount_, "AssetAccount");
    CheckParent();
    CheckVendor(vendor_);
}

void ItemWithStock::WriteAddXml(xmlBldr& builder) {
    using I = ItemWithStock;
    // Quantity on hand, total value and inventory date are the opening stock, which only the add
    // body sends in full. They follow the kind's elements after the accounts, and WriteEnd closes
    // the body.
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
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteAfterAccounts(b, Body::Add); }},
        {"QuantityOnHand", Form::Single, &I::quantityOnHand_},
        {"TotalValue", Form::Amount, &I::totalValue_},
        {"InventoryDate", Form::Date, &I::inventoryDate_, When::Set},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteEnd(b, Body::Add); }},
    });
}

// Leaves out the stock figures: a modify changes the item's description, prices and references,
// not what is on hand.
void ItemWithStock::WriteModXml(xmlBldr& builder) {
    using I = ItemWithStock;
    // Comes before any writing, so a version that does not meet the minimum adds no elements to
    // the builder.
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
        // Where the kind's income account can change on a saved item, the modify carries it
        // where the add body has it.
        {"IncomeAccountRef", Form::Call, {}, When::Always, {}, 0, nullptr,
         [](I& i, xmlBldr& b) {
             // Without a stored minimum nothing is written, and the modify leaves the income
             // account out. With one, that version is handed to WriteListRef together with the
             // reference.
             if (i.modifyIncomeAccount_)
                 modQBObjLib::WriteListRef(i.incomeAccount_, b, "IncomeAccountRef", false, *i.modifyIncomeAccount_);
         }},
        {"PurchaseDesc", Form::Text, &I::purchaseDescription_},
        {"PurchaseCost", Form::Single, &I::purchaseCost_},
        {"COGSAccountRef", Form::RefByName, &I::cogsAccount_},
        {"PrefVendorRef", Form::RefByName, &I::vendor_},
        {"AssetAccountRef", Form::RefByName, &I::assetAccount_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr,
         [](I& i, xmlBldr& b) { i.WriteAfterAccounts(b, Body::Modify); }},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteEnd(b, Body::Modify); }},
    });
}

// Differs from the request bodies in that SalesTaxCodeRef is written directly instead of through
// WriteTaxCodes, and WriteEnd is not called. Elements a kind adds in WriteEnd therefore appear in
// add and modify bodies only; those in WriteAfterAccounts reach all three.
void ItemWithStock::WriteRetXml(xmlBldr& builder) {
    using I = ItemWithStock;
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
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteAfterAccounts(b, Body::Ret); }},
        {"QuantityOnHand", Form::Single, &I::quantityOnHand_},
        {"AverageCost", Form::Single, &I::averageCost_},
        {"QuantityOnOrder", Form::Single, &I::quantityOnOrder_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}
