// The sales-tax item: its codes, tax, the field tables of its bodies and its checks.
#include "plimbex/items/ItemSalesTax.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"
#include "plimbex/items/TaxArithmetic.h"

using namespace plimbex::fields;

namespace {

// Holds a tax rate in percent, computes tax from it and carries it through the add, modify and
// offline bodies. The three bodies share WriteRate, so the rate has the same text in each of them.
// Unlike the group items, this one has a real modify body, which is gated by version.
constexpr plimbex::ItemKind kItemSalesTaxKind{"ItemSalesTax", qbItemSalesTax, pwObjectTypeItemSalesTax, "ItemSalesTaxRet",
                                  false, false, true, false, false};

}  // namespace

ItemSalesTax::ItemSalesTax() : ItemEntity(kItemSalesTaxKind) {}

// For an amount of 19.99 at 8.25 the product is 164.9175; divided by 100 that is 1.649175, which
// rounds to 1.6492.
qv::Currency ItemSalesTax::CalculateTax(qv::Currency Amount) const { return plimbex::TaxOfProduct(Amount, taxRate_); }

// The result is a percentage, as SalesCostIsPercent says, not a price. Dividing the scaled integer
// in double leaves a single narrowing to float at the end: with four decimals, raw 83750 gives
// 8.375.
float ItemSalesTax::SalesCost() const {
    return static_cast<float>(static_cast<double>(taxRate_.raw()) / qv::Currency::Scale);
}

// The rate is read as an Amount into a Currency, so it keeps its decimals as a fixed-point value
// and does not pass through float.
bool ItemSalesTax::ReadElement(std::string_view name, pugi::xml_node element) {
    static const Reader<I> reader{
        {"ListID", Conv::Text, &I::listId_},
        {"Name", Conv::Text, &I::name_},
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"ItemDesc", Conv::Text, &I::description_},
        {"TaxRate", Conv::Amount, &I::taxRate_},
        {"TaxVendorRef", Conv::Ref, &I::vendor_},
    };
    return reader.Read(*this, name, element);
}

// The stored rate, not rounded to cents: 8.375 stays 8.375 in every request.
void ItemSalesTax::WriteRate(xmlBldr& builder) const { builder.CreateElement("TaxRate", plimbex::RateText(taxRate_)); }

void ItemSalesTax::WriteAddXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::Bool10, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"TaxRate", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteRate(b); }},
        {"TaxVendorRef", Form::RefByName, &I::vendor_},
    });
}

void ItemSalesTax::WriteModXml(xmlBldr& builder) {
    // The version is checked before the first element is written, so a refused modify adds nothing
    // to the builder.
    modQBObjLib::RequireVersion(3);
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"TaxRate", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteRate(b); }},
        {"TaxVendorRef", Form::RefByName, &I::vendor_},
    });
}

// The only body here with the dates and user data; the modify body shares ListID and EditSequence
// with it, and the add body has neither.
void ItemSalesTax::WriteRetXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"TimeCreated", Form::Date, &I::timeCreated_},
        {"TimeModified", Form::Date, &I::timeModified_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"TaxRate", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteRate(b); }},
        {"TaxVendorRef", Form::RefByName, &I::vendor_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}

void ItemSalesTax::Checks() {
    CheckItemName();
    CheckVendor(vendor_);
}
