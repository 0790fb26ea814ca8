// What every list object, transaction, data extension and subscription offers the request
// builder and the collections: its add, modify and offline bodies, its type and its reader.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <pugixml.hpp>

class xmlBldr;

class PLIMBEX_API pxBase {
public:
    virtual ~pxBase() = default;

    // Writes the body of the object's add request; returns 0.
    virtual std::int32_t XMLInsert(xmlBldr& cxmlbldr) = 0;
    // Writes the object as the body of a query response element (offline files); returns 0.
    virtual std::int32_t XMLQueryRs(xmlBldr& cxmlbldr) = 0;
    // Writes the body of the object's modify request; returns 0.
    virtual std::int32_t XMLModify(xmlBldr& cxmlbldr) = 0;
    virtual pwEnumListObjectType ObjectType() const = 0;
    // Fills the object from a response element whose name ends in "Ret"; leaves it and its
    // sub-records Clean. Returns 0.
    virtual std::int32_t FromDom(pugi::xml_node obj) = 0;
};
