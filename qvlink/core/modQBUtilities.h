// The one way QvLink makes or links the accounting customer of a patient or payer row: the
// customer of the same name is linked (after a question), or a new customer (or customer job)
// is added, committed and linked. The claim transfer calls these too.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace modQBUtilities {

// "Last, First MI" cut to 41 characters; the blank and the middle initial only when it is not null.
std::string PatientCustomerName(const std::string& last, const std::string& first, const std::optional<std::string>& mi);
// PayerName cut to 41 characters; an empty one gives "Un-named Payer" and the PayerID, uncut.
std::string PayerCustomerName(const std::string& payerName, const std::string& payerId);
// The first `count` characters (not bytes) of the text.
std::string FirstChars(const std::string& text, std::size_t count);

// The ListID now stored in the row's PatientQBListID, or empty when no link was made (the user
// has been told why). sParentName: the full name of the customer to add the patient under as a job.
std::string AddPatientToQB(qv::Database& database, std::int64_t sPatientID, bool bLinkWithoutAsking,
                           const std::string& sParentName);
// The same for a payer row's PayerQBListID; payers are never jobs.
std::string AddPayerToQB(qv::Database& database, std::int64_t sPayerKey, bool bLinkWithoutAsking);

}  // namespace modQBUtilities
