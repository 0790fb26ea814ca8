// The items with a sales record: the switch, the combined state, the reader and the checks.
#include "plimbex/items/ItemWithSalesRecord.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

// Keeps one of two sales records in an item and answers through whichever it holds. The flag and
// the two pointers change together here, and every other method trusts the flag to name the
// pointer that is set. A reply switches to the record its element names and then loads it; the
// writers place the record's own body after the item's fields, and the checks bring its errors
// into the item's list. A caller must therefore switch first and fetch the record afterwards,
// because a switch leaves an earlier pointer with a record the item no longer uses.
void ItemWithSalesRecord::SwitchRecord(bool salesAndPurchase) {
    if (salesAndPurchase) {
        // Made before the other record is dropped, so a failed allocation leaves the item with its
        // old record and a matching flag.
        salesAndPurchase_ = std::make_shared<itemSalesAndPurchase>();
        salesOrPurchase_.reset();
    } else {
        salesOrPurchase_ = std::make_shared<itemSalesOrPurchase>();
        salesAndPurchase_.reset();
    }
    hasSalesAndPurchase_ = salesAndPurchase;
}

// Never meets a null pointer: the flag starts false beside a ready one-sided record, and
// SwitchRecord keeps both in step.
plimbex::ItemSalesRecord& ItemWithSalesRecord::Record() const {
    if (hasSalesAndPurchase_) return *salesAndPurchase_;
    return *salesOrPurchase_;
}

// The item's own state wins unless it is Clean. A Clean item with a Dirty record thus reports
// Dirty, while a New item stays New whatever its record says.
pwEnumObjectState ItemWithSalesRecord::ReportedState() const {
    if (state_ != pwObjectStateClean) return state_;
    return Record().ObjectState();
}

std::string ItemWithSalesRecord::SalesDescription() const {
    return hasSalesAndPurchase_ ? salesAndPurchase_->SalesDescription() : salesOrPurchase_->Description();
}

// The one-sided record has a single description, so the sales and purchase answers are then the
// same text.
std::string ItemWithSalesRecord::PurchaseDescription() const {
    return hasSalesAndPurchase_ ? salesAndPurchase_->PurchaseDescription() : salesOrPurchase_->Description();
}

// Only the one-sided record can hold a percentage; with both sides the costs are plain prices.
bool ItemWithSalesRecord::SalesCostIsPercent() const {
    return hasSalesAndPurchase_ ? false : salesOrPurchase_->AmountIsPercent();
}

float ItemWithSalesRecord::SalesCost() const {
    return hasSalesAndPurchase_ ? salesAndPurchase_->SalesPrice() : salesOrPurchase_->Amount();
}

// With the one-sided record this equals SalesCost: an amount of 40 is both the sales and the
// purchase cost.
float ItemWithSalesRecord::PurchaseCost() const {
    return hasSalesAndPurchase_ ? salesAndPurchase_->PurchaseCost() : salesOrPurchase_->Amount();
}

bool ItemWithSalesRecord::ContainsExpenseAccount() {
    // The empty test spares IsExpenseAccount a lookup without a name.
    if (hasSalesAndPurchase_ || salesOrPurchase_->Account().empty()) return false;
    return IsExpenseAccount(salesOrPurchase_->Account());
}

bool ItemWithSalesRecord::ReadElement(std::string_view name, pugi::xml_node element) {
    using I = ItemWithSalesRecord;
    static const Reader<I> reader{
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"FullName", Conv::Text, &I::storedFullName_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"ListID", Conv::Text, &I::listId_},
        {"Name", Conv::Text, &I::name_},
        {"Sublevel", Conv::Int16, &I::sublevel_},
        {"ParentRef", Conv::Ref, &I::parent_},
        {"SalesTaxCodeRef", Conv::Ref, &I::salesTaxCode_},
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
    };
    if (name == "SalesOrPurchase" || name == "SalesAndPurchase") {
        // The switch must precede the load, since Record() then returns the fresh record and no
        // value of an earlier one survives.
        SwitchRecord(name == "SalesAndPurchase");
        Record().LoadFromDom(element);
        return true;
    }
    // The tax code reader is tried only for elements the table did not take.
    return reader.Read(*this, name, element) || ReadTaxCodes(name, element);
}

void ItemWithSalesRecord::Checks() {
    CheckItemName();
    CheckParent();
    CheckSalesTaxCode();
    plimbex::ItemSalesRecord& record = Record();
    // The record collects errors in its own list, so they are copied over one by one with number,
    // field and description.
    record.Validate();
    for (const auto& error : *record.Errors()) AddError(error->Number(), error->Field(), error->Description());
}

void ItemWithSalesRecord::WriteTaxCodesAs(plimbex::TaxCodeForm form, xmlBldr& builder) const {
    std::string tag;
    switch (form) {
    case plimbex::TaxCodeForm::ByEdition: WriteTaxCodes(builder); break;
    case plimbex::TaxCodeForm::SalesTaxCodeListIDFirst: salesTaxCode_.WriteXml(builder, tag); break;
    case plimbex::TaxCodeForm::SalesTaxCodeByName: WriteSalesTaxCodeRef(builder); break;
    }
}

void ItemWithSalesRecord::WriteAddXml(xmlBldr& builder) {
    using I = ItemWithSalesRecord;
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteTaxCodes(b); }},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.Record().WriteAddXml(b); }},
    });
}

void ItemWithSalesRecord::WriteModXml(xmlBldr& builder) {
    using I = ItemWithSalesRecord;
    // Checked before the first element is written; the minimum comes from the kind's bodies_.
    modQBObjLib::RequireVersion(bodies_.modifyVersion);
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr,
         [](I& i, xmlBldr& b) { i.WriteTaxCodesAs(i.bodies_.modifyTaxCodes, b); }},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.Record().WriteModXml(b); }},
    });
}

// The record goes out through its add writer here as well, as only a modify request has a record
// body of its own.
void ItemWithSalesRecord::WriteRetXml(xmlBldr& builder) {
    using I = ItemWithSalesRecord;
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
        {"", Form::Call, {}, When::Always, {}, 0, nullptr,
         [](I& i, xmlBldr& b) { i.WriteTaxCodesAs(i.bodies_.retTaxCodes, b); }},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.Record().WriteAddXml(b); }},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}
