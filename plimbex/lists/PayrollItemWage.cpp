// The wage item: its wage type texts (the two names of qbXML 1.x included), its expense account
// check and its field tables.
#include "plimbex/lists/PayrollItemWage.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {
constexpr SimpleListEntity::Simple kPayrollItemWageSimple{
    {"PayrollItemWage", pwObjectTypePayrollItemWage, pwListPayrollItemWages, false, false}, false,
    "XMLModify not allowed", true};
}  // namespace

PayrollItemWage::PayrollItemWage() : SimpleListEntity(kPayrollItemWageSimple), expenseAccount_(pwListAccounts) {}

void PayrollItemWage::WageType(qbEnumWageType value) {
    MarkDirtyNewOnly(true);
    wageType_ = value;
}

void PayrollItemWage::ExpenseAccount(const std::string& value) {
    MarkDirtyNewOnly(true);
    pxListObjectRef candidate(pwListAccounts);
    candidate.SetFullName(value);
    if (value.empty() || !modQBObjLib::RefExists(candidate))
        throw plimbex::ComError(0x800407E3, "Plimbex:PayrollItemWage", "Invalid account specified");
    expenseAccount_.SetFullName(value);
    expenseAccount_.SetListID({});
}

bool PayrollItemWage::Validate() { return Errors()->Count() == 0; }

bool PayrollItemWage::ReadElement(std::string_view name, pugi::xml_node element) {
    using W = PayrollItemWage;
    static const Reader<W> reader{
        {"IsActive", Conv::Bool, &W::isActive_},
        {"Name", Conv::Text, &W::name_},
        {"ExpenseAccountRef", Conv::Ref, &W::expenseAccount_},
    };
    if (name == "WageType") {
        std::string text = modQBObjLib::detail::NodeText(element);
        // qbXML 1.x named two of the types differently.
        if (plimbex::session().qbXMLVersionNumber < plimbex::qbVersion(2)) {
            if (text == "Salary") text = "Salary Regular";
            else if (text == "Hourly") text = "Hourly Regular";
        }
        wageType_ = modQBObjLib::EnumTable(pweWageType)->Item(text)->Code();
        return true;
    }
    return reader.Read(*this, name, element) || SimpleListEntity::ReadElement(name, element);
}

void PayrollItemWage::WriteAddXml(xmlBldr& builder) {
    using W = PayrollItemWage;
    Write<W>(*this, builder, {
        {"Name", Form::Text, &W::name_},
        {"IsActive", Form::BoolTF, &W::isActive_},
        {"WageType", Form::EnumTag, &W::wageType_, When::Always, {}, pweWageType},
        {"ExpenseAccountRef", Form::RefOwn, &W::expenseAccount_},
    });
}

void PayrollItemWage::WriteRetFields(xmlBldr& builder) {
    using W = PayrollItemWage;
    Write<W>(*this, builder, {
        {"WageType", Form::EnumKey, &W::wageType_, When::Always, {}, pweWageType},
    });
}
