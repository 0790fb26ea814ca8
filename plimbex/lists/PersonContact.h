// The name parts, phone numbers, e-mail address and account number every record of the name lists
// (customers, vendors, employees, other names) carries. Each let goes through LetContact, which a
// record gives its own marking rule.
#pragma once

#include "plimbex/core/ListEntity.h"
#include "plimbex/core/PlimbexExport.h"

#include <string>

class PLIMBEX_API PersonContact : public ListEntity {
public:
    const std::string& Salutation() const { return salutation_; }
    void Salutation(const std::string& value) { LetContact(salutation_, value); }
    const std::string& FirstName() const { return firstName_; }
    void FirstName(const std::string& value) { LetContact(firstName_, value); }
    const std::string& MiddleName() const { return middleName_; }
    void MiddleName(const std::string& value) { LetContact(middleName_, value); }
    const std::string& LastName() const { return lastName_; }
    void LastName(const std::string& value) { LetContact(lastName_, value); }
    const std::string& Phone() const { return phone_; }
    void Phone(const std::string& value) { LetContact(phone_, value); }
    const std::string& AltPhone() const { return altPhone_; }
    void AltPhone(const std::string& value) { LetContact(altPhone_, value); }
    const std::string& Email() const { return email_; }
    void Email(const std::string& value) { LetContact(email_, value); }
    const std::string& AccountNumber() const { return accountNumber_; }
    void AccountNumber(const std::string& value) { LetContact(accountNumber_, value); }

protected:
    explicit PersonContact(const Shape& shape) : ListEntity(shape) {}
    // Marks the record for a modify from qbXML 1.0 on, then takes the value.
    virtual void LetContact(std::string& field, const std::string& value);

    std::string salutation_, firstName_, middleName_, lastName_, suffix_;
    std::string phone_, mobile_, pager_, altPhone_, email_, accountNumber_;
};
