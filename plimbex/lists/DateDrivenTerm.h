// Terms due on a fixed day of a month, with an optional discount up to a day of the month; one
// of the two kinds of the terms list. Its own fields can be set only while New.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxTerm.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <cstdint>

class PLIMBEX_API DateDrivenTerm : public SimpleListEntity, public pxTerm {
public:
    DateDrivenTerm();

    std::int16_t DayOfMonthDue() const { return dayOfMonthDue_; }
    void DayOfMonthDue(std::int16_t value);
    std::int16_t DueNextMonthDays() const { return dueNextMonthDays_; }
    void DueNextMonthDays(std::int16_t value);
    std::int16_t DiscountDayOfMonth() const { return discountDayOfMonth_; }
    void DiscountDayOfMonth(std::int16_t value);
    qv::Currency DiscountPercent() const override { return discountPercent_; }
    void DiscountPercent(qv::Currency value);

    // pxTerm. A day past a month's end runs on into the next month, day 0 is the last day of the
    // month before. Due: this month's due day unless the posting date lies more than
    // DueNextMonthDays after it, then the next month's. Discount: this month's discount day when
    // the posting date is on or before it, else the next month's. Both at midnight.
    bool IsDateDriven() const override { return true; }
    qv::DateValue CalculateDueDate(const qv::DateValue& PostDate) const override;
    qv::DateValue CalculateDiscountDate(const qv::DateValue& PostDate) const override;

    void WriteAddXml(xmlBldr& builder) override;
    // Its own elements of the offline body, between the common ones.
    void WriteRetFields(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;

private:
    std::int16_t dayOfMonthDue_ = 0, dueNextMonthDays_ = 0, discountDayOfMonth_ = 0;
    qv::Currency discountPercent_;
};
