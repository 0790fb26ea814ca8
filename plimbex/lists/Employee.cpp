// The employee: its gates, its checks, the field tables of its reader and bodies, the identity
// number element of each edition and the payroll aggregate.
#include "plimbex/lists/Employee.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/TextLength.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;
using plimbex::qbVersion;

namespace {

constexpr ListEntity::Shape kEmployeeShape{"Employee", pwObjectTypeEmployee, pwListEmployees, false, false};
constexpr std::int32_t kOnlyWhileNewMajor = 999;

bool below(qv::Currency version) { return plimbex::session().qbXMLVersionNumber < version; }
EntitySubRecord& employeeAddress(Employee& e) { return *e.Address(); }

// The element of the national identity number in this edition; empty: none is sent.
const char* identityElement() {
    const auto& s = plimbex::session();
    if (s.isUK) return "NiNumber";
    if (s.isAU) return "";
    return s.isNonUS ? "SIN" : "SSN";
}

}  // namespace

Employee::Employee()
    : PersonContact(kEmployeeShape),
      hiredDate_(ModConvertDtypes::NullDate()),
      releasedDate_(ModConvertDtypes::NullDate()),
      birthDate_(ModConvertDtypes::NullDate()),
      address_(std::make_shared<::Address>()),
      class_(pwListClasses) {
    address_->SetParentObjectType(pwObjectTypeEmployee);
}

void Employee::Gate(std::string& field, const std::string& value, std::int32_t minVersion) {
    MarkDirty(qbVersion(minVersion));
    field = value;
}

void Employee::GateDate(qv::DateValue& field, const qv::DateValue& value, std::int32_t minVersion) {
    MarkDirty(qbVersion(minVersion));
    field = value;
}

void Employee::GateFrom3(std::string& field, const std::string& value) {
    modQBObjLib::RequireVersion(3);
    Gate(field, value, 3);
}

void Employee::IsActive(bool value) {
    MarkDirty(qbVersion(3));
    isActive_ = value;
}
void Employee::EmployeeType(qbEnumEmployeeType value) {
    MarkDirty(qbVersion(kOnlyWhileNewMajor));
    employeeType_ = value;
}
void Employee::Gender(qbEnumGenderType value) {
    MarkDirty(qbVersion(kOnlyWhileNewMajor));
    gender_ = value;
}
void Employee::PrintAs(const std::string& value) { Gate(printAs_, value, 1); }
void Employee::HiredDate(const qv::DateValue& value) { GateDate(hiredDate_, value, kOnlyWhileNewMajor); }
void Employee::ReleasedDate(const qv::DateValue& value) { GateDate(releasedDate_, value, kOnlyWhileNewMajor); }
void Employee::BirthDate(const qv::DateValue& value) { GateDate(birthDate_, value, 2); }
void Employee::PayFrequency(qbPayFrequencyType value) {
    MarkDirty(qbVersion(2));
    payFrequency_ = value;
}
void Employee::UseTimeDataForPaychecks(bool value) {
    MarkDirty(qbVersion(2));
    useTimeData_ = value;
}
void Employee::Mobile(const std::string& value) { GateFrom3(mobile_, value); }
void Employee::Pager(const std::string& value) { GateFrom3(pager_, value); }
void Employee::PagerPIN(const std::string& value) { GateFrom3(pagerPin_, value); }

void Employee::Fax(const std::string& value) {
    modQBObjLib::RequireVersion(3);
    Gate(fax_, value, kOnlyWhileNewMajor);
}

void Employee::UseTimeDataToCreatePayChecks(const std::string& value) {
    modQBObjLib::RequireVersion(3);
    MarkDirty(qbVersion(3));
    if (value.empty() || value == "UseTimeData" || value == "DoNotUseTimeData") useTimeDataText_ = value;
}

const std::string& Employee::SSN() const {
    modQBObjLib::CheckPersonalDataAccess();
    return ssn_;
}

void Employee::SSN(const std::string& value) {
    if (state_ != pwObjectStateNew) modQBObjLib::CheckPersonalDataAccess();
    Gate(ssn_, value, kOnlyWhileNewMajor);
}

