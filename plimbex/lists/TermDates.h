// The date steps both kinds of terms take: whole days added, and day d of a month where a day
// past the month's end runs on into the next month (day 31 of April is 1 May, day 0 the last day
// of the month before). A date outside the calendar's range raises error 6.
#pragma once

#include "platform/types/DateValue.h"
#include "plimbex/core/ComError.h"

#include <stdexcept>

namespace plimbex::terms {

[[noreturn]] inline void raiseOverflow() { throw ComError(6, "Plimbex", "Overflow"); }

inline qv::DateValue plusDays(const qv::DateValue& date, int days) {
    try {
        return date.addDays(days);
    } catch (const std::out_of_range&) {
        raiseOverflow();
    }
}

// Month 13 is January of the next year.
inline qv::DateValue dayOfMonth(int year, int month, int day) {
    if (month == 13) {
        month = 1;
        ++year;
    }
    auto first = qv::DateValue::fromParts(year, month, 1);
    if (!first) raiseOverflow();
    return plusDays(*first, day - 1);
}

}  // namespace plimbex::terms
