// The other names collection.
#include "plimbex/lists/OtherNames.h"

#include "plimbex/core/pxErrors.h"
#include "plimbex/lists/AddressParts.h"

namespace {
constexpr plimbex::ListKind kOtherNamesKind{.listType = pwListOtherNames,
                                  .recordListType = pwListOtherNames,
                                  .className = "OtherName",
                                  .objectType = pwObjectTypeOtherName,
                                  .queryName = "OtherNameQueryRq",
                                  .hierarchical = false,
                                  .singleValueStatus = true,
                                  .bareQueries = true,
                                  .statusDataExtensions = true,
                                  .nameFilterDataExtensions = true};
}  // namespace

OtherNames::OtherNames() : ListCollection(kOtherNamesKind) {}

std::shared_ptr<pxListObject> OtherNames::NewMember(pugi::xml_node) { return std::make_shared<OtherName>(); }

void OtherNames::SaveExtensions(pxListObject& member) {
    if (auto* name = dynamic_cast<OtherName*>(&member)) name->SaveDataExtensions(name->ListID());
}

std::shared_ptr<OtherName> OtherNames::Add(const std::string& Name, const std::string& CompanyName,
                                           const std::string& AccountNumber, const std::string& AltContact,
                                           const std::string& AltPhone, const std::string& Contact,
                                           const std::string& Email, const std::string& Fax,
                                           const std::string& FirstName, const std::string& MiddleName,
                                           const std::string& LastName, const std::string& Phone,
                                           const std::string& Salutation, const std::string& AddressLine1,
                                           const std::string& AddressLine2, const std::string& AddressLine3,
                                           const std::string& AddressCity, const std::string& AddressState,
                                           const std::string& AddressPostalCode, const std::string& AddressCountry,
                                           bool IsActive) {
    auto name = std::make_shared<OtherName>();
    Errors()->Clear();
    CheckMaster();
    name->SetName(Name);
    name->AccountNumber(AccountNumber);
    name->AltContact(AltContact);
    name->AltPhone(AltPhone);
    name->CompanyName(CompanyName);
    name->Contact(Contact);
    name->Email(Email);
    name->Fax(Fax);
    name->FirstName(FirstName);
    name->SetIsActive(IsActive);
    name->LastName(LastName);
    name->MiddleName(MiddleName);
    name->Phone(Phone);
    name->Salutation(Salutation);
    plimbex::setAddress(*name->Address(), AddressLine1, AddressLine2, AddressLine3, AddressCity, AddressState,
                        AddressPostalCode, AddressCountry);
    AddMember(name);
    return name;
}
