// Exact products and sums of the lines' quantities, rates and amounts, rounded once, half to even, never
// through a double.
#include "plimbex/transactions/LineArithmetic.h"

#include "plimbex/core/ComError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plimbex {
namespace {

using Limbs = std::vector<std::uint32_t>;

[[noreturn]] void raiseOverflow() { throw ComError(6, "Plimbex", "Overflow"); }

// Each helper returns its limbs without zeros at the top, and zero itself is the empty vector.
// compare and the empty() tests depend on this, so a new helper must trim its result too.
void trim(Limbs& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

Limbs fromWhole(std::uint64_t value) {
    Limbs a{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    trim(a);
    return a;
}

// A longer number is the larger one only because both are trimmed. With equal lengths the highest
// limb that differs decides.
int compare(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

Limbs add(const Limbs& a, const Limbs& b) {
    // One limb more than the longer operand leaves room for the last carry; trim removes it when
    // it is not used.
    Limbs r(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        std::uint64_t s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        r[i] = static_cast<std::uint32_t>(s);
        carry = s >> 32;
    }
    trim(r);
    return r;
}

// a - b with a >= b.
Limbs subtract(const Limbs& a, const Limbs& b) {
    Limbs r(a.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The difference is taken signed so that a borrow shows as a negative value. For 2^32 - 1,
        // limbs {0, 1} less {1}: the low limb gives -1, stored as 4294967295 with a borrow, and
        // the high limb gives 0 and is trimmed away.
        std::int64_t d = static_cast<std::int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
        borrow = d < 0 ? 1 : 0;
        r[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    trim(r);
    return r;
}

Limbs multiply(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) return {};
    Limbs r(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            // This cannot overflow: the largest product plus the two largest addends is exactly
            // 2^64 - 1.
            std::uint64_t t = static_cast<std::uint64_t>(a[i]) * b[j] + r[i + j] + carry;
            r[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // A plain assignment is enough, since no earlier row has reached this limb yet.
        r[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    trim(r);
    return r;
}

Limbs multiplySmall(const Limbs& a, std::uint32_t m) {
    Limbs r(a.size() + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t t = static_cast<std::uint64_t>(a[i]) * m + carry;
        r[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    r[a.size()] = static_cast<std::uint32_t>(carry);
    trim(r);
    return r;
}

// Multiplies by 10^9 at a time, the largest power of ten that fits one limb, then once by what is
// left. For n = 20 that is twice 10^9 and then 100. A count of 0 returns the number as it is.
Limbs timesPowerOf10(Limbs a, int n) {
    for (; n >= 9; n -= 9) a = multiplySmall(a, 1000000000u);
    std::uint32_t m = 1;
    while (n-- > 0) m *= 10;
    return m == 1 ? a : multiplySmall(a, m);
}

// Whole limbs are skipped and the rest is shifted inside them. Shifting {1} by 33 skips one limb,
// shifts by 1 and gives {0, 2}. The limbs are combined with OR because each can receive bits from
// two neighbours.
Limbs shiftLeft(const Limbs& a, int bits) {
    if (a.empty()) return {};
    const std::size_t limbs = static_cast<std::size_t>(bits) / 32;
    const int rest = bits % 32;
    Limbs r(a.size() + limbs + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t v = static_cast<std::uint64_t>(a[i]) << rest;
        r[i + limbs] |= static_cast<std::uint32_t>(v);
        r[i + limbs + 1] |= static_cast<std::uint32_t>(v >> 32);
    }
    trim(r);
    return r;
}

// a >> bits; sticky is set when a bit that was dropped is 1.
Limbs shiftRight(const Limbs& a, int bits, bool& sticky) {
    const std::size_t limbs = static_cast<std::size_t>(bits) / 32;
    const int rest = bits % 32;
    // The whole number is shifted out; if it was not zero, something was lost and sticky must say
    // so.
    if (limbs >= a.size()) {
        sticky = sticky || !a.empty();
        return {};
    }
    for (std::size_t i = 0; i < limbs; ++i) sticky = sticky || a[i] != 0;
    if (rest != 0 && (a[limbs] & ((1u << rest) - 1)) != 0) sticky = true;
    Limbs r(a.size() - limbs, 0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        std::uint64_t v = a[i + limbs];
        // The next higher limb is placed above this one so that its low bits move down into the
        // result.
        if (i + limbs + 1 < a.size()) v |= static_cast<std::uint64_t>(a[i + limbs + 1]) << 32;
        r[i] = static_cast<std::uint32_t>(v >> rest);
    }
    trim(r);
    return r;
}

// a / d rounded down; sticky is set when there is a remainder.
Limbs divideSmall(const Limbs& a, std::uint32_t d, bool& sticky) {
    Limbs r(a.size(), 0);
    std::uint64_t remainder = 0;
    // Long division from the highest limb down. The remainder stays below d, so each quotient
    // digit fits in 32 bits.
    for (std::size_t i = a.size(); i-- > 0;) {
        const std::uint64_t t = (remainder << 32) | a[i];
        r[i] = static_cast<std::uint32_t>(t / d);
        remainder = t % d;
    }
    if (remainder != 0) sticky = true;
    trim(r);
    return r;
}

}  // namespace

// frexp gives a fraction from 0.5 up to 1, or 0, and a float has at most 24 significant bits, so
// the scaled fraction is a whole number and nothing is rounded. The float nearest 0.1 becomes
// 13421773 x 2^-27. Infinities and NaN raise the overflow error.
ExactNumber ExactNumber::Of(float value) {
    if (!std::isfinite(value)) raiseOverflow();
    int exponent = 0;
    const float fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 24));
    ExactNumber n = Whole(mantissa);
    n.exp2_ = exponent - 24;
    return n;
}

// The raw value counts ten-thousandths, so 12.5 is held as 125000 x 10^-4.
ExactNumber ExactNumber::Of(qv::Currency value) {
    ExactNumber n = Whole(value.raw());
    n.exp10_ = -4;
    return n;
}

ExactNumber ExactNumber::Whole(std::int64_t value) {
    ExactNumber n;
    n.negative_ = value < 0;
    // The magnitude of the lowest value is one more than the highest: take it unsigned.
    const std::uint64_t magnitude = n.negative_ ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    n.magnitude_ = fromWhole(magnitude);
    // Zero never carries a sign; the other operations keep this rule as well.
    if (n.magnitude_.empty()) n.negative_ = false;
    return n;
}

// Builds the magnitude digit by digit: "125" with exponent -2 is 1.25. Leading zeros vanish, and
// no digits at all give zero. The characters are not checked, so the caller must pass digits only.
ExactNumber ExactNumber::Decimal(std::string_view digits, int exp10, bool negative) {
    ExactNumber n;
    for (char c : digits) n.magnitude_ = add(multiplySmall(n.magnitude_, 10), fromWhole(static_cast<std::uint64_t>(c - '0')));
    n.negative_ = negative && !n.magnitude_.empty();
    n.exp10_ = exp10;
    return n;
}

// Nothing is rounded: magnitudes multiply, exponents add, and the sign is negative when exactly
// one factor is.
ExactNumber ExactNumber::operator*(const ExactNumber& other) const {
    ExactNumber r;
    r.magnitude_ = multiply(magnitude_, other.magnitude_);
    r.negative_ = !r.magnitude_.empty() && negative_ != other.negative_;
    r.exp2_ = exp2_ + other.exp2_;
    r.exp10_ = exp10_ + other.exp10_;
    return r;
}

ExactNumber ExactNumber::operator+(const ExactNumber& other) const {
    // Returning early for a zero also keeps its exponents from forcing a needless rescaling of the
    // other operand.
    if (other.magnitude_.empty()) return *this;
    if (magnitude_.empty()) return other;
    // Both numbers are brought to the lower of each exponent, which only ever multiplies and so
    // stays exact. For 3 + 1.25, the 3 becomes 300 x 10^-2 and the sum is 425 x 10^-2.
    const int exp2 = std::min(exp2_, other.exp2_);
    const int exp10 = std::min(exp10_, other.exp10_);
    auto aligned = [&](const ExactNumber& n) {
        return timesPowerOf10(shiftLeft(n.magnitude_, n.exp2_ - exp2), n.exp10_ - exp10);
    };
    const Limbs a = aligned(*this);
    const Limbs b = aligned(other);
    ExactNumber r;
    r.exp2_ = exp2;
    r.exp10_ = exp10;
    // With different signs the smaller magnitude is taken from the larger, because subtract needs
    // a >= b, and the result takes the sign of the larger.
    if (negative_ == other.negative_) {
        r.magnitude_ = add(a, b);
        r.negative_ = negative_;
    } else if (compare(a, b) >= 0) {
        r.magnitude_ = subtract(a, b);
        r.negative_ = negative_;
    } else {
        r.magnitude_ = subtract(b, a);
        r.negative_ = other.negative_;
    }
    if (r.magnitude_.empty()) r.negative_ = false;
    return r;
}

// Only the exponent moves, so dividing by 100 loses nothing.
ExactNumber ExactNumber::Percent() const {
    ExactNumber r = *this;
    r.exp10_ -= 2;
    return r;
}

ExactNumber ExactNumber::Negated() const {
    ExactNumber r = *this;
    r.negative_ = !r.magnitude_.empty() && !negative_;
    return r;
}

// Rounding 2.5 to 0 decimals: 25 x 10^-1 is doubled to 50, divided by 5 to 10 and shifted to 5.
// The last bit is the half, 2 remains and is even, so the result is 2. In the same way 3.5 leaves
// 3, which is odd, and gives 4. When it returns false, result is not touched.
bool ExactNumber::Scaled(int decimals, std::int64_t& result) const {
    // round(m x 2^e2 x 10^k) with k = exp10 + decimals: twice the value is divided down to a
    // whole number whose last bit is the half, and every dropped bit goes to sticky.
    const int k = exp10_ + decimals;
    Limbs n = shiftLeft(magnitude_, std::max(exp2_, 0) + 1);
    if (k > 0) n = timesPowerOf10(n, k);
    bool sticky = false;
    // Division by 10^n is split into 5^n, divided out here, and 2^n, which joins the binary
    // exponent in the shift below. Rounding down at each step gives the same whole number as one
    // division, provided sticky gathers every remainder.
    int fives = std::max(-k, 0);
    for (; fives >= 13; fives -= 13) n = divideSmall(n, 1220703125u, sticky);  // 5^13
    std::uint32_t five = 1;
    for (int i = 0; i < fives; ++i) five *= 5;
    if (five != 1) n = divideSmall(n, five, sticky);
    n = shiftRight(n, std::max(-exp2_, 0) + std::max(-k, 0), sticky);
    const bool half = !n.empty() && (n[0] & 1u) != 0;
    bool halfBit = false;  // the half itself is not below it
    n = shiftRight(n, 1, halfBit);
    // Rounds up when the value is above the half, or exactly on it with an odd whole part.
    if (half && (sticky || (!n.empty() && (n[0] & 1u) != 0))) n = add(n, Limbs{1});
    // More than two limbs cannot fit 64 bits; this must be tested before the limbs are joined.
    if (n.size() > 2) return false;
    const std::uint64_t whole = n.empty() ? 0 : (n[0] | (n.size() > 1 ? static_cast<std::uint64_t>(n[1]) << 32 : 0));
    // The lowest value's magnitude is one more than the highest's.
    const std::uint64_t largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative_ ? 1 : 0);
    if (whole > largest) return false;
    result = negative_ ? static_cast<std::int64_t>(0 - whole) : static_cast<std::int64_t>(whole);
    return true;
}

// Four decimals are exactly the raw unit of a Currency, so the scaled number is used as it stands.
qv::Currency ExactNumber::ToCurrency() const {
    std::int64_t raw = 0;
    if (!Scaled(4, raw)) raiseOverflow();
    return qv::Currency::fromRaw(raw);
}

// The product is exact and rounded only at the end: the float nearest 0.1 times 3 is slightly
// above 0.3 and comes out as 0.3000.
qv::Currency SingleProduct(float a, float b) { return (ExactNumber::Of(a) * ExactNumber::Of(b)).ToCurrency(); }

}  // namespace plimbex
