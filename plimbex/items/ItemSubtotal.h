// A subtotal item: totals the lines above it on a sales form. It carries a name, a description
// and an active flag; nothing in it marks it Dirty, and its name checks have their own number
// and words.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/items/ItemEntity.h"

#include <string>

class PLIMBEX_API ItemSubtotal : public ItemEntity {
public:
    ItemSubtotal();

    bool IsActive() const { return isActive_; }
    const std::string& Description() const { return description_; }
    void Description(const std::string& value) { description_ = value; }
    std::string SalesDescription() const override { return description_; }

    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    using I = ItemSubtotal;

    std::string description_;
};
