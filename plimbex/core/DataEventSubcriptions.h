// The connection's collection of data-event subscriptions; the connection marks its instance
// as the master collection (only the master may add and commit, with its own subsystem).
#pragma once

#include "plimbex/core/PlimbexExport.h"

class PLIMBEX_API DataEventSubcriptions {
public:
    void IsMaster(bool value) { isMaster_ = value; }
    bool IsMasterCollection() const { return isMaster_; }

private:
    bool isMaster_ = false;
};
