// A date cut into the month, day and year texts that printed forms and claim files place apart.
#pragma once

#include "platform/types/DateValue.h"

#include <optional>
#include <string>

class CDateParts {
public:
    CDateParts();                                  // today
    explicit CDateParts(std::string text);        // a date in the user's form; anything else: blanks
    virtual ~CDateParts() = default;

    // True for a date; a missing one gives the blanks ("  ", "  ", "  ", "    ") and false.
    bool SetDate(const std::optional<qv::DateValue>& date);

    std::string m_Month;
    std::string m_Day;
    std::string m_Year2;
    std::string m_Year4;
};
