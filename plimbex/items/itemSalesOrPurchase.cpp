// The sales and purchase records: reading, the add and modify forms, and their checks.
#include "plimbex/items/itemSalesOrPurchase.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

namespace plimbex {

ItemSalesRecord::ItemSalesRecord(const char* className)
    : className_(className), errors_(std::make_shared<pxErrors>()) {}

ItemSalesRecord::~ItemSalesRecord() = default;

std::shared_ptr<pxErrors> ItemSalesRecord::Errors() {
    if (!errors_) errors_ = std::make_shared<pxErrors>();
    return errors_;
}

void ItemSalesRecord::SetAccount(pxListObjectRef& ref, const std::string& fullName) {
    modQBObjLib::MarkDirtyNewOnly(state_, true, className_);
    ref.SetFullName(fullName);
    ref.SetListID({});
}

void ItemSalesRecord::Mark() { modQBObjLib::MarkDirtyNewOnly(state_, false, className_); }

void ItemSalesRecord::SetReference(pxListObjectRef& ref, const std::string& fullName) {
    Mark();
    // These records write the ListID first: a ListID read with the old entry would name it again.
    ref.SetFullName(fullName);
    ref.SetListID({});
}

void ItemSalesRecord::WriteRef(const pxListObjectRef& ref, xmlBldr& builder, std::string tag) { ref.WriteXml(builder, tag); }

bool ItemSalesRecord::StartValidate() {
    Errors()->Clear();
    return state_ != pwObjectStateClean;
}

}  // namespace plimbex

itemSalesOrPurchase::itemSalesOrPurchase() : ItemSalesRecord("itemSalesOrPurchase") {}

void itemSalesOrPurchase::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        const std::string text = modQBObjLib::detail::NodeText(child);
        if (name == "Desc") {
            description_ = text;
        } else if (name == "Price" || name == "PricePercent") {
            amount_ = ModConvertDtypes::PctToSng(text);
            amountIsPercent_ = name == "PricePercent";
        } else if (name == "AccountRef") {
            account_.LoadFromDom(child);
        } else {
            modQBObjLib::LogUnknownField(className_, "Unknown Field: " + std::string(name));
        }
    }
    state_ = pwObjectStateClean;
}

void itemSalesOrPurchase::WriteAmount(xmlBldr& builder) const {
    if (!description_.empty()) builder.CreateElement("Desc", description_);
    builder.CreateElement(amountIsPercent_ ? "PricePercent" : "Price", ModConvertDtypes::SngToQuantity(amount_));
}

void itemSalesOrPurchase::WriteAddXml(xmlBldr& builder) {
    builder.OpenAggregateOnly("SalesOrPurchase");
    WriteAmount(builder);
    WriteRef(account_, builder, "AccountRef");
    builder.EndAggregate("SalesOrPurchase");
}

void itemSalesOrPurchase::WriteModXml(xmlBldr& builder) {
    builder.OpenAggregateOnly("SalesOrPurchaseMod");
    WriteAmount(builder);
    builder.EndAggregate("SalesOrPurchaseMod");
}

bool itemSalesOrPurchase::Validate() {
    if (!StartValidate()) return true;
    if (!modQBObjLib::RefExists(account_)) errors_->Add(0x800403F6, "Account", "Invalid account specified");
    return errors_->Count() == 0;
}

itemSalesAndPurchase::itemSalesAndPurchase() : ItemSalesRecord("itemSalesAndPurchase") {}

void itemSalesAndPurchase::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        if (name == "SalesDesc") salesDescription_ = modQBObjLib::detail::NodeText(child);
        else if (name == "PurchaseDesc") purchaseDescription_ = modQBObjLib::detail::NodeText(child);
        else if (name == "SalesPrice") salesPrice_ = ModConvertDtypes::PctToSng(modQBObjLib::detail::NodeText(child));
        else if (name == "PurchaseCost") purchaseCost_ = ModConvertDtypes::PctToSng(modQBObjLib::detail::NodeText(child));
        else if (name == "IncomeAccountRef") incomeAccount_.LoadFromDom(child);
        else if (name == "ExpenseAccountRef") expenseAccount_.LoadFromDom(child);
        else if (name == "PrefVendorRef") vendor_.LoadFromDom(child);
        else modQBObjLib::LogUnknownField(className_, "Unknown Field: " + std::string(name));
    }
    state_ = pwObjectStateClean;
}

void itemSalesAndPurchase::WriteAddXml(xmlBldr& builder) {
    builder.OpenAggregateOnly("SalesAndPurchase");
    if (!salesDescription_.empty()) builder.CreateElement("SalesDesc", salesDescription_);
    builder.CreateElement("SalesPrice", ModConvertDtypes::SngToQuantity(salesPrice_));
    WriteRef(incomeAccount_, builder, "IncomeAccountRef");
    if (!purchaseDescription_.empty()) builder.CreateElement("PurchaseDesc", purchaseDescription_);
    builder.CreateElement("PurchaseCost", ModConvertDtypes::SngToQuantity(purchaseCost_));
    WriteRef(expenseAccount_, builder, "ExpenseAccountRef");
    WriteRef(vendor_, builder, "PrefVendorRef");
    builder.EndAggregate("SalesAndPurchase");
}

void itemSalesAndPurchase::WriteModXml(xmlBldr& builder) {
    builder.OpenAggregateOnly("SalesAndPurchaseMod");
    if (!salesDescription_.empty()) builder.CreateElement("SalesDesc", salesDescription_);
    builder.CreateElement("SalesPrice", ModConvertDtypes::SngToQuantity(salesPrice_));
    builder.CreateElement("PurchaseDesc", purchaseDescription_);
    builder.CreateElement("PurchaseCost", ModConvertDtypes::SngToQuantity(purchaseCost_));
    WriteRef(vendor_, builder, "PrefVendorRef");
    builder.EndAggregate("SalesAndPurchaseMod");
}

bool itemSalesAndPurchase::Validate() {
    if (!StartValidate()) return true;
    if (!modQBObjLib::RefExists(incomeAccount_)) errors_->Add(0x800403F6, "IncomeAccount", "Invalid account specified");
    if (!modQBObjLib::RefExists(expenseAccount_))
        errors_->Add(0x800403F6, "ExpenseAccount", "Invalid account specified");
    if (!modQBObjLib::RefIsValid(vendor_)) errors_->Add(0x800403F8, "Vendor", "Invalid vendor specified");
    return errors_->Count() == 0;
}
