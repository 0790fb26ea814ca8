// What the inventory item and the inventory assembly share: the income, cost-of-goods and asset
// accounts, the preferred vendor, both prices and descriptions, the stock figures the accounting
// program reports, their reader, their bodies and their checks. The two kinds differ in the gates
// of their lets, in whether a modify carries the income account, and in a few elements of their
// own that the bodies leave them room for.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemEntity.h"

#include <cstdint>
#include <optional>
#include <string>

class PLIMBEX_API ItemWithStock : public ItemEntity {
public:
    bool IsActive() const { return isActive_; }
    void IsActive(bool value) {
        Gate();
        isActive_ = value;
    }
    std::string SalesTaxCode() const override { return salesTaxCode_.FullName(); }
    void SalesTaxCode(const std::string& value) { SetRef(salesTaxCode_, value); }
    std::string IncomeAccount() const { return incomeAccount_.FullName(); }
    void IncomeAccount(const std::string& value);
    std::string COGSAccount() const { return cogsAccount_.FullName(); }
    void COGSAccount(const std::string& value) { SetRef(cogsAccount_, value); }
    std::string AssetAccount() const { return assetAccount_.FullName(); }
    void AssetAccount(const std::string& value) { SetRef(assetAccount_, value); }
    std::string Vendor() const { return vendor_.FullName(); }
    void Vendor(const std::string& value) { SetRef(vendor_, value); }
    std::string SalesDescription() const override { return salesDescription_; }
    void SalesDescription(const std::string& value) {
        Gate();
        salesDescription_ = value;
    }
    float SalesPrice() const { return salesPrice_; }
    void SalesPrice(float value) {
        Gate();
        salesPrice_ = value;
    }
    std::string PurchaseDescription() const override { return purchaseDescription_; }
    void PurchaseDescription(const std::string& value) {
        Gate();
        purchaseDescription_ = value;
    }
    float PurchaseCost() const override { return purchaseCost_; }
    void PurchaseCost(float value) {
        Gate();
        purchaseCost_ = value;
    }
    using ItemEntity::TaxCodeForSale;
    void TaxCodeForSale(const std::string& value) { SetTaxCodeForSale(value, taxCodeMinimum_); }
    using ItemEntity::TaxCodeForPurchase;
    void TaxCodeForPurchase(const std::string& value) { SetTaxCodeForPurchase(value, taxCodeMinimum_); }

    float QuantityOnHand() const { return quantityOnHand_; }
    // Needs qbXML 2.0.
    float QuantityOnSalesOrder() const;
    float AverageCost() const { return averageCost_; }
    float QuantityOnOrder() const { return quantityOnOrder_; }

    // pxItem
    float SalesCost() const override { return salesPrice_; }
    bool HasSalesAndPurchase() override { return true; }

    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    enum class Body : std::uint8_t { Add, Modify, Ret };

    // taxCodeMinimum: the version from which a saved item takes new non-US tax codes;
    // modifyIncomeAccount: from which a modify request carries the income account (none: never).
    ItemWithStock(const plimbex::ItemKind& kind, qv::Currency taxCodeMinimum,
                  std::optional<qv::Currency> modifyIncomeAccount);

    // The kind's own elements of a body: after the asset account, and at the end.
    virtual void WriteAfterAccounts(xmlBldr& builder, Body body) = 0;
    virtual void WriteEnd(xmlBldr&, Body) {}

    // The gate of every let but the income account's and the tax codes'.
    virtual void Gate() = 0;
    virtual void GateIncomeAccount() = 0;
    void SetRef(pxListObjectRef& ref, const std::string& value);

    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

    qv::Currency taxCodeMinimum_;
    std::optional<qv::Currency> modifyIncomeAccount_;
    pxListObjectRef incomeAccount_{pwListAccounts};
    pxListObjectRef cogsAccount_{pwListAccounts};
    pxListObjectRef assetAccount_{pwListAccounts};
    pxListObjectRef vendor_{pwListVendors};
    std::string salesDescription_;
    float salesPrice_ = 0.0f;
    std::string purchaseDescription_;
    float purchaseCost_ = 0.0f;
    float quantityOnHand_ = 0.0f;
    float averageCost_ = 0.0f;
    float quantityOnOrder_ = 0.0f;
    float quantityOnSalesOrder_ = 0.0f;
    qv::Currency totalValue_;
    qv::DateValue inventoryDate_;
};
