// The customer message: its add body and its check.
#include "plimbex/lists/CustomerMessage.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {
constexpr SimpleListEntity::Simple kSimple{
    {"CustomerMessage", pwObjectTypeCustomerMessage, pwListCustomerMessages, false, false}, false, "Modify not allowed",
    false};
}  // namespace

CustomerMessage::CustomerMessage() : SimpleListEntity(kSimple) {}

void CustomerMessage::WriteAddXml(xmlBldr& builder) {
    using M = CustomerMessage;
    Write<M>(*this, builder, {
        {"Name", Form::Text, &M::name_, When::Set},
        {"IsActive", Form::Bool10, &M::isActive_},
    });
}

void CustomerMessage::Checks() {
    if (name_.empty()) AddError(0x800403F4, "Name", "Name cannot be null");
    else CheckLength(name_, 101, 0x80040960, "Name", "Message cannot exceed 101 characters");
}
