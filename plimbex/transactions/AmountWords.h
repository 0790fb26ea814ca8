// A check amount spelled for the check face: "One thousand Two Hundred Thirty Four and 56/100".
#pragma once

#include "platform/types/Currency.h"
#include "plimbex/core/PlimbexExport.h"

#include <string>

namespace plimbex {

// The amount is taken to the cent first (half to even), so the cents never read 100. A millions
// group of 1,000 or more keeps its hundreds ("Twelve Hundred Thirty Four million"). Below 0 or
// from 2,100,000,000 on there are no words for it (the word table has no hundreds word past
// "Twenty"): error 5.
PLIMBEX_API std::string AmountInWords(qv::Currency amount);

}  // namespace plimbex
