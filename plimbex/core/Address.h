// A postal address of a company, name or transaction: five lines, city, state, postal code,
// country and note. The company object holds three.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string>

class xmlBldr;

class PLIMBEX_API Address {
public:
    std::string Line1, Line2, Line3, Line4, Line5, City, State, PostalCode, Country, Note;

    pwEnumObjectState ObjectState() const { return state_; }
    // Internal: an employee's address has three lines and no country.
    void SetBelongsToEmployee(bool value) { employee_ = value; }
    // Reads Addr1-Addr5, City, State/Province/County, PostalCode, Country and Note; Clean afterwards.
    void LoadFromDom(pugi::xml_node node);
    // Writes the address elements, each also when empty; the fifth line from qbXML 6.0 when asked.
    std::int32_t WriteXml(xmlBldr& builder, bool fifthLine);

private:
    bool employee_ = false;
    pwEnumObjectState state_ = pwObjectStateNew;
};
