// The products and sums of the lines' figures (Single quantities, rates and markups, Currency
// amounts), exact on their operands: a float is a whole number times a power of two and a
// Currency a whole number of ten-thousandths, so every product and sum is held exactly and is
// rounded once, half to even — never through a double.
#pragma once

#include "platform/types/Currency.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace plimbex {

// sign x magnitude x 2^exp2 x 10^exp10, the magnitude a whole number of any size.
class ExactNumber {
public:
    ExactNumber() = default;
    // Error 6 "Overflow" for a value that is no number.
    static ExactNumber Of(float value);
    static ExactNumber Of(qv::Currency value);
    static ExactNumber Whole(std::int64_t value);
    // digits (0-9 only) x 10^exp10, negated when negative.
    static ExactNumber Decimal(std::string_view digits, int exp10, bool negative);

    ExactNumber operator*(const ExactNumber& other) const;
    ExactNumber operator+(const ExactNumber& other) const;
    ExactNumber operator-(const ExactNumber& other) const { return *this + other.Negated(); }
    // The value divided by 100.
    ExactNumber Percent() const;
    ExactNumber Negated() const;

    // Rounded half to even to four decimals; error 6 "Overflow" beyond the Currency range.
    qv::Currency ToCurrency() const;
    // Rounded half to even to that many decimals, as a whole number of those units; false when
    // it does not fit 63 bits.
    bool Scaled(int decimals, std::int64_t& result) const;

private:
    bool negative_ = false;
    std::vector<std::uint32_t> magnitude_;  // lowest limb first; empty is 0
    int exp2_ = 0;
    int exp10_ = 0;
};

// a x b rounded to four decimals. Error 6 "Overflow" beyond the Currency range or for a value
// that is no number.
qv::Currency SingleProduct(float a, float b);

}  // namespace plimbex
