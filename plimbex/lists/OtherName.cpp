// The other name: the field tables of its reader and bodies, and its checks.
#include "plimbex/lists/OtherName.h"

#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/EntityFields.h"
#include "plimbex/core/TextLength.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/xmlBldr.h"

using namespace plimbex::fields;

namespace {

constexpr ListEntity::Shape kOtherNameShape{"OtherName", pwObjectTypeOtherName, pwListOtherNames, false, false};
EntitySubRecord& otherNameAddress(OtherName& o) { return *o.Address(); }
bool lastDiffers(const OtherName& o) { return o.LastName() != o.FirstName(); }

}  // namespace

OtherName::OtherName() : CompanyContact(kOtherNameShape), address_(std::make_shared<::Address>()) {}

void OtherName::LetContact(std::string& field, const std::string& value) {
    MarkDirtyNewOnly(false);
    field = value;
}

bool OtherName::ReadElement(std::string_view name, pugi::xml_node element) {
    using O = OtherName;
    static const Reader<O> reader{
        {"AccountNumber", Conv::Text, &O::accountNumber_},
        {"AltContact", Conv::Text, &O::altContact_},
        {"AltPhone", Conv::Text, &O::altPhone_},
        {"CompanyName", Conv::Text, &O::companyName_},
        {"Contact", Conv::Text, &O::contact_},
        {"EditSequence", Conv::Text, &O::editSequence_},
        {"Email", Conv::Text, &O::email_},
        {"OtherNameAddress", Conv::Sub, &otherNameAddress},
        {"Fax", Conv::Text, &O::fax_},
        {"FirstName", Conv::Text, &O::firstName_},
        {"IsActive", Conv::Bool, &O::isActive_},
        {"LastName", Conv::Text, &O::lastName_},
        {"ListID", Conv::Text, &O::listId_},
        {"MiddleName", Conv::Text, &O::middleName_},
        {"Mobile", Conv::Text, &O::mobile_},
        {"Name", Conv::Text, &O::name_},
        {"Pager", Conv::Text, &O::pager_},
        {"Phone", Conv::Text, &O::phone_},
        {"Salutation", Conv::Text, &O::salutation_},
        {"Suffix", Conv::Text, &O::suffix_},
        {"TimeCreated", Conv::Date, &O::timeCreated_},
        {"TimeModified", Conv::Date, &O::timeModified_},
    };
    return reader.Read(*this, name, element);
}

void OtherName::ReadDataExt(pugi::xml_node node) { modQBObjLib::ReadDataExtRet(*this, node); }

void OtherName::WriteAddXml(xmlBldr& builder) {
    using O = OtherName;
    Write<O>(*this, builder, {
        {"Name", Form::Text, &O::name_},
        {"IsActive", Form::BoolTF, &O::isActive_},
        {"CompanyName", Form::Text, &O::companyName_, When::Set},
        {"Salutation", Form::Text, &O::salutation_, When::Set},
        {"FirstName", Form::Text, &O::firstName_, When::Set},
        {"MiddleName", Form::Text, &O::middleName_, When::Set},
        {"LastName", Form::Text, &O::lastName_, When::Set},
        {"Suffix", Form::Text, &O::suffix_, When::Set},
        {"OtherNameAddress", Form::Sub, &otherNameAddress, When::Always, {}, 1},
        {"Phone", Form::Text, &O::phone_, When::Set},
        {"Mobile", Form::Text, &O::mobile_, When::Set},
        {"Pager", Form::Text, &O::pager_, When::Set},
        {"AltPhone", Form::Text, &O::altPhone_, When::Set},
        {"Fax", Form::Text, &O::fax_, When::Set},
        {"Email", Form::Text, &O::email_, When::Set},
        {"Contact", Form::Text, &O::contact_, When::Set},
        {"AltContact", Form::Text, &O::altContact_, When::Set},
        {"AccountNumber", Form::Text, &O::accountNumber_, When::Set},
    });
}

