// What the sales-tax item and the sales-tax group offer beside pxItem.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"

#include <string>

class PLIMBEX_API pxItemTax {
public:
    virtual ~pxItemTax() = default;

    virtual bool IsGroup() const = 0;
    // The tax on a taxable amount: Amount x TaxRate / 100.
    virtual qv::Currency CalculateTax(qv::Currency Amount) const = 0;
    // A single item: whether its Name equals TaxCode; a group: whether TaxCode names the
    // group or one of its member items.
    virtual bool ContainsTax(const std::string& TaxCode) const = 0;
    // Percent; for a group the sum of its members' rates.
    virtual qv::Currency TaxRate() const = 0;
};
