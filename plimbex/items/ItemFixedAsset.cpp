// The fixed-asset item: its codes, the field tables of its bodies and its checks.
#include "plimbex/items/ItemFixedAsset.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {

// Reads a fixed asset from reply elements and writes its add and modify requests through field
// tables. Sales data sits in a nested aggregate, so it has its own reader and writer, and
// hasSalesInfo decides whether the aggregate is sent at all. Null dates set by the constructor
// stand for "not given", and the writers and Checks depend on that. The add and modify tables list
// nearly the same elements but treat empty text differently, so a new field usually needs a row in
// both and one in the reader.
constexpr plimbex::ItemKind kItemFixedAssetKind{"ItemFixedAsset", qbItemFixedAsset, pwObjectTypeItemFixedAssset, "ItemFixedAssetRet",
                                  false, true, false, false, true};
// Rows that carry this value are tied to qbXML 3.0; rows without it have no minimum version of
// their own.
constexpr qv::Currency k3 = plimbex::qbVersion(3);

}  // namespace

// The dates start as the null date so that IsNullDate can tell an unset date from a real one.
// Without this, Checks could not notice a missing purchase date.
ItemFixedAsset::ItemFixedAsset()
    : ItemEntity(kItemFixedAssetKind),
      purchaseDate_(ModConvertDtypes::NullDate()),
      salesDate_(ModConvertDtypes::NullDate()),
      warrantyExpDate_(ModConvertDtypes::NullDate()) {}

bool ItemFixedAsset::hasSalesInfo(const I& i) {
    // Only the description and the date count. A sales price of 500 with both of them empty does
    // not open the aggregate, so the price is not sent.
    return !i.salesDesc_.empty() || !ModConvertDtypes::IsNullDate(i.salesDate_);
}

bool ItemFixedAsset::ReadElement(std::string_view name, pugi::xml_node element) {
    // The table is static, so it is built once, on the first call, and shared by all fixed assets.
    // It holds member pointers, and the object to fill is passed to Read.
    static const Reader<I> reader{
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
        {"PurchaseDate", Conv::Date, &I::purchaseDate_},
        {"WarrantyExpDate", Conv::Date, &I::warrantyExpDate_},
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"ListID", Conv::Text, &I::listId_},
        {"Name", Conv::Text, &I::name_},
        {"PurchaseDesc", Conv::Text, &I::purchaseDesc_},
        {"VendorOrPayeeName", Conv::Text, &I::vendorOrPayeeName_},
        {"AssetDesc", Conv::Text, &I::assetDesc_},
        {"Location", Conv::Text, &I::location_},
        {"PONumber", Conv::Text, &I::poNumber_},
        {"SerialNumber", Conv::Text, &I::serialNumber_},
        {"Notes", Conv::Text, &I::notes_},
        {"AssetNumber", Conv::Text, &I::assetNumber_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"PurchaseCost", Conv::Single, &I::purchaseCost_},
        {"CostBasis", Conv::Single, &I::costBasis_},
        {"YearEndAccumulatedDepreciation", Conv::Amount, &I::yearEndAccumulatedDepreciation_},
        {"YearEndBookValue", Conv::PlainCur, &I::yearEndBookValue_},
        {"AssetAccountRef", Conv::Ref, &I::assetAccount_},
    };
    if (name == "AcquiredAs") {
        // The match is exact and case-sensitive: "New" gives true, and any other text, such as
        // "Old", gives false.
        acquiredAsNew_ = modQBObjLib::detail::NodeText(element) == "New";
        return true;
    }
    if (name == "FixedAssetSalesInfo") {
        // The sales elements are children of this node, so the flat table above cannot reach them.
        ReadSalesInfo(element);
        return true;
    }
    return reader.Read(*this, name, element);
}

void ItemFixedAsset::ReadSalesInfo(pugi::xml_node node) {
    static const Reader<I> reader{
        {"SalesDesc", Conv::Text, &I::salesDesc_},
        {"SalesDate", Conv::Date, &I::salesDate_},
        {"SalesPrice", Conv::Single, &I::salesPrice_},
        {"SalesExpense", Conv::Single, &I::salesExpense_},
    };
    // Text and comment nodes between the elements are skipped. The result of Read is not used, so
    // a child without a row is passed over and the caller still sees the aggregate as handled.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) reader.Read(*this, modQBObjLib::detail::BaseName(child), child);
}

void ItemFixedAsset::WriteSalesInfo(xmlBldr& builder) {
    builder.OpenAggregateOnly("FixedAssetSalesInfo");
    // Description and date go out only when set, price and expense regardless. An asset with just
    // a sales date therefore sends the date, a price of 0 and an expense of 0.
    Write<I>(*this, builder, {
        {"SalesDesc", Form::Text, &I::salesDesc_, When::Set, k3},
        {"SalesDate", Form::Date, &I::salesDate_, When::Set, k3},
        {"SalesPrice", Form::Single, &I::salesPrice_, When::Always, k3},
        {"SalesExpense", Form::Single, &I::salesExpense_, When::Always, k3},
    });
    // The name must match the one opened above, or the XML would not be well formed.
    builder.EndAggregate("FixedAssetSalesInfo");
}

