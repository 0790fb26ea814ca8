// The collection of data-event subscriptions (the class name is spelled so). The connection marks
// its own instance as the master: only the master may add and commit. Members are held under
// keys from a 16-bit counter.
#pragma once

#include "plimbex/core/DataEventSubcription.h"
#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/SubscriptionCollection.h"

#include <memory>
#include <string>

class PLIMBEX_API DataEventSubcriptions : public SubscriptionCollection {
public:
    DataEventSubcriptions();

    std::shared_ptr<DataEventSubcription> Item(std::int32_t position) const;
    std::shared_ptr<DataEventSubcription> Item(std::string_view key) const;
    // A New member delivered always, under the next key; 0x800403FD on a collection that is not
    // the master, overflow (6) past key 32767.
    std::shared_ptr<DataEventSubcription> Add(const std::string& AppName, const std::string& ProgId = {});
};
