// The items that hold one of the two sales records (service, non-inventory, other charge): the
// switch between the records, the state that a changed record shows on a saved item, the pxItem
// answers read through the record, the reader, the bodies and the checks they share. The kinds
// differ in the modify request's minimum version and in how two bodies carry the tax codes.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemEntity.h"
#include "plimbex/items/itemSalesOrPurchase.h"

#include <memory>
#include <string>

namespace plimbex {

// How a body carries the tax codes: by the session's edition (the non-US pair or SalesTaxCodeRef),
// or SalesTaxCodeRef in every edition, ListID first or full name first.
enum class TaxCodeForm : std::uint8_t { ByEdition, SalesTaxCodeListIDFirst, SalesTaxCodeByName };

struct SalesRecordBodies {
    std::int16_t modifyVersion;
    TaxCodeForm modifyTaxCodes;
    TaxCodeForm retTaxCodes;
};

}  // namespace plimbex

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

    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    ItemWithSalesRecord(const plimbex::ItemKind& kind, const plimbex::SalesRecordBodies& bodies)
        : ItemEntity(kind), bodies_(bodies) {}

    // Replaces the held record by a fresh, empty one of the kind the flag names.
    void SwitchRecord(bool salesAndPurchase);
    plimbex::ItemSalesRecord& Record() const;
    // A Clean item shows the state of its record.
    pwEnumObjectState ReportedState() const override;

    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    // The record is part of what was read, also when the reply left it out.
    void AfterLoad() override { Record().SetObjectState(pwObjectStateClean); }
    void Checks() override;
    void WriteTaxCodesAs(plimbex::TaxCodeForm form, xmlBldr& builder) const;

    const plimbex::SalesRecordBodies& bodies_;

    bool hasSalesAndPurchase_ = false;
    std::shared_ptr<itemSalesOrPurchase> salesOrPurchase_ = std::make_shared<itemSalesOrPurchase>();
    std::shared_ptr<itemSalesAndPurchase> salesAndPurchase_;
};
