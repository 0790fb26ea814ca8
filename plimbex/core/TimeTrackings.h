// The company's collection of time-tracking entries; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/TxnCollection.h"

class TimeTrackings : public plimbex::TxnCollection {
public:
    TimeTrackings() : TxnCollection("TimeTracking") {}
};
