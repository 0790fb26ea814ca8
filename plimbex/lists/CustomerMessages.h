// The company's list of customer messages: the list collection frame with its row of constants.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/lists/CustomerMessage.h"
#include "plimbex/lists/SimpleListCollection.h"

#include <memory>
#include <string>

class PLIMBEX_API CustomerMessages : public SimpleListCollection<CustomerMessage> {
public:
    CustomerMessages();

    // Only on the master collection (0x800403FD); a name already held raises 457.
    // Clears the collection's errors first.
    std::shared_ptr<CustomerMessage> Add(const std::string& Name = {}, bool IsActive = true);
};
