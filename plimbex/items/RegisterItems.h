// The one registration call of this folder: gives the core the item classes it makes for the
// items collection's response elements. The plimbex50 assembly and the tests call it once at
// start; calling it again changes nothing.
#pragma once

#include "plimbex/core/PlimbexExport.h"

namespace plimbex {

PLIMBEX_API void RegisterItemClasses();

}  // namespace plimbex
