// The menu extension subscriptions collection; its header holds all of it so far.
#include "plimbex/core/UIExtensionSubscriptions.h"
