// The billing side of the customer linking screen: the patient groups, the patient and payer rows
// with their links, linking and unlinking one row, the auto link of one row, and the copy of an
// accounting customer into a new patient or payer row. Keys and ListIDs always travel bound.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Customer;

namespace qvlink {

enum class BillingKind { Patient, Payer };

inline constexpr const char* NotLinked = "Not Linked";

struct PatientGroup {
    std::string text;
    std::int32_t id = 0;
};

struct BillingRow {
    std::string key;    // "K" and the row's number
    std::string text;   // the display name
    std::string link;   // the stored ListID, or NotLinked
};

// The rows of [Contract Table] in table order; a group without a name shows "<No Group Name Entered>".
std::vector<PatientGroup> LoadPatientGroups(qv::Database& database);
// The patients of the group (-1: every patient), or every payer.
std::vector<BillingRow> LoadPatients(qv::Database& database, std::int32_t group);
std::vector<BillingRow> LoadPayers(qv::Database& database);

// The row number of a billing list key: "K" followed by a whole number; nullopt for anything else.
std::optional<std::int64_t> KeyNumber(const std::string& key);

// Stores the ListID as the row's link; the link as now stored, nullopt when there is no such row.
std::optional<std::string> LinkRow(qv::Database& database, BillingKind kind, std::int64_t id, const std::string& listId);
// Empties the row's link; false when there is no such row.
bool UnlinkRow(qv::Database& database, BillingKind kind, std::int64_t id);

// The auto link of one checked row: a row not linked, or linked to a customer the company no
// longer has, is linked to the customer of its name or gets a new one. The link now shown
// (unchanged when nothing was done or the add was refused, after the user was told).
std::string AutoLinkRow(qv::Database& database, BillingKind kind, std::int64_t id, const std::string& shownLink);

// A new patient row in the group (or payer row) linked to the customer of that full name, in one
// transaction; false when a row of that scope is linked to it already, or when a patient would
// have no first or last name (the user is told). A customer kept by its name alone ("Jones, Mary")
// gives the patient's names by the rule the libraries split a typed name with.
// Errors (the customer gone, a setting that is no number, the database) are thrown.
bool CopyCustomerToPatient(qv::Database& database, const std::string& fullName, std::int32_t group);
bool CopyCustomerToPayer(qv::Database& database, const std::string& fullName);

}  // namespace qvlink
