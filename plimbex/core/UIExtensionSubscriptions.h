// The collection of menu extension subscriptions; every connection holds one. Its query needs a
// registered subscriber id.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/SubscriptionCollection.h"
#include "plimbex/core/UIExtensionSubscription.h"

#include <cstdint>
#include <memory>
#include <string>

class PLIMBEX_API UIExtensionSubscriptions : public SubscriptionCollection {
public:
    UIExtensionSubscriptions();

    std::shared_ptr<UIExtensionSubscription> Item(std::int32_t position) const;
    std::shared_ptr<UIExtensionSubscription> Item(std::string_view key) const;
    // A New member extending Menu; the host then adds its items.
    std::shared_ptr<UIExtensionSubscription> Add(const std::string& AppName, qbMnuNames Menu,
                                                 const std::string& ProgId = {});
    // Every index sends the same request: the subscriber's menu extensions are deleted together.
    std::int32_t Delete(std::int16_t Index = 0);
};
