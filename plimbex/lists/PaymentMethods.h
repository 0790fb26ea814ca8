// The payment methods: queried whole, active, by name, by ListID, by name range or match and by
// modification dates; the master collection adds new ones and commits them in one batch; any
// collection can delete one.
#pragma once

#include "plimbex/core/ListCollection.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/PaymentMethod.h"

#include <memory>
#include <string>

class PLIMBEX_API PaymentMethods : public plimbex::ListCollection {
public:
    PaymentMethods();

    // Only on the master collection (0x800403FD); a name already held raises 457.
    std::shared_ptr<PaymentMethod> Add(const std::string& Name = {}, bool IsActive = true);

protected:
    std::shared_ptr<pxListObject> NewMember(pugi::xml_node) override { return std::make_shared<PaymentMethod>(); }
};
