// An amount cut into the short decimal text of claim files ("75", "75.5", ".25") and the dollar
// and cent texts of printed forms.
#pragma once

#include "platform/types/Currency.h"

#include <optional>
#include <string>

class CMoneyParts {
public:
    CMoneyParts();   // dollars "00", short text "0", cents "00"
    // A null amount gives dollars "0", short text "0" and empty cents. A negative amount keeps its
    // sign in the dollars ("-12") and in the short text ("-12.05", "-.25"); the cents never carry it.
    explicit CMoneyParts(const std::optional<qv::Currency>& amount);
    virtual ~CMoneyParts() = default;

    std::string m_Amount;    // the short text
    std::string m_Dollars;
    std::string m_Cents;
};
