// The non-wage payroll item: its field tables.
#include "plimbex/lists/PayrollItemNonWage.h"

#include "plimbex/core/EntityFields.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {
constexpr SimpleListEntity::Simple kPayrollItemNonWageSimple{
    {"PayrollItemNonWage", pwObjectTypePayrollItemNonWage, pwListPayrollItemNonWage, false, false}, true,
    "XMLModify not allowed", true};
}  // namespace

PayrollItemNonWage::PayrollItemNonWage()
    : SimpleListEntity(kPayrollItemNonWageSimple), expenseAccount_(pwListAccounts), liabilityAccount_(pwListAccounts) {}

bool PayrollItemNonWage::Validate() { return Errors()->Count() == 0; }

bool PayrollItemNonWage::ReadElement(std::string_view name, pugi::xml_node element) {
    using N = PayrollItemNonWage;
    static const Reader<N> reader{
        {"NonWageType", Conv::EnumKey, &N::nonWageType_, pwePayrollItemNonWage},
        {"ExpenseAccountRef", Conv::Ref, &N::expenseAccount_},
        {"LiabilityAccountRef", Conv::Ref, &N::liabilityAccount_},
    };
    return reader.Read(*this, name, element) || SimpleListEntity::ReadElement(name, element);
}

void PayrollItemNonWage::WriteRetFields(xmlBldr& builder) {
    using N = PayrollItemNonWage;
    Write<N>(*this, builder, {
        {"NonWageType", Form::EnumKey, &N::nonWageType_, When::Always, {}, pwePayrollItemNonWage},
    });
}
