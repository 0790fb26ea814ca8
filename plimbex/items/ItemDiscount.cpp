// The discount item: its codes, the field tables of its bodies and its checks.
#include "plimbex/items/ItemDiscount.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {

// Maps a discount item between its members and its XML bodies through field tables: one reads
// reply elements, two write the add and reply bodies. The rate is a single amount with a percent
// flag, and that flag goes with the element name in both directions. A modify request is refused
// in XMLModify, which WriteModXml also goes through. The kind row turns off the base's sale and
// purchase tax codes, and the item keeps one tax code of its own instead.
constexpr plimbex::ItemKind kItemDiscountKind{"ItemDiscount", qbItemDiscount, pwObjectTypeItemDiscount, "ItemDiscountRet",
                                  true, true, true, false, true};

}  // namespace

ItemDiscount::ItemDiscount() : ItemEntity(kItemDiscountKind) {
    // ReadElement tests this optional, so the edition of the session at construction decides
    // whether a later TaxCodeRef is kept.
    if (plimbex::session().isNonUS) taxCode_.emplace();
}

float ItemDiscount::SalesCost() const {
    // The division runs in double and is narrowed last, so a raw value of two and a half times
    // Scale gives 2.5. A float can round a large amount, while Amount() stays exact.
    return static_cast<float>(static_cast<double>(amount_.raw()) / qv::Currency::Scale);
}

// Nothing is returned here, so the function relies on RaiseObjectError leaving by an exception.
std::int32_t ItemDiscount::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("ItemDiscount", "Modify not allowed"); }

void ItemDiscount::WriteModXml(xmlBldr& builder) { XMLModify(builder); }

bool ItemDiscount::ReadElement(std::string_view name, pugi::xml_node element) {
    // Both rate rows fill amount_, and their last column is the flag stored with it: a
    // DiscountRatePercent of 10 gives an amount of 10 with amountIsPercent_ true.
    static const Reader<I> reader{
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"FullName", Conv::Text, &I::storedFullName_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"ItemDesc", Conv::Text, &I::description_},
        {"ListID", Conv::Text, &I::listId_},
        {"Name", Conv::Text, &I::name_},
        {"Sublevel", Conv::Int16, &I::sublevel_},
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
        {"DiscountRate", Conv::Amount, &I::amount_, 0, &I::amountIsPercent_, false},
        {"DiscountRatePercent", Conv::Amount, &I::amount_, 0, &I::amountIsPercent_, true},
        {"ParentRef", Conv::Ref, &I::parent_},
        {"SalesTaxCodeRef", Conv::Ref, &I::salesTaxCode_},
        {"AccountRef", Conv::Ref, &I::account_},
    };
    if (name == "TaxCodeRef" && taxCode_) {
        taxCode_->LoadFromDom(element);
        return true;
    }
    return reader.Read(*this, name, element);
}

void ItemDiscount::WriteRate(xmlBldr& builder) const {
    builder.CreateElement(amountIsPercent_ ? "DiscountRatePercent" : "DiscountRate",
                          ModConvertDtypes::CurToStr4(amount_) + "0");
}

void ItemDiscount::WriteAddXml(xmlBldr& builder) {
    // Rows are in the order of the request, and qbXML is strict about element order, so a new row
    // needs its proper place. A zero amount fails amountSet and leaves the rate out.
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::Bool10, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"ItemDesc", Form::Text, &I::description_},
        {"SalesTaxCodeRef", Form::RefByName, &I::salesTaxCode_},
        {"", Form::Call, {}, When::Always, {}, 0, &amountSet, [](I& i, xmlBldr& b) { i.WriteRate(b); }},
        {"AccountRef", Form::RefByName, &I::account_},
    });
}

void ItemDiscount::WriteRetXml(xmlBldr& builder) {
    // The rate row has no predicate here, so a zero amount is still written, unlike in the add
    // request.
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"TimeCreated", Form::Date, &I::timeCreated_},
        {"TimeModified", Form::Date, &I::timeModified_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ParentRef", Form::RefByName, &I::parent_},
        {"Sublevel", Form::Int, &I::sublevel_},
        {"ItemDesc", Form::Text, &I::description_},
        {"SalesTaxCodeRef", Form::RefByName, &I::salesTaxCode_},
        {"", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteRate(b); }},
        {"AccountRef", Form::RefByName, &I::account_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}

void ItemDiscount::Checks() {
    CheckItemName();
    CheckParent();
    CheckSalesTaxCode("ItemDiscount.SalesTaxCode");
    // The account is required, so an empty one is an error, while an empty sales tax code passes
    // the check above.
    CheckRequiredAccount(account_, "Account");
}
