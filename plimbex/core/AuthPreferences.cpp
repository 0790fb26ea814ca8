// AuthPreferences is a plain value holder; everything lives in its header.
#include "plimbex/core/AuthPreferences.h"
