// The time-tracking entries collection.
#include "plimbex/core/TimeTrackings.h"
