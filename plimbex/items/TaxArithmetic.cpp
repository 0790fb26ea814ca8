// Exact tax arithmetic on Currency.
#include "plimbex/items/TaxArithmetic.h"

#include "plimbex/core/ComError.h"

#include <cstdint>
#include <limits>

namespace plimbex {
namespace {

using Wide = __int128;

// numerator / denominator (denominator > 0), rounded half to even.
Wide divideHalfEven(Wide numerator, Wide denominator) {
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    Wide quotient = magnitude / denominator;
    const Wide twice = (magnitude % denominator) * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 == 1)) ++quotient;
    return negative ? -quotient : quotient;
}

qv::Currency checked(Wide raw) {
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw ComError(6, "Plimbex", "Overflow");
    return qv::Currency::fromRaw(static_cast<std::int64_t>(raw));
}

}  // namespace

qv::Currency CurrencyProduct(qv::Currency amount, qv::Currency rate) {
    return checked(divideHalfEven(static_cast<Wide>(amount.raw()) * rate.raw(), qv::Currency::Scale));
}

qv::Currency TaxOfProduct(qv::Currency amount, qv::Currency ratePercent) {
    return checked(divideHalfEven(CurrencyProduct(amount, ratePercent).raw(), 100));
}

qv::Currency TaxAtRate(qv::Currency amount, qv::Currency ratePercent) {
    return checked(divideHalfEven(static_cast<Wide>(amount.raw()) * ratePercent.raw(),
                                  static_cast<Wide>(qv::Currency::Scale) * 100));
}

std::string RateText(qv::Currency ratePercent) {
    const std::int64_t raw = ratePercent.raw();
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (fraction.size() > 2 && fraction.back() == '0') fraction.pop_back();
    return (raw < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "." + fraction;
}

}  // namespace plimbex
