// The user-interface event subscriptions collection; its header holds all of it so far.
#include "plimbex/core/UISubscriptions.h"
