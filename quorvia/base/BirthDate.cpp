// The birth-date rule: a day no later than today, read as every date field reads a typed date.
#include "quorvia/base/BirthDate.h"

#include "quorvia/base/TextHelpers.h"

#include "platform/types/UserLocale.h"

namespace qv {

std::optional<BirthDateFault> BirthDateFaultOf(std::string_view text, const DateValue& today) {
    if (text.empty()) return std::nullopt;
    if (const auto day = ReadTypedDate(text)) {
        if (*day > today.dateOnly()) return BirthDateFault::AfterToday;
        return std::nullopt;
    }
    // Read with its time, a date that the day reader refuses only for the time it carries: the
    // clerk is told that, not that it is no date.
    if (locale::parseDateTime(FormatDateDigits(text))) return BirthDateFault::WithATime;
    return BirthDateFault::NotADate;
}

std::string BirthDateRefusal(BirthDateFault fault, std::string_view whose, std::string_view text) {
    const std::string birthDate = "The " + std::string(whose) + " birth date";
    switch (fault) {
    case BirthDateFault::NotADate:
        return "Please enter a valid date.";
    case BirthDateFault::WithATime:
        return birthDate + " is a date alone.  Please type it without a time, as MM/DD/YYYY.";
    case BirthDateFault::AfterToday:
        return birthDate + " " + locale::formatShortDate(*ReadTypedDate(text)) +
               " is in the future.  Please enter the date of birth.";
    }
    return {};
}

std::string BirthDateRowReason(BirthDateFault fault) {
    switch (fault) {
    case BirthDateFault::NotADate: return "is not a date";
    case BirthDateFault::WithATime: return "is a date with a time; a birth date is a day alone";
    case BirthDateFault::AfterToday: return "is a day after today; a birth date is no later than today";
    }
    return {};
}

}  // namespace qv
