// The connection's collection of user-interface event subscriptions. The subscriptions themselves are
// built with their own subsystem; the connection creates and hands out the collection.
#pragma once

#include "plimbex/core/PlimbexExport.h"

class PLIMBEX_API UISubscriptions {};
