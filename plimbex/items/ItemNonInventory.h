// A non-inventory part: bought or sold without a tracked quantity, with one of the two sales
// records. Only the items collection and a reply switch its record.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/items/ItemWithSalesRecord.h"

#include <string>

class PLIMBEX_API ItemNonInventory : public ItemWithSalesRecord {
public:
    ItemNonInventory();

    using ItemWithSalesRecord::IsActive;
    void IsActive(bool value) {
        modQBObjLib::CheckTxnModify(2, state_);
        isActive_ = value;
    }
    using ItemWithSalesRecord::SalesTaxCode;
    void SalesTaxCode(const std::string& value) {
        modQBObjLib::CheckTxnModify(2, state_);
        salesTaxCode_.SetFullName(value);
        salesTaxCode_.SetListID({});
    }
    using ItemEntity::TaxCodeForSale;
    void TaxCodeForSale(const std::string& value) { SetTaxCodeForSale(value, plimbex::qbVersion(3)); }
    using ItemEntity::TaxCodeForPurchase;
    void TaxCodeForPurchase(const std::string& value) { SetTaxCodeForPurchase(value, plimbex::qbVersion(3)); }

    // Internal member of the items collection.
    void SetHasSalesAndPurchase(bool Flag) { SwitchRecord(Flag); }
};
