// Cutting a date into the month, day and year texts of forms and claim files.
#include "quorvia/app/DateParts.h"

#include "platform/types/UserLocale.h"

#include <cstdio>

CDateParts::CDateParts() {
    SetDate(qv::DateValue::today());
}

CDateParts::CDateParts(std::string text) {
    SetDate(qv::locale::parseDateTime(text));
}

bool CDateParts::SetDate(const std::optional<qv::DateValue>& date) {
    if (!date) {
        m_Month = m_Day = m_Year2 = "  ";
        m_Year4 = "    ";
        return false;
    }
    m_Month = qv::twoDigits(date->month());
    m_Day = qv::twoDigits(date->day());
    m_Year2 = qv::twoDigits(date->year());
    char year[8];
    std::snprintf(year, sizeof year, "%04d", date->year());
    m_Year4 = year;
    return true;
}
