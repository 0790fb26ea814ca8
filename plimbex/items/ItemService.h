// A service item: work the business sells or buys, with one of the two sales records.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/Session.h"
#include "plimbex/items/ItemWithSalesRecord.h"

#include <string>

class PLIMBEX_API ItemService : public ItemWithSalesRecord {
public:
    ItemService();

    void IsActive(bool value) {
        MarkDirty(plimbex::qbVersion(1));
        isActive_ = value;
    }
    using ItemWithSalesRecord::IsActive;
    using ItemWithSalesRecord::SalesTaxCode;
    void SalesTaxCode(const std::string& value) { SetReference(salesTaxCode_, value, plimbex::qbVersion(1)); }
    using ItemEntity::TaxCodeForSale;
    void TaxCodeForSale(const std::string& value) { SetTaxCodeForSale(value, plimbex::qbVersion(3)); }
    using ItemEntity::TaxCodeForPurchase;
    void TaxCodeForPurchase(const std::string& value) { SetTaxCodeForPurchase(value, plimbex::qbVersion(3)); }

    // Internal member of the items collection.
    void SetHasSalesAndPurchase(bool Flag) { SwitchRecord(Flag); }
};
