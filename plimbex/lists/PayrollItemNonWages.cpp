// The non-wage payroll items collection.
#include "plimbex/lists/PayrollItemNonWages.h"

namespace {
constexpr plimbex::ListKind kPayrollItemNonWagesKind{pwListPayrollItemNonWage, pwListPayrollItemNonWage, "PayrollItemNonWage",
                                  pwObjectTypePayrollItemNonWage, "PayrollItemNonWageQueryRq", false};
}  // namespace

PayrollItemNonWages::PayrollItemNonWages() : ListCollection(kPayrollItemNonWagesKind) {}

std::int32_t PayrollItemNonWages::GetAll(std::int32_t, const std::string& sMDBPath) {
    return QueryActiveStatus("All", sMDBPath);
}

std::int32_t PayrollItemNonWages::GetActive(std::int32_t, const std::string& sMDBPath) {
    return QueryActiveStatus("ActiveOnly", sMDBPath);
}
