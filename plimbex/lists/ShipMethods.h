// The company's list of ship methods: the list collection frame with its row of constants.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/ShipMethod.h"
#include "plimbex/lists/SimpleListCollection.h"

#include <memory>
#include <string>

class PLIMBEX_API ShipMethods : public SimpleListCollection<ShipMethod> {
public:
    ShipMethods();

    // Only on the master collection (0x800403FD); a name already held raises 457.
    std::shared_ptr<ShipMethod> Add(const std::string& Name = {}, bool IsActive = true);
};
