// The collection of company-file event subscriptions; every connection holds one.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/SubscriptionCollection.h"
#include "plimbex/core/UISubscription.h"

#include <memory>
#include <string>

class PLIMBEX_API UISubscriptions : public SubscriptionCollection {
public:
    UISubscriptions();

    std::shared_ptr<UISubscription> Item(std::int32_t position) const;
    std::shared_ptr<UISubscription> Item(std::string_view key) const;
    // A New member with the subscriber id registered at this moment (empty when none is).
    std::shared_ptr<UISubscription> Add(const std::string& AppName, const std::string& ProgId = {});
};
