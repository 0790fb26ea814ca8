#include "plimbex/transactions/LineArithmetic.h"

#include "plimbex/core/ComError.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace plimbex {
namespace {

[[noreturn]] void raiseOverflow() { throw ComError(6, "Plimbex", "Overflow"); }

// value = mantissa x 2^exponent, the mantissa a whole number of at most 24 bits.
struct Exact {
    std::int64_t mantissa;
    int exponent;
};

Exact decompose(float value) {
    if (!std::isfinite(value)) raiseOverflow();
    int exponent = 0;
    const float fraction = std::frexp(value, &exponent);
    return {static_cast<std::int64_t>(std::ldexp(fraction, 24)), exponent - 24};
}

}  // namespace

qv::Currency SingleProduct(float a, float b) {
    const Exact x = decompose(a);
    const Exact y = decompose(b);
    const bool negative = (x.mantissa < 0) != (y.mantissa < 0);
    // At most 2^48 x 10^4 < 2^62.
    unsigned __int128 scaled = static_cast<unsigned __int128>(x.mantissa < 0 ? -x.mantissa : x.mantissa) *
                               static_cast<unsigned __int128>(y.mantissa < 0 ? -y.mantissa : y.mantissa) * 10000u;
    const int exponent = x.exponent + y.exponent;
    const unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
    unsigned __int128 result = 0;
    if (exponent >= 0) {
        if (scaled != 0 && (exponent > 64 || scaled > (limit >> exponent))) raiseOverflow();
        result = scaled << exponent;
    } else if (-exponent < 127) {
        const int shift = -exponent;
        result = scaled >> shift;
        const unsigned __int128 rest = scaled - (result << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (result & 1u) != 0)) ++result;
    }
    if (result > limit) raiseOverflow();
    const auto raw = static_cast<std::int64_t>(result);
    return qv::Currency::fromRaw(negative ? -raw : raw);
}

}  // namespace plimbex
