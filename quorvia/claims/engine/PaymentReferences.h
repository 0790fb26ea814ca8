// The Payment Reference Lookup's search: the payments whose Reference 1 or Reference 2 matches a
// typed text, exactly or with "*" and "?" wildcards, letter case ignored, with the patient's name,
// the service date, the class and the amount. The text is always a bound value.
#pragma once

#include "platform/types/Currency.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv {
class Database;
}

namespace claims {

struct PaymentReferenceRow {
    std::string fullName;      // "Last, First" and two spaces and the middle initial when present
    std::string serviceDate;   // the line's From date in the user's form
    std::string type;          // the payment's class
    qv::Currency amount;
    std::string lineGuid;
    std::string claimId;
    std::string patientId;
};

enum class ReferenceField { Reference1, Reference2 };

// The LIKE pattern (escape character '\') for a typed reference: "*" any run, "?" one character,
// "%", "_" and '\' plain.
std::string ReferenceLikePattern(std::string_view typed);

// The matching payments, in the order read. Throws qv::DbError.
std::vector<PaymentReferenceRow> FindPaymentReferences(qv::Database& db, ReferenceField field, std::string_view typed);

}  // namespace claims
