// The company's list of employees: the list collection frame with its row of constants, plus an
// Add of the employee's name, personal data, address and dates, the modify of an employee whose
// address or earnings changed, and the custom-field names of employees.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/ListCollection.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/Employee.h"

#include <memory>
#include <string>
#include <vector>

class PLIMBEX_API Employees : public plimbex::ListCollection {
public:
    Employees();

    // The names of the company's custom fields assigned to employees, every one of them,
    // gathered on the first read.
    std::vector<std::string> CustomFieldNames() { return CustomFieldNamesOfKind(); }

    // Empties Errors first; only on the master collection (0x800403FD). Keyed by the name (a name
    // already held raises 457 and adds nothing); New; nothing is sent. A zero HiredDate or
    // ReleasedDate is left unset.
    std::shared_ptr<Employee> Add(const std::string& Name = {}, bool IsActive = true, const std::string& Salutation = {},
                                  const std::string& FirstName = {}, const std::string& MiddleName = {},
                                  const std::string& LastName = {}, const std::string& AddressLine1 = {},
                                  const std::string& AddressLine2 = {}, const std::string& AddressLine3 = {},
                                  const std::string& AddressCity = {}, const std::string& AddressState = {},
                                  const std::string& AddressPostalCode = {}, const std::string& AddressCountry = {},
                                  const std::string& PrintAs = {}, const std::string& Phone = {},
                                  const std::string& AltPhone = {}, const std::string& SSN = {},
                                  const std::string& Email = {}, qbEnumEmployeeType EmployeeType = {},
                                  qbEnumGenderType Gender = {},
                                  const qv::DateValue& HiredDate = ModConvertDtypes::NullDate(),
                                  const qv::DateValue& ReleasedDate = ModConvertDtypes::NullDate(),
                                  const std::string& AccountNumber = {});

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;
    pwEnumObjectState CommitState(const pxListObject& member) const override;
    void SaveExtensions(pxListObject& member) override;
};
