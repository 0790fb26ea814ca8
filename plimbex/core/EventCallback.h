// Where the accounting program's event messages reach the host: an object of the host's,
// registered under the text its subscriptions name in COMCallbackInfo (ProgID, or CLSID). Only
// callbacks inside the process exist: nothing listens on a socket or a bus, so no outside peer
// can hand the host a message.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <memory>
#include <string>

namespace plimbex {

class PLIMBEX_API EventCallback {
public:
    virtual ~EventCallback() = default;
    // Receives one event message text as the accounting program sent it (qbEvent reads it).
    virtual void Deliver(const std::string& eventXML) = 0;
};

// Registers (or, with null, removes) the callback of a ProgID or CLSID text; names compare
// without regard to case, as class names did. An empty name raises error 5. Safe from any thread.
PLIMBEX_API void registerEventCallback(const std::string& progIdOrClsid, std::shared_ptr<EventCallback> callback);
// The callback registered under the name; null when there is none.
PLIMBEX_API std::shared_ptr<EventCallback> findEventCallback(const std::string& progIdOrClsid);

}  // namespace plimbex
