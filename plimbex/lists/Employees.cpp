// The employees collection.
#include "plimbex/lists/Employees.h"

#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/lists/AddressParts.h"

namespace {
constexpr plimbex::ListKind kEmployeesKind{.listType = pwListEmployees,
                                  .recordListType = pwListEmployees,
                                  .className = "Employee",
                                  .objectType = pwObjectTypeEmployee,
                                  .queryName = "EmployeeQueryRq",
                                  .hierarchical = false,
                                  .ownCommitBuilder = true,
                                  .bareQueries = true,
                                  .nameFilterDataExtensions = true,
                                  .dateSpanActiveStatus = true,
                                  .dateSpanDataExtensions = true};
}  // namespace

Employees::Employees() : ListCollection(kEmployeesKind) {}

std::shared_ptr<pxListObject> Employees::NewMember(pugi::xml_node) { return std::make_shared<Employee>(); }

pwEnumObjectState Employees::CommitState(const pxListObject& member) const {
    auto* employee = dynamic_cast<Employee*>(const_cast<pxListObject*>(&member));
    if (employee == nullptr) return member.ObjectState();
    const pwEnumObjectState state = WithAddress(member.ObjectState(), employee->Address()->ObjectState());
    // A Clean employee with a Clean address still goes out when its earnings changed.
    if (state == pwObjectStateClean && employee->EarningsTypes()->ObjectState() == pwObjectStateDirty)
        return pwObjectStateDirty;
    return state;
}

void Employees::SaveExtensions(pxListObject& member) {
    if (auto* employee = dynamic_cast<Employee*>(&member)) employee->SaveDataExtensions(employee->ListID());
}

std::shared_ptr<Employee> Employees::Add(const std::string& Name, bool IsActive, const std::string& Salutation,
                                         const std::string& FirstName, const std::string& MiddleName,
                                         const std::string& LastName, const std::string& AddressLine1,
                                         const std::string& AddressLine2, const std::string& AddressLine3,
                                         const std::string& AddressCity, const std::string& AddressState,
                                         const std::string& AddressPostalCode, const std::string& AddressCountry,
                                         const std::string& PrintAs, const std::string& Phone,
                                         const std::string& AltPhone, const std::string& SSN, const std::string& Email,
                                         qbEnumEmployeeType EmployeeType, qbEnumGenderType Gender,
                                         const qv::DateValue& HiredDate, const qv::DateValue& ReleasedDate,
                                         const std::string& AccountNumber) {
    Errors()->Clear();
    CheckMaster();
    auto employee = std::make_shared<Employee>();
    employee->SetName(Name);
    employee->IsActive(IsActive);
    employee->Salutation(Salutation);
    employee->FirstName(FirstName);
    employee->MiddleName(MiddleName);
    employee->LastName(LastName);
    plimbex::setAddress(*employee->Address(), AddressLine1, AddressLine2, AddressLine3, AddressCity, AddressState,
                        AddressPostalCode, AddressCountry);
    employee->PrintAs(PrintAs);
    employee->Phone(Phone);
    employee->AltPhone(AltPhone);
    employee->SSN(SSN);
    employee->Email(Email);
    employee->EmployeeType(EmployeeType);
    employee->Gender(Gender);
    employee->AccountNumber(AccountNumber);
    if (!ModConvertDtypes::IsNullDate(HiredDate)) employee->HiredDate(HiredDate);
    if (!ModConvertDtypes::IsNullDate(ReleasedDate)) employee->ReleasedDate(ReleasedDate);
    AddMember(employee);
    return employee;
}
