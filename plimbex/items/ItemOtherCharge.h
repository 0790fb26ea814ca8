// An other-charge item (freight, a fee, a deposit), with one of the two sales records and a public
// switch between them; its modify request needs qbXML 3.0.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/Session.h"
#include "plimbex/items/ItemWithSalesRecord.h"

#include <string>

class PLIMBEX_API ItemOtherCharge : public ItemWithSalesRecord {
public:
    ItemOtherCharge();

    using ItemWithSalesRecord::IsActive;
    void IsActive(bool value) {
        MarkDirty(plimbex::qbVersion(1));
        isActive_ = value;
    }
    using ItemWithSalesRecord::SalesTaxCode;
    void SalesTaxCode(const std::string& value) { SetReference(salesTaxCode_, value, plimbex::qbVersion(1)); }
    using ItemEntity::TaxCodeForSale;
    void TaxCodeForSale(const std::string& value) { SetTaxCodeForSale(value, plimbex::qbVersion(3)); }
    using ItemEntity::TaxCodeForPurchase;
    void TaxCodeForPurchase(const std::string& value) { SetTaxCodeForPurchase(value, plimbex::qbVersion(3)); }
    using ItemWithSalesRecord::HasSalesAndPurchase;
    // Every call replaces the record with an empty one, also for the flag the item already has.
    void HasSalesAndPurchase(bool value) {
        MarkDirty(plimbex::qbVersion(1));
        SwitchRecord(value);
    }
};
