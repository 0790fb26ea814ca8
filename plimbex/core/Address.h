// The address block of a name, a transaction or the company: five street lines, city, state
// (province or county outside the United States), postal code, country and note. The owner opens
// the address aggregate of its request and lets the address write the children.
#pragma once

#include "plimbex/core/EntitySubRecord.h"
#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <any>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

class pxErrors;
class xmlBldr;

class PLIMBEX_API Address : public EntitySubRecord {
public:
    pwEnumObjectState ObjectState() const override { return state_; }
    // Created on first use.
    std::shared_ptr<pxErrors> Errors();
    void UserData(std::any value) { userData_ = std::move(value); }
    const std::any& UserData() const { return userData_; }
    // Lines 1-5, city, state, postal code and country all empty; the note is not looked at.
    bool IsEmpty() const override;

    // Each let marks a saved address Dirty (a New one stays New) and stores the text.
    const std::string& Line1() const { return line1_; }
    void Line1(const std::string& value);
    const std::string& Line2() const { return line2_; }
    void Line2(const std::string& value);
    const std::string& Line3() const { return line3_; }
    void Line3(const std::string& value);
    // Line4 needs qbXML 2.0, Line5 and Note 6.0, on get and let (0x800403ED).
    const std::string& Line4() const;
    void Line4(const std::string& value);
    const std::string& Line5() const;
    void Line5(const std::string& value);
    const std::string& Note() const;
    void Note(const std::string& value);
    const std::string& City() const { return city_; }
    void City(const std::string& value);
    const std::string& State() const { return stateText_; }
    void State(const std::string& value);
    const std::string& PostalCode() const { return postalCode_; }
    void PostalCode(const std::string& value);
    const std::string& Country() const { return country_; }
    void Country(const std::string& value);

    // Clears Errors; a Clean address passes at once; otherwise checks the lengths (a leading
    // line feed of lines 1-4 is dropped first) and answers whether no error was found.
    bool Validate();
    // Sets the target's fields through its own lets; Line4 from qbXML 2.0, Line5 and Note from 6.0.
    void CopyAddress(Address& ToAddress) const;

    // Internal members of the owners.
    // The employee (26) writes only Addr1, Addr2, City, the state and PostalCode.
    void SetParentObjectType(std::int32_t type) { ownerType_ = type; }
    void SetObjectState(pwEnumObjectState state) override { state_ = state; }
    // Reads Addr1-Addr5, City, State/Province/County, PostalCode, Country and Note; Clean afterwards.
    void LoadFromDom(pugi::xml_node node) override;
    // Writes the address elements, each also when empty; Addr5 from qbXML 6.0 when withLine5.
    std::int32_t WriteXml(xmlBldr& builder, bool withLine5) override;
    // Validates and copies each error into errors with label, a blank and the error's text.
    void ValidateInto(const std::string& label, pxErrors& errors);

private:
    void Store(std::string& field, const std::string& value);

    std::string line1_, line2_, line3_, line4_, line5_, note_, city_, stateText_, postalCode_, country_;
    std::int32_t ownerType_ = 0;
    pwEnumObjectState state_ = pwObjectStateNew;
    std::shared_ptr<pxErrors> errors_;
    std::any userData_;
};
