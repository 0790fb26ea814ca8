// The payment item: its codes and the field tables of its bodies.
#include "plimbex/items/ItemPayment.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/modQBObjLib.h"

using namespace plimbex::fields;

namespace {

// Maps a payment item to and from XML through one table for reading and one for each body it can
// write. The deposit account and the payment method are held as list references, so they are read
// and written as references and not as plain text. Both modify methods end in the same error.
constexpr plimbex::ItemKind kItemPaymentKind{"ItemPayment", qbItemPayment, pwObjectTypeItemPayment, "ItemPaymentRet",
                                  false, false, true, false, false};

}  // namespace

ItemPayment::ItemPayment() : ItemEntity(kItemPaymentKind) {}

// The function has no return statement and relies on the call to raise.
std::int32_t ItemPayment::XMLModify(xmlBldr&) { modQBObjLib::RaiseObjectError("ItemPayment", "XMLModify not supported"); }

void ItemPayment::WriteModXml(xmlBldr& builder) { XMLModify(builder); }

// The table is built once and shared by all payment items; it holds member pointers, so each call
// applies it to its own object.
bool ItemPayment::ReadElement(std::string_view name, pugi::xml_node element) {
    static const Reader<I> reader{
        {"ListID", Conv::Text, &I::listId_},
        {"Name", Conv::Text, &I::name_},
        {"TimeCreated", Conv::Date, &I::timeCreated_},
        {"TimeModified", Conv::Date, &I::timeModified_},
        {"EditSequence", Conv::Text, &I::editSequence_},
        {"IsActive", Conv::Bool, &I::isActive_},
        {"ItemDesc", Conv::Text, &I::description_},
        {"DepositToAccountRef", Conv::Ref, &I::depositTo_},
        {"PaymentMethodRef", Conv::Ref, &I::paymentMethod_},
    };
    return reader.Read(*this, name, element);
}

// The deposit account goes out as RefOwn here but as RefByName in the offline body, so the two
// tables cannot be merged as they stand.
void ItemPayment::WriteAddXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"DepositToAccountRef", Form::RefOwn, &I::depositTo_},
        {"PaymentMethodRef", Form::RefByName, &I::paymentMethod_},
    });
}

void ItemPayment::WriteRetXml(xmlBldr& builder) {
    Write<I>(*this, builder, {
        {"ListID", Form::Text, &I::listId_},
        {"TimeCreated", Form::Date, &I::timeCreated_},
        {"TimeModified", Form::Date, &I::timeModified_},
        {"EditSequence", Form::Text, &I::editSequence_},
        {"Name", Form::Text, &I::name_},
        {"IsActive", Form::BoolTF, &I::isActive_},
        {"ItemDesc", Form::Text, &I::description_},
        {"DepositToAccountRef", Form::RefByName, &I::depositTo_},
        {"PaymentMethodRef", Form::RefByName, &I::paymentMethod_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](I& i, xmlBldr& b) { i.WriteUserData(b); }},
    });
}
