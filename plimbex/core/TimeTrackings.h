// The company's collection of time-tracking entries; in the core it carries the master rule only.
#pragma once

#include "plimbex/core/PlimbexExport.h"
#include "plimbex/core/TxnCollection.h"

class PLIMBEX_API TimeTrackings : public plimbex::TxnCollection {
public:
    TimeTrackings() : TxnCollection("TimeTracking") {}
};
