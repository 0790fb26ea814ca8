// All names of the company (customers, employees, other names and vendors) as one list.
// Any caller may create an instance of its own for look-ups.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>

class PLIMBEX_API Entities : public plimbex::ListCollection {
public:
    Entities();
    // The kind of the last answer element read: 1 customer, 2 employee, 3 other name, 4 vendor; 0 before.
    std::int32_t LastEntityKind() const { return lastEntityKind_; }

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node ret) override;

private:
    std::int32_t lastEntityKind_ = 0;
};
