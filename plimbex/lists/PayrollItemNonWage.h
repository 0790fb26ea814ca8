// A payroll item that is not a wage (addition, deduction, contribution, tax, direct deposit):
// read from the accounting program only, never added or changed through the library.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <cstdint>
#include <string>

class PLIMBEX_API PayrollItemNonWage : public SimpleListEntity {
public:
    PayrollItemNonWage();

    qbEnumNonWageType NonWageType() const { return static_cast<qbEnumNonWageType>(nonWageType_); }
    std::string ExpenseAccount() const { return expenseAccount_.FullName(); }
    std::string LiabilityAccount() const { return liabilityAccount_.FullName(); }
    // Checks nothing: true while Errors is empty.
    bool Validate() override;

    // The add body stays empty; the offline body is the record as read.
    void WriteAddXml(xmlBldr&) override {}
    // Its own elements of the offline body, between the common ones.
    void WriteRetFields(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;

private:
    std::int32_t nonWageType_ = 0;
    pxListObjectRef expenseAccount_, liabilityAccount_;
};
