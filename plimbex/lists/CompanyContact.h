// The contact data of the name-list records that stand for a business (customers, vendors, other
// names): the person data, and the company name, fax number and the two contact persons.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/PersonContact.h"

#include <string>

class PLIMBEX_API CompanyContact : public PersonContact {
public:
    const std::string& CompanyName() const { return companyName_; }
    void CompanyName(const std::string& value) { LetContact(companyName_, value); }
    const std::string& Fax() const { return fax_; }
    void Fax(const std::string& value) { LetContact(fax_, value); }
    const std::string& Contact() const { return contact_; }
    void Contact(const std::string& value) { LetContact(contact_, value); }
    const std::string& AltContact() const { return altContact_; }
    void AltContact(const std::string& value) { LetContact(altContact_, value); }

protected:
    explicit CompanyContact(const Shape& shape) : PersonContact(shape) {}

    std::string companyName_, fax_, contact_, altContact_;
};
