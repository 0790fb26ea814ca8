// What both kinds of terms offer the transactions that compute due and discount dates.
// The empty date is ModConvertDtypes::NullDate().
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/PlimbexExport.h"

class PLIMBEX_API pxTerm {
public:
    virtual ~pxTerm() = default;

    virtual bool IsDateDriven() const = 0;
    virtual qv::DateValue CalculateDueDate(const qv::DateValue& PostDate) const = 0;
    virtual qv::DateValue CalculateDiscountDate(const qv::DateValue& PostDate) const = 0;
    // Percent units: 2 means 2 %.
    virtual qv::Currency DiscountPercent() const = 0;
};
