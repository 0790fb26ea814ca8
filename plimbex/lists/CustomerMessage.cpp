// The customer message: its add body and its check.
#include "plimbex/lists/CustomerMessage.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {
constexpr SimpleListEntity::Simple kCustomerMessageSimple{
    {"CustomerMessage", pwObjectTypeCustomerMessage, pwListCustomerMessages, false, false}, false, "Modify not allowed",
    false};
}  // namespace

CustomerMessage::CustomerMessage() : SimpleListEntity(kCustomerMessageSimple) {}

void CustomerMessage::WriteAddXml(xmlBldr& builder) {
    using M = CustomerMessage;
    Write<M>(*this, builder, {
        {"Name", Form::Text, &M::name_, When::Set},
        {"IsActive", Form::Bool10, &M::isActive_},
    });
}

void CustomerMessage::Checks() {
    CheckRequiredName(101, 0x80040960, "Message cannot exceed 101 characters");
}
