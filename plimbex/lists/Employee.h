// An employee of the accounting program's employee list: names and contact data, an address,
// personal data (identity number, birth date, gender, hire and release dates) and payroll
// information (pay period, class, earnings lines, sick and vacation hours). Setters follow the
// version-gated modify rule; the identity number passes the personal-data gate as well.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/Address.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/PersonContact.h"
#include "plimbex/lists/empAccruedTime.h"
#include "plimbex/lists/empEarningsTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class DataExtensions;

class PLIMBEX_API Employee : public PersonContact {
public:
    Employee();

    std::shared_ptr<DataExtensions> CustomFields() { return CustomFieldsOf(); }
    std::shared_ptr<DataExtensions> ApplicationFields() { return ApplicationFieldsOf(); }
    bool SaveDataExtensions(const std::string& ListOrTxnId) { return SaveDataExtensionsOf(ListOrTxnId); }

    bool IsActive() const { return isActive_; }
    void IsActive(bool value);
    qbEnumEmployeeType EmployeeType() const { return static_cast<qbEnumEmployeeType>(employeeType_); }
    void EmployeeType(qbEnumEmployeeType value);
    qbEnumGenderType Gender() const { return static_cast<qbEnumGenderType>(gender_); }
    void Gender(qbEnumGenderType value);
    const std::string& PrintAs() const { return printAs_; }
    void PrintAs(const std::string& value);
    const qv::DateValue& HiredDate() const { return hiredDate_; }
    void HiredDate(const qv::DateValue& value);
    const qv::DateValue& ReleasedDate() const { return releasedDate_; }
    void ReleasedDate(const qv::DateValue& value);
    std::shared_ptr<::Address> Address() { return address_; }
    // Both pass the personal-data gate (0x800403EE); the let on a saved employee always refuses.
    const std::string& SSN() const;
    void SSN(const std::string& value);
    const qv::DateValue& BirthDate() const { return birthDate_; }
    void BirthDate(const qv::DateValue& value);
    qbPayFrequencyType PayFrequency() const { return static_cast<qbPayFrequencyType>(payFrequency_); }
    void PayFrequency(qbPayFrequencyType value);
    std::string Class() const { return class_.FullName(); }
    // The class must exist (0x800407DD); "" clears it.
    void Class(const std::string& value);
    const std::string& Notes() const { return notes_; }
    std::shared_ptr<empEarningsTypes> EarningsTypes();
    bool UseTimeDataForPaychecks() const { return useTimeData_; }
    void UseTimeDataForPaychecks(bool value);
    std::shared_ptr<empAccruedTime> SickTime();
    std::shared_ptr<empAccruedTime> VacationTime();
    // qbXML 3.0 (0x800403ED below it).
    const std::string& Mobile() const { return mobile_; }
    void Mobile(const std::string& value);
    const std::string& Pager() const { return pager_; }
    void Pager(const std::string& value);
    const std::string& PagerPIN() const { return pagerPin_; }
    void PagerPIN(const std::string& value);
    // No request carries the fax number: it is refused on a saved employee rather than lost.
    const std::string& Fax() const { return fax_; }
    void Fax(const std::string& value);
    // "", "UseTimeData" or "DoNotUseTimeData"; any other text is ignored.
    const std::string& UseTimeDataToCreatePayChecks() const { return useTimeDataText_; }
    void UseTimeDataToCreatePayChecks(const std::string& value);

    // Internal members of the collections.
    void SetName(const std::string& name) { name_ = name; }

    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    void ResetOnLoad() override;
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void AfterLoad() override;
    void Checks() override;
    void ReadDataExt(pugi::xml_node node) override;

private:
    void Gate(std::string& field, const std::string& value, std::int32_t minVersion);
    void GateDate(qv::DateValue& field, const qv::DateValue& value, std::int32_t minVersion);
    void GateFrom3(std::string& field, const std::string& value);
    void WritePayroll(xmlBldr& builder, bool modify);
    void ReadPayroll(pugi::xml_node node);

    std::int32_t employeeType_ = 0, gender_ = 0, payFrequency_ = 0;
    std::string printAs_, ssn_, notes_, pagerPin_, fax_, useTimeDataText_;
    qv::DateValue hiredDate_, releasedDate_, birthDate_;
    std::shared_ptr<::Address> address_;
    pxListObjectRef class_;
    bool useTimeData_ = false;
    std::shared_ptr<empEarningsTypes> earnings_;
    std::shared_ptr<empAccruedTime> sickTime_, vacationTime_;
};
