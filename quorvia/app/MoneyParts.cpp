// Cutting an amount into the decimal text of claim files and the dollars and cents of forms.
#include "quorvia/app/MoneyParts.h"

#include <cstdint>
#include <cstdlib>

CMoneyParts::CMoneyParts() : m_Amount("0"), m_Dollars("00"), m_Cents("00") {}

CMoneyParts::CMoneyParts(const std::optional<qv::Currency>& amount) : m_Amount("0"), m_Dollars("0"), m_Cents("00") {
    if (!amount) {
        m_Cents.clear();
        return;
    }
    const std::int64_t raw = amount->raw();
    const bool negative = raw < 0;
    // Work on the magnitude so that the cents of a negative amount are digits only; the sign
    // goes in front of the whole text (-0.25 gives -.25 rather than a cent text of "-25").
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    const std::string dollars = std::to_string(magnitude / 10000);
    const unsigned cents = static_cast<unsigned>((magnitude / 100) % 100);
    const std::string sign = negative ? "-" : "";
    m_Dollars = sign + dollars;
    if (cents == 0) {
        m_Cents.clear();
        m_Amount = m_Dollars;
        return;
    }
    const char tens = static_cast<char>('0' + cents / 10);
    const char units = static_cast<char>('0' + cents % 10);
    if (units == '0') {
        m_Cents = std::string(".") + tens;
        m_Amount = m_Dollars + m_Cents;
        return;
    }
    m_Cents = std::string(".") + tens + units;
    m_Amount = sign + (dollars == "0" ? m_Cents : dollars + m_Cents);
}
