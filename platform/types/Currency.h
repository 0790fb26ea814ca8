// Money as the billing database keeps it: a 64-bit count of ten-thousandths.
// Never converted through a double; rounding is explicit and decimal.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

class InvalidMoney : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    // Whole units and cents, both with the amount's sign: fromCents(-1250) is -12.50.
    static Currency fromCents(std::int64_t cents);

    constexpr std::int64_t raw() const { return raw_; }
    // Plain text with four decimals and a leading '-' when negative: "-12.5000", "0.0050".
    std::string toText() const;
    // As toText() but without trailing fraction zeros (and without the point for whole
    // amounts): "-12.5", "1234", "0.005". This is the engine's own text of a value.
    std::string toShortText() const;

    Currency operator-() const;
    Currency operator+(Currency other) const;   // throws InvalidMoney on overflow
    Currency operator-(Currency other) const;   // throws InvalidMoney on overflow
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    // The amount times a decimal quantity ("[-]digits[.digits]", such as units "2.75" or a
    // percent already scaled by the caller), computed exactly and rounded half away from zero
    // to whole cents. decimalShift moves the quantity's point left (2 makes "20" mean 0.20).
    // Throws InvalidMoney when the quantity is not such a number or the result is out of range.
    Currency multipliedBy(std::string_view quantity, int decimalShift = 0) const;
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

// Money as a person types it: blanks around it, an optional '$', ',' between digit
// groups (accepted anywhere between two digits of the whole units), a leading '-' or '+'
// (before or after the '$'), or the whole amount in parentheses for a negative one
// ("(12.50)", "1,234.5", "$0.005", "-0.005"). Digits beyond the fourth decimal are
// rounded half away from zero. Throws InvalidMoney for anything else, an empty text
// and amounts beyond the 64-bit range.
Currency parseCurrency(std::string_view text);

// Exactly "[-]digits[.digits]" or "[-].digits" (a trailing point as in "12." is allowed),
// the form the engine and the locale formatter exchange; same rounding and range.
// Throws InvalidMoney otherwise.
Currency parsePlainNumber(std::string_view text);

}  // namespace qv
