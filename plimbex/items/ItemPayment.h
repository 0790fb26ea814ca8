// A payment item: records a payment received on a sales form, with the account it is deposited
// to and the payment method. It is added, never modified; its references are set only while New.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemEntity.h"

#include <string>

class PLIMBEX_API ItemPayment : public ItemEntity {
public:
    ItemPayment();

    bool IsActive() const { return isActive_; }
    std::string DepositToAccount() const { return depositTo_.FullName(); }
    void DepositToAccount(const std::string& value) { SetReferenceNewOnly(depositTo_, value); }
    std::string PaymentMethod() const { return paymentMethod_.FullName(); }
    void PaymentMethod(const std::string& value) { SetReferenceNewOnly(paymentMethod_, value); }
    const std::string& Description() const { return description_; }
    void Description(const std::string& value) { description_ = value; }

    // pxItem
    std::string SalesDescription() const override { return description_; }

    std::int32_t XMLModify(xmlBldr& builder) override;
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override { CheckItemName(); }

private:
    using I = ItemPayment;

    std::string description_;
    pxListObjectRef depositTo_{pwListAccounts};
    pxListObjectRef paymentMethod_{pwListPaymentMethods};
};
