// Reading and writing the CreditCardInfo aggregate.
#include "plimbex/lists/CreditCard.h"

#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"

#include <string_view>

void CreditCard::MarkDirty() {
    if (state_ != pwObjectStateNew) state_ = pwObjectStateDirty;
}

void CreditCard::CardNumber(const std::string& value) {
    MarkDirty();
    cardNumber_ = value;
}
void CreditCard::ExpirationMonth(std::int16_t value) {
    MarkDirty();
    expirationMonth_ = value;
}
void CreditCard::ExpirationYear(std::int16_t value) {
    MarkDirty();
    expirationYear_ = value;
}
void CreditCard::NameOnCard(const std::string& value) {
    MarkDirty();
    nameOnCard_ = value;
}
void CreditCard::Address(const std::string& value) {
    MarkDirty();
    address_ = value;
}
void CreditCard::PostalCode(const std::string& value) {
    MarkDirty();
    postalCode_ = value;
}

bool CreditCard::IsEmpty() const {
    return cardNumber_.empty() && nameOnCard_.empty() && address_.empty() && postalCode_.empty() &&
           expirationMonth_ == 0 && expirationYear_ == 0;
}

void CreditCard::LoadFromDom(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        std::string text = modQBObjLib::detail::NodeText(child);
        if (name == "CreditCardNumber") cardNumber_ = std::move(text);
        else if (name == "ExpirationMonth") expirationMonth_ = ModConvertDtypes::StrToInt16(text);
        else if (name == "ExpirationYear") expirationYear_ = ModConvertDtypes::StrToInt16(text);
        else if (name == "NameOnCard") nameOnCard_ = std::move(text);
        else if (name == "CreditCardAddress") address_ = std::move(text);
        else if (name == "CreditCardPostalCode") postalCode_ = std::move(text);
        else modQBObjLib::LogUnknownField("CreditCard", "Unknown Field: " + std::string(name));
    }
    state_ = pwObjectStateClean;
}

std::int32_t CreditCard::WriteXml(xmlBldr& builder, bool) {
    builder.CreateElement("CreditCardNumber", cardNumber_);
    if (expirationMonth_ != 0) builder.CreateElement("ExpirationMonth", std::to_string(expirationMonth_));
    if (expirationYear_ != 0) builder.CreateElement("ExpirationYear", std::to_string(expirationYear_));
    builder.CreateElement("NameOnCard", nameOnCard_);
    builder.CreateElement("CreditCardAddress", address_);
    builder.CreateElement("CreditCardPostalCode", postalCode_);
    return 0;
}