namespace {

// Inverse of the AcquiredAs branch in ReadElement. Both request tables point to it, so the two
// spellings are kept in one place for writing.
void acquiredAs(ItemFixedAsset& i, xmlBldr& b) { b.CreateElement("AcquiredAs", i.AcquiredAsNew() ? "New" : "Old"); }

}  // namespace

void ItemFixedAsset::WriteAddXml(xmlBldr& builder) {
    // Optional texts marked Set are left out while empty, since a new record has no earlier value
    // to replace. The amounts marked Always are sent even at zero.
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::Bool10, &I::isActive_},
        {"AcquiredAs", Form::Call, {}, When::Always, {}, 0, nullptr, &acquiredAs},
        {"PurchaseDesc", Form::Text, &I::purchaseDesc_},
        {"PurchaseDate", Form::Date, &I::purchaseDate_, When::Set, k3},
        {"PurchaseCost", Form::Single, &I::purchaseCost_},
        {"VendorOrPayeeName", Form::Text, &I::vendorOrPayeeName_, When::Set, k3},
        {"AssetAccountRef", Form::RefByName, &I::assetAccount_},
        {"FixedAssetSalesInfo", Form::Call, {}, When::Always, {}, 0, &hasSalesInfo,
         [](I& i, xmlBldr& b) { i.WriteSalesInfo(b); }},
        {"AssetDesc", Form::Text, &I::assetDesc_, When::Set, k3},
        {"Location", Form::Text, &I::location_, When::Set, k3},
        {"PONumber", Form::Text, &I::poNumber_, When::Set, k3},
        {"SerialNumber", Form::Text, &I::serialNumber_, When::Set, k3},
        {"WarrantyExpDate", Form::Date, &I::warrantyExpDate_, When::Set, k3},
        {"Notes", Form::Text, &I::notes_, When::Set, k3},
        {"AssetNumber", Form::Text, &I::assetNumber_, When::Set, k3},
        {"CostBasis", Form::Single, &I::costBasis_, When::Always, k3},
        {"YearEndAccumulatedDepreciation", Form::Amount, &I::yearEndAccumulatedDepreciation_, When::Always, k3},
        {"YearEndBookValue", Form::Amount, &I::yearEndBookValue_, When::Always, k3},
    });
}

// ListID and EditSequence come first because qbXML uses them to find the saved record and to
// detect that it has changed since it was read.
void ItemFixedAsset::WriteModXml(xmlBldr& builder) {
    // Optional texts that are Set in the add table are Always here, so a text the caller has
    // emptied still travels: clearing Notes sends an empty Notes element, where leaving it out
    // would keep the old one. Dates stay on Set, so a null date is never written as a value.
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::Bool10, &I::isActive_},
        {"AcquiredAs", Form::Call, {}, When::Always, {}, 0, nullptr, &acquiredAs},
        {"PurchaseDesc", Form::Text, &I::purchaseDesc_},
        {"PurchaseDate", Form::Date, &I::purchaseDate_, When::Set, k3},
        {"PurchaseCost", Form::Single, &I::purchaseCost_},
        {"VendorOrPayeeName", Form::Text, &I::vendorOrPayeeName_, When::Always, k3},
        {"AssetAccountRef", Form::RefByName, &I::assetAccount_},
        {"FixedAssetSalesInfo", Form::Call, {}, When::Always, {}, 0, &hasSalesInfo,
         [](I& i, xmlBldr& b) { i.WriteSalesInfo(b); }},
        {"AssetDesc", Form::Text, &I::assetDesc_, When::Always, k3},
        {"Location", Form::Text, &I::location_, When::Always, k3},
        {"PONumber", Form::Text, &I::poNumber_, When::Always, k3},
        {"SerialNumber", Form::Text, &I::serialNumber_, When::Always, k3},
        {"WarrantyExpDate", Form::Date, &I::warrantyExpDate_, When::Set, k3},
        {"Notes", Form::Text, &I::notes_, When::Always, k3},
        {"AssetNumber", Form::Text, &I::assetNumber_, When::Always, k3},
        {"CostBasis", Form::Single, &I::costBasis_, When::Always, k3},
        {"YearEndAccumulatedDepreciation", Form::Amount, &I::yearEndAccumulatedDepreciation_, When::Always, k3},
        {"YearEndBookValue", Form::Amount, &I::yearEndBookValue_, When::Always, k3},
    });
}

// No step returns early, so one pass can report several problems: an asset with neither purchase
// date nor description gets both errors. Sales data is not checked here.
void ItemFixedAsset::Checks() {
    CheckItemName();
    CheckRequiredAccount(assetAccount_, "AssetAccount");
    if (ModConvertDtypes::IsNullDate(purchaseDate_))
        AddError(0x80040451, "PurchaseDate", "Fixed Assets require a purchase date");
    // This tests for zero length only, so a description made of a single space passes.
    if (purchaseDesc_.empty()) AddError(0x80040452, "PurchaseDesc", "Fixed Assets require a purchase description");
}
