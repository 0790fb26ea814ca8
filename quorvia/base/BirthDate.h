// The one rule of a birth date, for every route that stores one: the patient page, QvImpExp's
// import, the scheduler's patient files and the document manager's patient file. A birth date is
// a day, typed in any form a date field takes, with no time, and no later than today.
#pragma once

#include "platform/types/DateValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class BirthDateFault {
    NotADate,     // no date at all ("13/45/2001")
    WithATime,    // a date and a time ("01/01/1970 10:00", also "1/1/1970 00:00")
    AfterToday,   // a day later than today, 12/31/9999 included
};

// Why the text cannot be stored as a birth date on the day `today`; nullopt when it can, an empty
// text (no birth date) included. The day stored is then ReadTypedDate(text) (TextHelpers.h). A
// two-digit year reads as every date field reads it (00-29 are 2000-2029), so "1/2/29" is a day
// after today rather than a silent 1929.
std::optional<BirthDateFault> BirthDateFaultOf(std::string_view text, const DateValue& today = DateValue::today());

// What a person is told of a refused birth date; `whose` says whose it is ("patient's",
// "insured's") and `text` is what was typed.
std::string BirthDateRefusal(BirthDateFault fault, std::string_view whose, std::string_view text);

// Why an import leaves out a row for its birth date, after the value the row holds ("Row 3, field
// DOB: '12/31/2026' is a day after today; a birth date is no later than today").
std::string BirthDateRowReason(BirthDateFault fault);

}  // namespace qv
