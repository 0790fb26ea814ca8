// The products of the lines' Single figures, exact on their operands: a float is a whole number
// times a power of two, so the product is exact in 128 bits and is rounded once, half to even,
// to the four decimals Currency holds — never through a double.
#pragma once

#include "platform/types/Currency.h"

namespace plimbex {

// a x b rounded to four decimals. Error 6 "Overflow" beyond the Currency range or for a value
// that is no number.
qv::Currency SingleProduct(float a, float b);

}  // namespace plimbex
