// A sales-tax item: a named tax with a rate in percent and the agency it is paid to. It answers
// pxItemTax for transactions and sales-tax groups. Its lets need qbXML 3.0 on a saved item, and
// its rate travels exactly as stored.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/pxItemTax.h"
#include "plimbex/items/ItemEntity.h"

#include <string>

class PLIMBEX_API ItemSalesTax : public ItemEntity, public pxItemTax {
public:
    ItemSalesTax();

    bool IsActive() const { return isActive_; }
    const std::string& Description() const { return description_; }
    void Description(const std::string& value) {
        MarkDirty(plimbex::qbVersion(3));
        description_ = value;
    }
    qv::Currency TaxRate() const override { return taxRate_; }
    void TaxRate(qv::Currency value) {
        MarkDirty(plimbex::qbVersion(3));
        taxRate_ = value;
    }
    std::string Vendor() const { return vendor_.FullName(); }
    void Vendor(const std::string& value) { SetReference(vendor_, value, plimbex::qbVersion(3)); }

    // pxItemTax: the product rounded to four decimals, then divided by 100 and rounded again.
    bool IsGroup() const override { return false; }
    qv::Currency CalculateTax(qv::Currency Amount) const override;
    bool ContainsTax(const std::string& TaxCode) const override { return TaxCode == name_; }

    // pxItem
    std::string SalesDescription() const override { return description_; }
    float SalesCost() const override;
    bool SalesCostIsPercent() const override { return true; }

    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void Checks() override;

private:
    using I = ItemSalesTax;
    void WriteRate(xmlBldr& builder) const;

    std::string description_;
    qv::Currency taxRate_;
    pxListObjectRef vendor_{pwListVendors};
};
