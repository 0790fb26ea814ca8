// The tax arithmetic of the sales-tax items, exact on the ten-thousandths Currency holds: a
// product of two amounts and the division by 100 are each rounded half to even on the exact
// value, never through a double.
#pragma once

#include "platform/types/Currency.h"

#include <string>

namespace plimbex {

// Amount x Rate, rounded to four decimals. Error 6 when it leaves the Currency range.
qv::Currency CurrencyProduct(qv::Currency amount, qv::Currency rate);
// The tax of one sales-tax item: the product rounded to four decimals, then divided by 100 and
// rounded again.
qv::Currency TaxOfProduct(qv::Currency amount, qv::Currency ratePercent);
// The tax at a summed rate: Amount x Rate / 100 rounded once.
qv::Currency TaxAtRate(qv::Currency amount, qv::Currency ratePercent);
// A rate as qbXML takes it: the stored value with two to four decimals ("7.25", "8.375").
std::string RateText(qv::Currency ratePercent);

}  // namespace plimbex
