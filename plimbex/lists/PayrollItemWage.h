// A wage item of the payroll item list: a name, a wage type and the expense account the wages
// are booked to. Its wage type and account can be set only while New; the account must exist.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/SimpleListEntity.h"

#include <cstdint>
#include <string>

class PLIMBEX_API PayrollItemWage : public SimpleListEntity {
public:
    PayrollItemWage();

    qbEnumWageType WageType() const { return static_cast<qbEnumWageType>(wageType_); }
    // Any code is stored; one outside the table fails only when a body is written.
    void WageType(qbEnumWageType value);
    std::string ExpenseAccount() const { return expenseAccount_.FullName(); }
    // 0x800407E3 (source "Plimbex:PayrollItemWage") unless an account of that name exists.
    void ExpenseAccount(const std::string& value);
    // Checks nothing: true while Errors is empty.
    bool Validate() override;

    void WriteAddXml(xmlBldr& builder) override;
    // Its own elements of the offline body, between the common ones.
    void WriteRetFields(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;

private:
    std::int32_t wageType_ = 0;
    pxListObjectRef expenseAccount_;
};
