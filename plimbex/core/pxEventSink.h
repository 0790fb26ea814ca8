// The relay through which a line or sub-record tells its owning transaction about a change.
// The owner creates it, installs its handler and hands it to its line collections.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <functional>
#include <string>
#include <utility>

class PLIMBEX_API pxEventSink {
public:
    // The owner's handler of the relayed event; it may change EventParam, and the line
    // that raised the event reads the changed value afterwards.
    using Handler = std::function<void(pwEnumEventTypes& EventId, std::string& EventParam)>;

    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    // Passes the event to the owner at once, unless the relay is disabled.
    void Raise(pwEnumEventTypes& EventId, std::string& EventParam);
    void Disabled(bool value) { disabled_ = value; }
    bool Disabled() const { return disabled_; }

private:
    Handler handler_;
    bool disabled_ = false;
};
