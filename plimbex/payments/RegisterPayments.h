// The one registration call of this folder: gives the core the payment collections the company
// keeps. The plimbex50 assembly and the tests call it once at start; calling it again changes nothing.
#pragma once

#include "plimbex/core/PlimbexExport.h"

namespace plimbex {

PLIMBEX_API void RegisterPaymentCollections();

}  // namespace plimbex