void Employee::Class(const std::string& value) {
    MarkDirty(qbVersion(2));
    pxListObjectRef candidate(pwListClasses);
    candidate.SetFullName(value);
    if (!value.empty() && !modQBObjLib::RefExists(candidate))
        throw plimbex::ComError(0x800407DD, "Employee", "Class code does not exist");
    // The full name only until the next read.
    class_.SetFullName(value);
    class_.SetListID({});
}

std::shared_ptr<empEarningsTypes> Employee::EarningsTypes() {
    if (!earnings_) earnings_ = std::make_shared<empEarningsTypes>();
    return earnings_;
}

std::shared_ptr<empAccruedTime> Employee::SickTime() {
    if (!sickTime_) sickTime_ = std::make_shared<empAccruedTime>();
    return sickTime_;
}

std::shared_ptr<empAccruedTime> Employee::VacationTime() {
    if (!vacationTime_) vacationTime_ = std::make_shared<empAccruedTime>();
    return vacationTime_;
}

void Employee::ResetOnLoad() { EarningsTypes()->Clear(); }

void Employee::AfterLoad() {
    address_->SetObjectState(pwObjectStateClean);
    EarningsTypes()->SetObjectState(pwObjectStateClean);
}

bool Employee::ReadElement(std::string_view name, pugi::xml_node element) {
    using E = Employee;
    static const Reader<E> reader{
        {"AccountNumber", Conv::Text, &E::accountNumber_},
        {"AltPhone", Conv::Text, &E::altPhone_},
        {"EditSequence", Conv::Text, &E::editSequence_},
        {"Email", Conv::Text, &E::email_},
        {"EmployeeAddress", Conv::Sub, &employeeAddress},
        {"EmployeeType", Conv::EnumKey, &E::employeeType_, pweEmployeeType},
        {"FirstName", Conv::Text, &E::firstName_},
        {"Gender", Conv::EnumKey, &E::gender_, pweGenderType},
        {"IsActive", Conv::Bool, &E::isActive_},
        {"HiredDate", Conv::Date, &E::hiredDate_},
        {"LastName", Conv::Text, &E::lastName_},
        {"ListID", Conv::Text, &E::listId_},
        {"MiddleName", Conv::Text, &E::middleName_},
        {"Name", Conv::Text, &E::name_},
        {"Phone", Conv::Text, &E::phone_},
        {"PrintAs", Conv::Text, &E::printAs_},
        {"ReleasedDate", Conv::Date, &E::releasedDate_},
        {"Salutation", Conv::Text, &E::salutation_},
        {"Suffix", Conv::Text, &E::suffix_},
        {"TimeCreated", Conv::Date, &E::timeCreated_},
        {"TimeModified", Conv::Date, &E::timeModified_},
        {"SSN", Conv::Text, &E::ssn_},
        {"BirthDate", Conv::Date, &E::birthDate_},
        {"Notes", Conv::Text, &E::notes_},
        {"Mobile", Conv::Text, &E::mobile_},
        {"Pager", Conv::Text, &E::pager_},
        {"PagerPIN", Conv::Text, &E::pagerPin_},
        {"Fax", Conv::Text, &E::fax_},
    };
    if (name == "EmployeePayrollInfo") {
        ReadPayroll(element);
        return true;
    }
    return reader.Read(*this, name, element);
}

void Employee::ReadPayroll(pugi::xml_node node) {
    using E = Employee;
    static const Reader<E> reader{
        {"PayPeriod", Conv::EnumKey, &E::payFrequency_, pwePayrollPayFrequency},
        {"ClassRef", Conv::Ref, &E::class_},
        {"IsUsingTimeDataToCreatePaychecks", Conv::Bool, &E::useTimeData_},
        {"UseTimeDataToCreatePaychecks", Conv::Text, &E::useTimeDataText_},
    };
    EarningsTypes()->Clear();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = modQBObjLib::detail::BaseName(child);
        if (name == "Earnings") EarningsTypes()->AddFromDom(child);
        else if (name == "SickHours") SickTime()->LoadFromDom(child);
        else if (name == "VacationHours") VacationTime()->LoadFromDom(child);
        else if (!reader.Read(*this, name, child))
            modQBObjLib::LogUnknownField(className_, "Unknown Field: " + std::string(name));
    }
}

void Employee::ReadDataExt(pugi::xml_node node) { modQBObjLib::ReadDataExtRet(*this, node); }

