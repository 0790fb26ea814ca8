// A sales-tax group: a named set of sales-tax items charged together. Its rate is the sum of its
// members' rates. Asked through pxItemTax it taxes at that summed rate; its own CalculateTax adds
// each member's tax, rounded on its own, as the members give it. The two can differ in the last
// decimal. It is added, never modified.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxItemTax.h"
#include "plimbex/items/ItemEntity.h"
#include "plimbex/items/itemGroupLines.h"

#include <memory>
#include <string>

class ItemSalesTaxGroup;

namespace plimbex::detail {

// pxItemTax's CalculateTax of the group: the tax at the summed rate.
class PLIMBEX_API GroupItemTax : public pxItemTax {
public:
    qv::Currency CalculateTax(qv::Currency Amount) const final { return TaxAtSummedRate(Amount); }

protected:
    virtual qv::Currency TaxAtSummedRate(qv::Currency Amount) const = 0;
};

// The group's own CalculateTax: the sum of the members' taxes.
class PLIMBEX_API GroupOwnTax {
public:
    qv::Currency CalculateTax(qv::Currency Amount) const;
};

}  // namespace plimbex::detail

class PLIMBEX_API ItemSalesTaxGroup : public ItemEntity,
                                      public plimbex::detail::GroupItemTax,
                                      public plimbex::detail::GroupOwnTax {
public:
    ItemSalesTaxGroup();

    using plimbex::detail::GroupOwnTax::CalculateTax;

    bool IsActive() const { return isActive_; }
    const std::string& Description() const { return description_; }
    void Description(const std::string& value) { description_ = value; }
    std::shared_ptr<itemGroupLines> GroupLines();
    void GroupLines(std::shared_ptr<itemGroupLines> value) { lines_ = std::move(value); }

    // The sum of the members' rates; 0 without members. A member the company does not have, or
    // that is no sales-tax item, raises.
    qv::Currency TaxRate() const override;
    bool IsGroup() const override { return true; }
    // Whether the group or one of its members has exactly that name.
    bool ContainsTax(const std::string& TaxCode) const override;

    // pxItem
    std::string SalesDescription() const override { return description_; }

    std::int32_t XMLModify(xmlBldr& builder) override;
    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    qv::Currency TaxAtSummedRate(qv::Currency Amount) const override;
    void ResetOnLoad() override { linesRead_ = false; }
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    friend class plimbex::detail::GroupOwnTax;
    using I = ItemSalesTaxGroup;
    // The members in line order.
    std::vector<std::shared_ptr<pxItemTax>> Members() const;
    void WriteLines(xmlBldr& builder);

    std::string description_;
    std::shared_ptr<itemGroupLines> lines_ = std::make_shared<itemGroupLines>();
    bool linesRead_ = false;
};
