// What every item kind offers its collection, transaction lines and the transfer program: the
// list-object answers an item gives the same way, and its kind, descriptions, prices and how it
// posts. It is an interface of its own beside pxListObject: through it ObjectState is the item's
// own stored state, while pxListObject reports a changed sub-record too.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

class pxErrors;
class pxListObjectRefs;

class PLIMBEX_API pxItem {
public:
    virtual ~pxItem() = default;

    virtual std::string ListID() const = 0;
    virtual std::string Name() const = 0;
    virtual qbEnumItemType ItemType() const = 0;
    std::string CollectionKey() const { return FullName(); }
    virtual std::shared_ptr<pxErrors> Errors() = 0;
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
    // Sets the state directly, with no check (the items collection's rename and offline load use it).
    virtual void ObjectState(pwEnumObjectState value) = 0;
    // The item's own stored state.
    virtual pwEnumObjectState ObjectState() const = 0;
    virtual std::string Parent() const = 0;
    virtual std::shared_ptr<pxListObjectRefs> Children() = 0;
    virtual std::string FullName() const = 0;
    virtual std::int16_t Sublevel() const = 0;
    virtual bool SupportsChildren() const = 0;
    virtual std::int32_t FromDom(pugi::xml_node obj) = 0;
    virtual bool Validate() = 0;
    // Library-internal rename: replaces Name (and so FullName) without a state change.
    virtual void SetName(const std::string& name) = 0;
};
