// The employees collection.
#include "plimbex/core/Employees.h"

namespace {
// Sets up the shared list collection for employees by handing its constructor one constant
// descriptor.
constexpr plimbex::ListKind kKind{pwListEmployees, pwListEmployees, "Employee", pwObjectTypeEmployee, "EmployeeQueryRq", false};
}  // namespace

Employees::Employees() : ListCollection(kKind) {}
