// What every list object (customer, item, class, terms...) offers collections, references
// and callers that do not know its class.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

class pxErrors;
class pxListObjectRefs;

class PLIMBEX_API pxListObject {
public:
    virtual ~pxListObject() = default;

    virtual pwEnumListObjectType ObjectType() const = 0;
    // Empty while the object is New.
    virtual std::string ListID() const = 0;
    // The object's own name, the last segment of its full name.
    virtual std::string Name() const = 0;
    // Through this interface the key is the FullName for every class; a class whose own
    // key differs while New (customers, vendors) declares its own CollectionKey.
    std::string CollectionKey() const { return FullName(); }
    virtual std::shared_ptr<pxErrors> Errors() = 0;
    virtual bool SupportsChildren() const = 0;
    // Full name of the parent; empty at the top and for lists without hierarchy.
    virtual std::string Parent() const = 0;
    virtual std::shared_ptr<pxListObjectRefs> Children() = 0;
    // Name, or the parent's full name, ":" and Name.
    virtual std::string FullName() const = 0;
    virtual std::int16_t Sublevel() const = 0;
    // The reported state: Dirty when the object is Clean but an owned sub-record is Dirty.
    virtual pwEnumObjectState ObjectState() const = 0;
    virtual std::int32_t FromDom(pugi::xml_node obj) = 0;
    // Clears Errors; a Clean object passes at once; otherwise adds one error per failed
    // check and answers whether Errors is empty.
    virtual bool Validate() = 0;
};
