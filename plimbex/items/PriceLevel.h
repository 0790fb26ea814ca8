// A price level of the accounting program: a named pricing rule with a fixed percentage or
// per-item prices. Read-only: filled from query replies, it writes only the name and active flag
// of an add body and refuses a modify. The per-item prices are rebuilt at every read.
#pragma once

#include "plimbex/core/KeyedCollection.h"
#include "plimbex/core/ListEntity.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxListObjectRef.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>

class PLIMBEX_API levelPerItem {
public:
    pwEnumObjectState ObjectState() const { return pwObjectStateNew; }
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }
    pxListObjectRef& ItemRef() { return itemRef_; }
    std::string Item() const { return itemRef_.FullName(); }
    float CustomPrice() const { return customPrice_; }
    bool CustomPriceIsPercent() const { return customPriceIsPercent_; }

    // Internal members of the reader.
    void SetCustomPrice(float value) { customPrice_ = value; }
    void SetCustomPriceIsPercent(bool value) { customPriceIsPercent_ = value; }

private:
    std::any userData_;
    pxListObjectRef itemRef_{pwListItems};
    float customPrice_ = 0.0f;
    bool customPriceIsPercent_ = false;
};

// The per-item prices of one price level, keyed by the item's full name.
class PLIMBEX_API levelsPerItem {
public:
    using Entry = std::shared_ptr<levelPerItem>;

    bool ItemExists(std::int32_t position) const { return position >= 1 && position <= Count(); }
    bool ItemExists(std::string_view key) const { return entries_.Exists(key); }
    // A key or position that is not held raises error 5.
    Entry Item(std::int32_t position) const { return entries_.Item(position); }
    Entry Item(std::string_view key) const { return entries_.Item(key); }
    std::int32_t Count() const { return entries_.Count(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    void Remove(std::int32_t position) { entries_.Remove(position); }
    void Remove(std::string_view key) { entries_.Remove(key); }

    // Internal: reads one "PriceLevelPerItemRet" element; an item held already raises 457.
    Entry AddFromDom(pugi::xml_node node);

private:
    plimbex::KeyedCollection<Entry> entries_;
};

class PLIMBEX_API PriceLevel : public ListEntity {
public:
    PriceLevel();

    bool IsActive() const { return isActive_; }
    const std::string& PriceLevelType() const { return priceLevelType_; }
    float PriceLevelFixedPercentage() const { return fixedPercentage_; }
    // None when the price level had no per-item prices.
    std::shared_ptr<levelsPerItem> PriceLevelsPerItem() const { return perItem_; }

    std::int32_t XMLModify(xmlBldr& builder) override;
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    void ResetOnLoad() override { perItem_.reset(); }
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    using P = PriceLevel;

    std::string priceLevelType_;
    float fixedPercentage_ = 0.0f;
    std::shared_ptr<levelsPerItem> perItem_;
};
