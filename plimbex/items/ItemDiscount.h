// A discount item: subtracts an amount or a percentage on a sales form and posts it to one
// account. It is added, never modified: its account and sales tax code are set only while New,
// and so are its description, amount and percent flag, which no request of a saved item carries.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemEntity.h"

#include <optional>
#include <string>

class PLIMBEX_API ItemDiscount : public ItemEntity {
public:
    ItemDiscount();

    bool IsActive() const { return isActive_; }
    // The non-US tax code a reply names; empty for an item made in a US session.
    std::string TaxCode() const { return taxCode_ ? taxCode_->FullName() : std::string(); }
    std::string Account() const { return account_.FullName(); }
    void Account(const std::string& value) { SetReferenceNewOnly(account_, value); }
    std::string SalesTaxCode() const override { return salesTaxCode_.FullName(); }
    void SalesTaxCode(const std::string& value) { SetReferenceNewOnly(salesTaxCode_, value); }
    const std::string& Description() const { return description_; }
    void Description(const std::string& value) {
        MarkDirtyNewOnly(true);
        description_ = value;
    }
    qv::Currency Amount() const { return amount_; }
    void Amount(qv::Currency value) {
        MarkDirtyNewOnly(true);
        amount_ = value;
    }
    bool AmountIsPercent() const { return amountIsPercent_; }
    void AmountIsPercent(bool value) {
        MarkDirtyNewOnly(true);
        amountIsPercent_ = value;
    }

    // pxItem
    std::string SalesDescription() const override { return description_; }
    float SalesCost() const override;
    bool SalesCostIsPercent() const override { return amountIsPercent_; }

    std::int32_t XMLModify(xmlBldr& builder) override;
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    using I = ItemDiscount;
    static bool amountSet(const I& i) { return i.amount_.raw() != 0; }
    void WriteRate(xmlBldr& builder) const;

    pxListObjectRef account_{pwListAccounts};
    std::optional<pxListObjectRef> taxCode_;
    std::string description_;
    qv::Currency amount_;
    bool amountIsPercent_ = true;
};
