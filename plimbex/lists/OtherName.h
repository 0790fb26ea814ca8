// A record of the accounting program's other-name list: names, contact data and an address.
// Every let marks a saved record Dirty and nothing is ever refused.
#pragma once

#include "plimbex/core/Address.h"
#include "plimbex/core/ListEntity.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/modQBObjLib.h"

#include <memory>
#include <string>

class DataExtensions;

class PLIMBEX_API OtherName : public ListEntity {
public:
    OtherName();

    std::shared_ptr<DataExtensions> ApplicationFields() { return ApplicationFieldsOf(); }
    bool SaveDataExtensions(const std::string& ListOrTxnId) { return SaveDataExtensionsOf(ListOrTxnId); }

    bool IsActive() const { return isActive_; }
    const std::string& CompanyName() const { return companyName_; }
    void CompanyName(const std::string& value) { Set(companyName_, value); }
    const std::string& Salutation() const { return salutation_; }
    void Salutation(const std::string& value) { Set(salutation_, value); }
    const std::string& FirstName() const { return firstName_; }
    void FirstName(const std::string& value) { Set(firstName_, value); }
    const std::string& MiddleName() const { return middleName_; }
    void MiddleName(const std::string& value) { Set(middleName_, value); }
    const std::string& LastName() const { return lastName_; }
    void LastName(const std::string& value) { Set(lastName_, value); }
    const std::string& Phone() const { return phone_; }
    void Phone(const std::string& value) { Set(phone_, value); }
    const std::string& AltPhone() const { return altPhone_; }
    void AltPhone(const std::string& value) { Set(altPhone_, value); }
    const std::string& Fax() const { return fax_; }
    void Fax(const std::string& value) { Set(fax_, value); }
    const std::string& Email() const { return email_; }
    void Email(const std::string& value) { Set(email_, value); }
    const std::string& Contact() const { return contact_; }
    void Contact(const std::string& value) { Set(contact_, value); }
    const std::string& AltContact() const { return altContact_; }
    void AltContact(const std::string& value) { Set(altContact_, value); }
    const std::string& AccountNumber() const { return accountNumber_; }
    void AccountNumber(const std::string& value) { Set(accountNumber_, value); }
    std::shared_ptr<::Address> Address() { return address_; }

    // Internal members of the collections.
    void SetName(const std::string& name) { name_ = name; }
    void SetIsActive(bool value) { isActive_ = value; }

    void WriteAddXml(xmlBldr& builder) override;
    void WriteModXml(xmlBldr& builder) override;
    void WriteRetXml(xmlBldr& builder) override;

protected:
    bool ReadElement(std::string_view name, pugi::xml_node element) override;
    void AfterLoad() override { address_->SetObjectState(pwObjectStateClean); }
    void Checks() override;
    void ReadDataExt(pugi::xml_node node) override;

private:
    // Custom fields a reply carries are kept in the internal set that SaveDataExtensions commits;
    // they are not among the host's members.
    template <class Owner>
    friend void modQBObjLib::ReadDataExtRet(Owner& owner, pugi::xml_node Node);
    std::shared_ptr<DataExtensions> CustomFields() { return CustomFieldsOf(); }
    void Set(std::string& field, const std::string& value);

    std::string companyName_, salutation_, firstName_, middleName_, lastName_, suffix_, phone_, mobile_, pager_;
    std::string altPhone_, fax_, email_, contact_, altContact_, accountNumber_;
    std::shared_ptr<::Address> address_;
};
