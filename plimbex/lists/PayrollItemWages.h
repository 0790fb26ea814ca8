// The company's wage payroll items: the list collection frame with its row of constants. Any
// instance adds (only the master commits), and there is no Delete.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/PayrollItemWage.h"
#include "plimbex/lists/SimpleListCollection.h"

#include <memory>
#include <string>

class PLIMBEX_API PayrollItemWages : public SimpleListCollection<PayrollItemWage> {
public:
    PayrollItemWages();

    // The expense account is resolved at once: 0x800407E3 "Invalid account specified" for one
    // the accounting program does not know (or none), and nothing is added.
    std::shared_ptr<PayrollItemWage> Add(const std::string& Name, const std::string& ExpenseAccount = {},
                                         qbEnumWageType WageType = static_cast<qbEnumWageType>(0));
    std::int32_t Delete(const std::string& ListID, bool bRemove = true) = delete;
};
