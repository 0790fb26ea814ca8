// The base of every item kind: the list entity with what items add to it. It answers pxItem
// beside pxListObject, carries the kind's codes, derives the full name from the parent, holds the
// non-US tax-code references of the kinds that have them (made only when the session was non-US
// at creation), and runs the checks the kinds share. A kind states its codes and its differences
// in one ItemKind row and its elements in field tables.
#pragma once

#include "plimbex/core/ListEntity.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxItem.h"
#include "plimbex/core/pxListObjectRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DataExtensions;

namespace plimbex {

struct ItemKind {
    const char* className;                 // the source of the kind's errors
    qbEnumItemType itemType;
    pwEnumListObjectType objectType;
    const char* retElement;                // what the items collection reads the kind from
    bool hierarchical;                     // a parent, a sublevel and "Parent:Name" full names
    bool supportsChildren;
    bool children;                         // a Children collection at all
    bool nonUSTaxCodes;                    // TaxCodeForSale and TaxCodeForPurchase
    bool customFieldsSaved;                // SaveDataExtensions commits the custom fields from 3.0
};

namespace detail {

// The two sides of an item answer ObjectState differently: the list object reports a changed
// sub-record, the item interface its own stored state. Each side has its own final answer.
class PLIMBEX_API ItemListSide : public ListEntity {
public:
    pwEnumObjectState ObjectState() const final { return ReportedState(); }

protected:
    using ListEntity::ListEntity;
    virtual pwEnumObjectState ReportedState() const { return state_; }
};

class PLIMBEX_API ItemInterfaceSide : public pxItem {
public:
    pwEnumObjectState ObjectState() const final { return OwnState(); }
    void ObjectState(pwEnumObjectState value) final { SetOwnState(value); }

protected:
    virtual pwEnumObjectState OwnState() const = 0;
    virtual void SetOwnState(pwEnumObjectState value) = 0;
};

}  // namespace detail

}  // namespace plimbex

class PLIMBEX_API ItemEntity : public plimbex::detail::ItemListSide, public plimbex::detail::ItemInterfaceSide {
public:
    ~ItemEntity() override;

    // The state callers and the collection see (through pxListObject too).
    using ItemListSide::ObjectState;

    // Answered alike through pxListObject and pxItem.
    std::string ListID() const override { return listId_; }
    std::string Name() const override { return name_; }
    std::shared_ptr<pxErrors> Errors() override { return ListEntity::Errors(); }
    bool SupportsChildren() const override { return kind_.supportsChildren; }
    std::string Parent() const override { return ListEntity::Parent(); }
    std::shared_ptr<pxListObjectRefs> Children() override { return children_; }
    std::string FullName() const override { return ListEntity::FullName(); }
    std::string CollectionKey() const { return FullName(); }
    std::int16_t Sublevel() const override { return kind_.hierarchical ? sublevel_ : 0; }
    std::int32_t FromDom(pugi::xml_node obj) override {
        LoadFromDom(obj);
        return 0;
    }
    bool Validate() override { return ListEntity::Validate(); }
    qbEnumItemType ItemType() const override { return kind_.itemType; }

    // pxItem answers most kinds share; kinds override what differs.
    std::string SalesDescription() const override { return {}; }
    std::string PurchaseDescription() const override { return SalesDescription(); }
    bool SalesCostIsPercent() const override { return false; }
    bool PurchaseCostIsPercent() const override { return false; }
    float SalesCost() const override { return 0.0f; }
    float PurchaseCost() const override { return 0.0f; }
    std::string SalesTaxCode() const override { return {}; }
    bool HasSalesAndPurchase() override { return false; }
    bool ContainsExpenseAccount() override { return false; }

    std::shared_ptr<DataExtensions> CustomFields() { return CustomFieldsOf(); }
    std::shared_ptr<DataExtensions> ApplicationFields() { return ApplicationFieldsOf(); }
    bool SaveDataExtensions(const std::string& ListOrTxnId);

    // Internal members of the items collection: none checks or marks.
    void SetName(const std::string& name) override { name_ = name; }
    void SetIsActive(bool value) { isActive_ = value; }

    // The non-US tax codes; empty where the item has none (a US session at its creation).
    std::string TaxCodeForSale() const { return taxCodeForSale_ ? taxCodeForSale_->FullName() : std::string(); }
    std::string TaxCodeForPurchase() const {
        return taxCodeForPurchase_ ? taxCodeForPurchase_->FullName() : std::string();
    }

protected:
    explicit ItemEntity(const plimbex::ItemKind& kind);

    pwEnumObjectState OwnState() const override { return state_; }
    void SetOwnState(pwEnumObjectState value) override { state_ = value; }
    // A reply's custom and application field values go to the item's own collections.
    void ReadDataExt(pugi::xml_node node) override;

    // A reference let open only while the item is New; the new name drops the old ListID.
    void SetReferenceNewOnly(pxListObjectRef& ref, const std::string& fullName);
    // The non-US tax-code lets: refused in a US edition, then marked with the kind's minimum.
    void SetTaxCodeForSale(const std::string& fullName, qv::Currency minModifyVersion);
    void SetTaxCodeForPurchase(const std::string& fullName, qv::Currency minModifyVersion);
    // Reads the non-US tax-code elements into the references the item has; false (the unknown-
    // field hook) for an item made in a US session.
    bool ReadTaxCodes(std::string_view name, pugi::xml_node element);
    // A non-US edition writes the purchase and sale tax codes where a US one writes SalesTaxCodeRef.
    void WriteTaxCodes(xmlBldr& builder) const;
    void WriteSalesTaxCodeRef(xmlBldr& builder) const;

    // The shared checks: the name (31 characters), the parent (found, of the same kind), and the
    // references a kind requires (an empty one fails) or accepts when set.
    void CheckItemName();
    void CheckParent();
    void CheckRequiredRef(pxListObjectRef& ref, std::int64_t number, const std::string& field, const std::string& text);
    void CheckSetRef(pxListObjectRef& ref, std::int64_t number, const std::string& field, const std::string& text);
    void CheckRequiredAccount(pxListObjectRef& ref, const std::string& field);
    void CheckSalesTaxCode(const std::string& field = "SalesTaxCode");
    void CheckVendor(pxListObjectRef& ref);

    // Whether the account named resolves to an expense or other-expense account.
    static bool IsExpenseAccount(const std::string& accountFullName);

    const plimbex::ItemKind& kind_;
    pxListObjectRef salesTaxCode_{pwListSalesTaxCodes};
    std::optional<pxListObjectRef> taxCodeForSale_;
    std::optional<pxListObjectRef> taxCodeForPurchase_;
};
