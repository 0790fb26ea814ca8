// A record of the accounting program's other-name list: names, contact data and an address.
// Every let marks a saved record Dirty and nothing is ever refused.
#pragma once

#include "plimbex/core/Address.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/lists/CompanyContact.h"

#include <memory>
#include <string>

class DataExtensions;

class PLIMBEX_API OtherName : public CompanyContact {
public:
    OtherName();

    std::shared_ptr<DataExtensions> ApplicationFields() { return ApplicationFieldsOf(); }
    bool SaveDataExtensions(const std::string& ListOrTxnId) { return SaveDataExtensionsOf(ListOrTxnId); }

    bool IsActive() const { return isActive_; }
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
    void LetContact(std::string& field, const std::string& value) override;

    std::shared_ptr<::Address> address_;
};
