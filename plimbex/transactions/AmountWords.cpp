// Spells a check amount in words for the check face.
#include "plimbex/transactions/AmountWords.h"

#include "plimbex/core/ComError.h"

#include <cstdint>

namespace plimbex {
namespace {

// The words of the check face, by their table positions: units and teens, then the tens.
const char* const kWords[] = {"Zero",     "One",     "Two",       "Three",    "Four",     "Five",    "Six",
                              "Seven",    "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
                              "Fourteen", "Fifteen", "Sixteen",   "Seventeen", "Eighteen", "Nineteen", "Twenty",
                              "Thirty",   "Forty",   "Fifty",     "Sixty",    "Seventy",  "Eighty",  "Ninety"};

// 0-999 in words, and a millions group up to 2,099; each tens word keeps the blank after it, so
// 40 is "Forty ".
std::string HundredsToWords(std::int64_t n) {
    std::string s;
    const std::int64_t h = n / 100;
    if (h != 0) {
        s += kWords[h];
        s += " Hundred ";
        n -= 100 * h;
    }
    const std::int64_t t = n / 10;
    if (t >= 2) {
        s += kWords[t + 18];
        s += ' ';
        n -= 10 * t;
    } else if (t == 1) {
        s += kWords[n];
        n = 0;
    }
    if (n % 10 != 0) s += kWords[n % 10];
    return s;
}

}  // namespace

std::string AmountInWords(qv::Currency amount) {
    // Whole cents, half to even, before the words are chosen: 40.9999 is forty-one dollars.
    const std::int64_t raw = amount.raw();
    std::int64_t cents = raw / 100;
    const std::int64_t rest = raw % 100;
    if (rest > 50 || (rest == 50 && cents % 2 != 0)) ++cents;
    if (raw < 0 || cents >= 210000000000LL)
        throw ComError(5, "Plimbex",
                       "Invalid procedure call or argument: only amounts from 0 to 2,099,999,999.99 can be written in words");
    const std::int64_t whole = cents / 100;
    const std::int64_t m = whole / 1000000, k = whole / 1000 % 1000, u = whole % 1000;
    std::string r;
    if (m != 0) r += HundredsToWords(m) + " million ";
    if (k != 0) r += HundredsToWords(k) + " thousand ";
    if (u != 0) r += HundredsToWords(u) + " ";
    if (r.empty()) r = "Zero ";
    return r + "and " + std::to_string(cents % 100) + "/100";
}

}  // namespace plimbex
