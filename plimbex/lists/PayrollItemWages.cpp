// The wage payroll items collection.
#include "plimbex/lists/PayrollItemWages.h"

namespace {
constexpr plimbex::ListKind kPayrollItemWagesKind{.listType = pwListPayrollItemWages,
                                  .recordListType = pwListPayrollItemWages,
                                  .className = "PayrollItemWage",
                                  .objectType = pwObjectTypePayrollItemWage,
                                  .queryName = "PayrollItemWageQueryRq",
                                  .hierarchical = false,
                                  .modifiesDirty = false,
                                  .singleValueStatus = true,
                                  .ownCommitBuilder = false,
                                  .dirtyRefusal = "InsertModRq not allowed"};
}  // namespace

PayrollItemWages::PayrollItemWages() : SimpleListCollection(kPayrollItemWagesKind) {}

std::shared_ptr<PayrollItemWage> PayrollItemWages::Add(const std::string& Name, const std::string& ExpenseAccount,
                                                       qbEnumWageType WageType) {
    auto item = std::make_shared<PayrollItemWage>();
    item->ExpenseAccount(ExpenseAccount);
    item->SetName(Name);
    item->WageType(WageType);
    AddMember(item);
    return item;
}
