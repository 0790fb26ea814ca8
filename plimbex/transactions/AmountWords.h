// A check amount spelled for the check face: "One thousand Two Hundred Thirty Four and 56/100".
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"

#include <string>

namespace plimbex {

// The amount is taken to the cent first (half to even). Below 0 or from 1,000,000,000 on there
// are no words for it: error 5.
PLIMBEX_API std::string AmountInWords(qv::Currency amount);

}  // namespace plimbex
