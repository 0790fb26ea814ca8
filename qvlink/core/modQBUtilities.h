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

// Missing list entries the claim transfer names. Each looks the entry up by full name and, when
// it is missing, asks whether to add it (gQuietLog answers Yes), adds and commits it and logs the
// addition. Account and class levels are cut to 31 characters (not bytes).

// The sales rep to name (its other name added first when missing); empty for an empty or null
// name, or when the user declined.
std::string AddQBSalesRep(const std::optional<std::string>& name);
// The account's full name (parent ":" name, or the name at top level); empty for an empty name or
// when the user declined it or its missing parent. An existing parent's type replaces accountType.
std::string AddQBAccount(const std::string& name, std::int32_t& accountType, const std::string& parentAccount);
// The class full name as it exists after the call: each level cut to 31 characters, blanks around
// the whole name and empty levels dropped. A level the user declined is still named.
std::string AddQBClass(const std::string& fullName);

}  // namespace modQBUtilities
