// The non-wage payroll items collection.
#include "plimbex/core/PayrollItemNonWages.h"

namespace {
// Sets up ListCollection for non-wage payroll items, whose list code is 24 and object type 60.
constexpr plimbex::ListKind kKind{pwListPayrollItemNonWage, pwListPayrollItemNonWage, "PayrollItemNonWage", pwObjectTypePayrollItemNonWage, "PayrollItemNonWageQueryRq", false};
}  // namespace

PayrollItemNonWages::PayrollItemNonWages() : ListCollection(kKind) {}
