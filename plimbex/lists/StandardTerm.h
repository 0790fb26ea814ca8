// Terms due a number of days after the transaction date, with an optional early-payment
// discount; one of the two kinds of the terms list. Its own fields can be set only while New.
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/pxTerm.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <cstdint>
#include <string>

class PLIMBEX_API StandardTerm : public SimpleListEntity, public pxTerm {
public:
    StandardTerm();

    // The days as decimal text; a let that is not a 16-bit number raises the conversion error.
    std::string DueDays() const { return std::to_string(dueDays_); }
    void DueDays(const std::string& value);
    std::string DiscountDays() const { return std::to_string(discountDays_); }
    void DiscountDays(const std::string& value);
    qv::Currency DiscountPercent() const override { return discountPercent_; }
    void DiscountPercent(qv::Currency value);

    // pxTerm: the due date keeps the posting date's time of day; no discount days, no date.
    bool IsDateDriven() const override { return false; }
    qv::DateValue CalculateDueDate(const qv::DateValue& PostDate) const override;
    qv::DateValue CalculateDiscountDate(const qv::DateValue& PostDate) const override;

    void WriteAddXml(xmlBldr& builder) override;
    // Its own elements of the offline body, between the common ones.
    void WriteRetFields(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;

private:
    std::int16_t dueDays_ = 0, discountDays_ = 0;
    qv::Currency discountPercent_;
};
