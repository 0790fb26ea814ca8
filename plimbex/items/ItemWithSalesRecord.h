// The items that hold one of the two sales records (service, non-inventory, other charge): the
// switch between the records, the state that a changed record shows on a saved item, the pxItem
// answers read through the record, the reader they share and their checks.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemEntity.h"
#include "plimbex/items/itemSalesOrPurchase.h"

#include <memory>
#include <string>

class PLIMBEX_API ItemWithSalesRecord : public ItemEntity {
public:
    bool IsActive() const { return isActive_; }
    std::string SalesTaxCode() const override { return salesTaxCode_.FullName(); }
    bool HasSalesAndPurchase() override { return hasSalesAndPurchase_; }
    // None while the item holds the other record.
    std::shared_ptr<itemSalesOrPurchase> SalesOrPurchase() const { return salesOrPurchase_; }
    std::shared_ptr<itemSalesAndPurchase> SalesAndPurchase() const { return salesAndPurchase_; }

    std::string SalesDescription() const override;
    std::string PurchaseDescription() const override;
    bool SalesCostIsPercent() const override;
    bool PurchaseCostIsPercent() const override { return SalesCostIsPercent(); }
    float SalesCost() const override;
    float PurchaseCost() const override;
    bool ContainsExpenseAccount() override;

protected:
    using ItemEntity::ItemEntity;

    // Replaces the held record by a fresh, empty one of the kind the flag names.
    void SwitchRecord(bool salesAndPurchase);
    plimbex::ItemSalesRecord& Record() const;
    // A Clean item shows the state of its record.
    pwEnumObjectState ReportedState() const override;

    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    // The record is part of what was read, also when the reply left it out.
    void AfterLoad() override { Record().SetObjectState(pwObjectStateClean); }
    void Checks() override;
    void WriteRecordAdd(xmlBldr& builder) { Record().WriteAddXml(builder); }
    void WriteRecordMod(xmlBldr& builder) { Record().WriteModXml(builder); }

    bool hasSalesAndPurchase_ = false;
    std::shared_ptr<itemSalesOrPurchase> salesOrPurchase_ = std::make_shared<itemSalesOrPurchase>();
    std::shared_ptr<itemSalesAndPurchase> salesAndPurchase_;
};
