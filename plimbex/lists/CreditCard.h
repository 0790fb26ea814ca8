// The credit-card information a customer keeps: number, expiry, name on the card, billing street
// line and postal code. A sub-record of the customer with a state of its own, so the customer
// reports itself changed when only the card changed.
#pragma once

#include "plimbex/core/EntitySubRecord.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <string>

class PLIMBEX_API CreditCard : public EntitySubRecord {
public:
    // Kept with the card only; never read from or written to a request.
    const std::string& AuthCode() const { return authCode_; }
    void AuthCode(const std::string& value) { authCode_ = value; }
    pwEnumObjectState ObjectState() const override { return state_; }
    // Each let marks a saved card Dirty (also when the value does not change), then stores.
    const std::string& CardNumber() const { return cardNumber_; }
    void CardNumber(const std::string& value);
    std::int16_t ExpirationMonth() const { return expirationMonth_; }
    void ExpirationMonth(std::int16_t value);
    std::int16_t ExpirationYear() const { return expirationYear_; }
    void ExpirationYear(std::int16_t value);
    const std::string& NameOnCard() const { return nameOnCard_; }
    void NameOnCard(const std::string& value);
    const std::string& Address() const { return address_; }
    void Address(const std::string& value);
    const std::string& PostalCode() const { return postalCode_; }
    void PostalCode(const std::string& value);
    bool IsEmpty() const override;

    // Internal members of the customer.
    void SetObjectState(pwEnumObjectState state) override { state_ = state; }
    void LoadFromDom(pugi::xml_node node) override;
    // The children of "CreditCardInfo", which the customer opens and closes.
    std::int32_t WriteXml(xmlBldr& builder, bool unused = false) override;

private:
    void MarkDirty();

    std::string authCode_, cardNumber_, nameOnCard_, address_, postalCode_;
    std::int16_t expirationMonth_ = 0;
    std::int16_t expirationYear_ = 0;
    pwEnumObjectState state_ = pwObjectStateNew;
};
