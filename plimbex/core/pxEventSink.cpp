// The event relay between lines and their owning transaction.
#include "plimbex/core/pxEventSink.h"

void pxEventSink::Raise(pwEnumEventTypes& EventId, std::string& EventParam) {
    if (disabled_ || !handler_) return;
    handler_(EventId, EventParam);
}
