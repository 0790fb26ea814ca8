// The company's list of other names: the list collection frame with its row of constants, plus
// custom fields in its queries, an Add of every contact and address field, and the modify of
// changed names.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/OtherName.h"

#include <memory>
#include <string>

class PLIMBEX_API OtherNames : public plimbex::ListCollection {
public:
    OtherNames();

    // Empties Errors first; only on the master collection (0x800403FD). Keyed by the name (a name
    // already held raises 457 and adds nothing); New; nothing is sent.
    std::shared_ptr<OtherName> Add(const std::string& Name = {}, const std::string& CompanyName = {},
                                   const std::string& AccountNumber = {}, const std::string& AltContact = {},
                                   const std::string& AltPhone = {}, const std::string& Contact = {},
                                   const std::string& Email = {}, const std::string& Fax = {},
                                   const std::string& FirstName = {}, const std::string& MiddleName = {},
                                   const std::string& LastName = {}, const std::string& Phone = {},
                                   const std::string& Salutation = {}, const std::string& AddressLine1 = {},
                                   const std::string& AddressLine2 = {}, const std::string& AddressLine3 = {},
                                   const std::string& AddressCity = {}, const std::string& AddressState = {},
                                   const std::string& AddressPostalCode = {}, const std::string& AddressCountry = {},
                                   bool IsActive = true);

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;
    void SaveExtensions(pxListObject& member) override;
};