void Employee::WritePayroll(xmlBldr& builder, bool modify) {
    using E = Employee;
    const char* tag = modify ? "EmployeePayrollInfoMod" : "EmployeePayrollInfo";
    builder.OpenAggregateOnly(tag);
    Write<E>(*this, builder, {
        {"PayPeriod", Form::EnumTag, &E::payFrequency_, When::Positive, {}, pwePayrollPayFrequency},
        {"ClassRef", Form::RefOwn, &E::class_, When::Always, {}, 0, [](const E& e) { return !e.class_.FullName().empty(); }},
        {"Earnings", Form::Call, {}, When::Always, {}, 0, nullptr, [](E& e, xmlBldr& b) { e.EarningsTypes()->WriteXml(b); }},
        {"IsUsingTimeDataToCreatePaychecks", Form::BoolTF, &E::useTimeData_, When::Always, {}, 0,
         [](const E&) { return below(qbVersion(3)); }},
    });
    // From 3.0 the modify always says what to do with time data: "NotSet" when nothing is chosen.
    if (!below(qbVersion(3)) && (modify || !useTimeDataText_.empty()))
        builder.CreateElement("UseTimeDataToCreatePaychecks", useTimeDataText_.empty() ? "NotSet" : useTimeDataText_);
    SickTime()->WriteXml(builder, "SickHours");
    VacationTime()->WriteXml(builder, "VacationHours");
    builder.EndAggregate(tag);
}

void Employee::WriteAddXml(xmlBldr& builder) {
    using E = Employee;
    Write<E>(*this, builder, {
        {"Name", Form::Text, &E::name_, When::Always, {}, 0, [](const E&) { return below(qbVersion(3)); }},
        {"IsActive", Form::Bool10, &E::isActive_},
        {"Salutation", Form::Text, &E::salutation_, When::Set},
        {"FirstName", Form::Text, &E::firstName_, When::Set},
        {"MiddleName", Form::Text, &E::middleName_, When::Set},
        {"LastName", Form::Text, &E::lastName_, When::Set},
        {"Suffix", Form::Text, &E::suffix_, When::Set},
        {"EmployeeAddress", Form::Sub, &employeeAddress, When::Set},
        {"PrintAs", Form::Text, &E::printAs_, When::Set},
        {"Phone", Form::Text, &E::phone_, When::Set, qbVersion(1)},
        {"Mobile", Form::Text, &E::mobile_, When::Set, qbVersion(2, 1)},
        {"Pager", Form::Text, &E::pager_, When::Set, qbVersion(2, 1)},
        {"PagerPIN", Form::Text, &E::pagerPin_, When::Set, qbVersion(2, 1)},
        {"AltPhone", Form::Text, &E::altPhone_, When::Set},
        {"SSN", Form::Call, &E::ssn_, When::Set, {}, 0, nullptr,
         [](E& e, xmlBldr& b) {
             if (*identityElement() != '\0') b.CreateElement(identityElement(), e.ssn_);
         }},
        {"Email", Form::Text, &E::email_, When::Set},
        {"EmployeeType", Form::EnumKey, &E::employeeType_, When::Positive, {}, pweEmployeeType},
        {"Gender", Form::EnumKey, &E::gender_, When::Positive, {}, pweGenderType},
        {"HiredDate", Form::Date, &E::hiredDate_, When::Set},
        {"ReleasedDate", Form::Date, &E::releasedDate_, When::Set},
        {"BirthDate", Form::Date, &E::birthDate_, When::Set, qbVersion(2)},
        {"AccountNumber", Form::Text, &E::accountNumber_, When::Set},
        {"Notes", Form::Text, &E::notes_, When::Set, qbVersion(3)},
        {"", Form::EndBelow, {}, When::Always, qbVersion(2)},
        {"EmployeePayrollInfo", Form::Call, {}, When::Always, {}, 0, nullptr, [](E& e, xmlBldr& b) { e.WritePayroll(b, false); }},
    });
}

