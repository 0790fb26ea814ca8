// What every item kind offers beside the list-object contract: its kind, descriptions,
// prices and how it posts.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObject.h"

#include <string>

class PLIMBEX_API pxItem : public pxListObject {
public:
    virtual qbEnumItemType ItemType() const = 0;
    virtual std::string SalesDescription() const = 0;
    // The same text as SalesDescription for kinds with one description.
    virtual std::string PurchaseDescription() const = 0;
    virtual bool SalesCostIsPercent() const = 0;
    virtual bool PurchaseCostIsPercent() const = 0;
    virtual float SalesCost() const = 0;
    // 0 for kinds without a purchase cost.
    virtual float PurchaseCost() const = 0;
    // Full name of the item's sales-tax-code reference.
    virtual std::string SalesTaxCode() const = 0;
    virtual bool HasSalesAndPurchase() = 0;
    virtual bool ContainsExpenseAccount() = 0;
    using pxListObject::ObjectState;
    // Sets the state directly (the items collection's rename and offline load use it).
    virtual void ObjectState(pwEnumObjectState value) = 0;
    // Library-internal rename: replaces Name (and so FullName) without a state change.
    virtual void SetName(const std::string& name) = 0;
};
