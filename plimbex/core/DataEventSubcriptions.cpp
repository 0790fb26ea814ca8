// The data-event subscriptions collection; its header holds all of it so far.
#include "plimbex/core/DataEventSubcriptions.h"