void Employee::WriteModXml(xmlBldr& builder) {
    using E = Employee;
    Write<E>(*this, builder, {
        {"ListID", Form::Text, &E::listId_},
        {"EditSequence", Form::Text, &E::editSequence_},
        {"IsActive", Form::Bool10, &E::isActive_, When::Always, qbVersion(3)},
        {"Salutation", Form::Text, &E::salutation_},
        {"FirstName", Form::Text, &E::firstName_},
        {"MiddleName", Form::Text, &E::middleName_},
        {"LastName", Form::Text, &E::lastName_, When::Always, {}, 0, [](const E& e) { return e.lastName_ != e.firstName_; }},
        {"EmployeeAddress", Form::Sub, &employeeAddress},
        {"PrintAs", Form::Text, &E::printAs_},
        {"Phone", Form::Text, &E::phone_},
        {"Mobile", Form::Text, &E::mobile_, When::Always, qbVersion(2, 1)},
        {"Pager", Form::Text, &E::pager_, When::Always, qbVersion(2, 1)},
        {"PagerPIN", Form::Text, &E::pagerPin_, When::Always, qbVersion(2, 1)},
        {"AltPhone", Form::Text, &E::altPhone_},
        {"Email", Form::Text, &E::email_},
        {"BirthDate", Form::Date, &E::birthDate_, When::Set, qbVersion(2)},
        {"AccountNumber", Form::Text, &E::accountNumber_, When::Set},
        {"Notes", Form::Text, &E::notes_, When::Always, qbVersion(3)},
        {"", Form::EndBelow, {}, When::Always, qbVersion(2)},
        {"EmployeePayrollInfoMod", Form::Call, {}, When::Always, {}, 0, nullptr, [](E& e, xmlBldr& b) { e.WritePayroll(b, true); }},
    });
}

void Employee::WriteRetXml(xmlBldr& builder) {
    using E = Employee;
    Write<E>(*this, builder, {
        {"ListID", Form::Text, &E::listId_},
        {"TimeCreated", Form::Date, &E::timeCreated_},
        {"TimeModified", Form::Date, &E::timeModified_},
        {"EditSequence", Form::Text, &E::editSequence_},
        {"Name", Form::Text, &E::name_},
        {"IsActive", Form::Bool10, &E::isActive_},
        {"Salutation", Form::Text, &E::salutation_},
        {"FirstName", Form::Text, &E::firstName_},
        {"MiddleName", Form::Text, &E::middleName_},
        {"LastName", Form::Text, &E::lastName_},
        {"Suffix", Form::Text, &E::suffix_},
        {"EmployeeAddress", Form::Sub, &employeeAddress},
        {"PrintAs", Form::Text, &E::printAs_},
        {"Phone", Form::Text, &E::phone_},
        {"AltPhone", Form::Text, &E::altPhone_},
        {"Email", Form::Text, &E::email_},
        {"EmployeeType", Form::EnumKey, &E::employeeType_, When::Positive, {}, pweEmployeeType},
        {"Gender", Form::EnumKey, &E::gender_, When::Positive, {}, pweGenderType},
        {"HiredDate", Form::Date, &E::hiredDate_},
        {"ReleasedDate", Form::Date, &E::releasedDate_},
        {"AccountNumber", Form::Text, &E::accountNumber_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](E& e, xmlBldr& b) { e.WriteUserData(b); }},
    });
}

void Employee::Checks() {
    constexpr std::int64_t kPhone = 0x800405E0;
    CheckRequiredName(41, 0x800403F5, "Name cannot exceed 41 characters");
    if (CheckNameParts(salutation_, firstName_, middleName_, lastName_) && lastName_ == firstName_)
        AddError(0x800405E5, "Last Name", "Last Name cannot be the same as First Name");
    if (!address_->Validate()) AddError(0x800404B1, "Employee Address", "Address error");
    CheckLength(printAs_, 41, 0x80040834, "Print As", "Print As value cannot exceed 41 characters");
    CheckLength(phone_, 21, kPhone, "Phone", "Phone numbers cannot exceed 21 characters");
    CheckLength(altPhone_, 21, kPhone, "Alt Phone", "Phone numbers cannot exceed 21 characters");
    CheckLength(ssn_, 15, 0x80040835, "SSN", "Social Security Number (SSN) cannot exceed 15 characters");
    CheckLength(email_, 99, 0x800405E1, "Email", "Email cannot exceed 99 characters");
    CheckLength(accountNumber_, 99, 0x800405E3, "Account Number", "Account number cannot exceed 99 characters");
}