void OtherName::WriteModXml(xmlBldr& builder) {
    using O = OtherName;
    Write<O>(*this, builder, {
        {"ListID", Form::Text, &O::listId_},
        {"EditSequence", Form::Text, &O::editSequence_},
        {"Name", Form::Text, &O::name_},
        {"CompanyName", Form::Text, &O::companyName_},
        {"Salutation", Form::Text, &O::salutation_},
        {"FirstName", Form::Text, &O::firstName_},
        {"MiddleName", Form::Text, &O::middleName_},
        {"LastName", Form::Text, &O::lastName_, When::Always, {}, 0, &lastDiffers},
        {"OtherNameAddress", Form::Sub, &otherNameAddress, When::Always, {}, 1},
        {"Phone", Form::Text, &O::phone_},
        {"AltPhone", Form::Text, &O::altPhone_},
        {"Fax", Form::Text, &O::fax_},
        {"Email", Form::Text, &O::email_},
        {"Contact", Form::Text, &O::contact_},
        {"AltContact", Form::Text, &O::altContact_},
        {"AccountNumber", Form::Text, &O::accountNumber_},
    });
}

void OtherName::WriteRetXml(xmlBldr& builder) {
    using O = OtherName;
    Write<O>(*this, builder, {
        {"ListID", Form::Text, &O::listId_},
        {"TimeCreated", Form::Date, &O::timeCreated_},
        {"TimeModified", Form::Date, &O::timeModified_},
        {"EditSequence", Form::Text, &O::editSequence_},
        {"Name", Form::Text, &O::name_},
        {"IsActive", Form::BoolTF, &O::isActive_},
        {"CompanyName", Form::Text, &O::companyName_},
        {"Salutation", Form::Text, &O::salutation_},
        {"FirstName", Form::Text, &O::firstName_},
        {"MiddleName", Form::Text, &O::middleName_},
        {"LastName", Form::Text, &O::lastName_},
        {"Suffix", Form::Text, &O::suffix_},
        {"OtherNameAddress", Form::Sub, &otherNameAddress, When::Always, {}, 1},
        {"Phone", Form::Text, &O::phone_},
        {"Mobile", Form::Text, &O::mobile_},
        {"Pager", Form::Text, &O::pager_},
        {"AltPhone", Form::Text, &O::altPhone_},
        {"Fax", Form::Text, &O::fax_},
        {"Email", Form::Text, &O::email_},
        {"Contact", Form::Text, &O::contact_},
        {"AltContact", Form::Text, &O::altContact_},
        {"AccountNumber", Form::Text, &O::accountNumber_},
        {"UserData", Form::Call, {}, When::Always, {}, 0, nullptr, [](O& o, xmlBldr& b) { o.WriteUserData(b); }},
    });
}

void OtherName::Checks() {
    constexpr std::int64_t kPhone = 0x800405E0;
    CheckRequiredName(41, 0x800403F5, "Name cannot exceed 41 characters");
    CheckLength(companyName_, 41, 0x800406A4, "Company Name", "Vendor/Company name cannot exceed 41 characters");
    if (CheckNameParts(salutation_, firstName_, middleName_, lastName_) && !firstName_.empty() && lastName_ == firstName_)
        AddError(0x800405E5, "Last Name", "Last Name cannot be the same as First Name");
    if (!address_->Validate()) AddError(0x800404B1, "OtherName Address", "Address error");
    CheckLength(phone_, 21, kPhone, "Phone", "Phone numbers cannot exceed 21 characters");
    CheckLength(altPhone_, 21, kPhone, "Alt Phone", "Phone numbers cannot exceed 21 characters");
    CheckLength(fax_, 21, kPhone, "Fax", "Phone numbers cannot exceed 21 characters");
    CheckLength(email_, 99, 0x800405E1, "Email", "Email cannot exceed 99 characters");
    CheckLength(contact_, 41, 0x800406A5, "Contact", "Contact names cannot exceed 41 characters");
    CheckLength(altContact_, 41, 0x800406A5, "Alt Contact", "Contact names cannot exceed 41 characters");
    CheckLength(accountNumber_, 99, 0x800405E3, "Account Number", "Account number cannot exceed 99 characters");
}
