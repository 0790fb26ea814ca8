// What a list entity's sub-record (an address, a credit card) offers the entity's reader and
// writers: it reads its own aggregate, writes its children into the aggregate the entity opens,
// and keeps a state of its own.
#pragma once

#include "plimbex/core/PlimbexEnums.h"

#include <cstdint>
#include <pugixml.hpp>

class xmlBldr;

class EntitySubRecord {
public:
    virtual ~EntitySubRecord() = default;

    virtual void LoadFromDom(pugi::xml_node node) = 0;
    // flag: what the record's own writer makes of it (an address: whether Addr5 may be written).
    virtual std::int32_t WriteXml(xmlBldr& builder, bool flag) = 0;
    virtual pwEnumObjectState ObjectState() const = 0;
    virtual void SetObjectState(pwEnumObjectState state) = 0;
    virtual bool IsEmpty() const = 0;
};
