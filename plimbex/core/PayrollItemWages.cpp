// The wage payroll items collection.
#include "plimbex/core/PayrollItemWages.h"

namespace {
constexpr plimbex::ListKind kKind{pwListPayrollItemWages, pwListPayrollItemWages, "PayrollItemWage", pwObjectTypePayrollItemWage, "PayrollItemWageQueryRq", false};
}  // namespace

PayrollItemWages::PayrollItemWages() : ListCollection(kKind) {}
