// What the Provider Information page writes besides the group's row: a typed billing entity or
// rendering physician added to the Physician/Facility Library, the group's billing entity given
// to its patients that have none; what electronic claims still need of an entry; and the name
// the claim form prints for a provider. Typed
// texts travel as bound values; database errors are passed on as qv::DbError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
class Database;
class Statement;
}
struct PersonName;

// The billing entity as typed on the page.
struct BillingLibraryEntry {
    std::string name;
    std::string npi;
    std::string otherId;
    std::string qualifier;
    std::string address;
    std::string cityStateZip;
    std::string taxId;
    bool ssn = false;   // the tax ID is a social security number (code type 34, else 24)
    std::string telephone;
    bool organization = false;   // entity type 2 (a practice, a facility), else 1 (a person)
};

// Adds the entry as a "Billing" organisation or person row (a person's name split by
// SplitPersonName), and its other ID, valid for every payer, with the qualifier ("1C" when empty),
// both or neither; returns the new PhyRecID. Nothing is stored for a person's name without a
// first or a last name.
std::optional<long> AddBillingLibraryEntry(qv::Database& db, const BillingLibraryEntry& entry);
// The PhyRecID of the first library entry named exactly `name` (in any case), if any.
std::optional<long> FindLibraryEntryNamed(qv::Database& db, std::string_view name);
// The PhyRecID of the library entry named exactly `name` (in any case); else a new "General"
// person entry of that name, its name parts split from it by SplitPersonName, and the NPI given,
// when any. Nothing when no entry has the name and it lacks a first or a last name: a person's
// entry is never stored without them.
std::optional<long> FindOrAddRenderingEntry(qv::Database& db, std::string_view name, std::string_view npi = {});
// Binds a person's first, middle, last name and suffix to four parameters from position on,
// empty parts as Null: the library's PhyFirstName, PhyMiddleName, PhyLastName and PhySuffix.
void BindPersonName(qv::Statement& statement, int position, const PersonName& person);

// A library entry as electronic claims need it: an organization or a person, and what of the
// name and identifier the claim's provider segments carry is still empty ("the last name",
// "the NPI"); nothing when there is no such entry.
struct ProviderEntryState {
    std::string name;
    bool organization = false;
    std::vector<std::string> missing;
};
std::optional<ProviderEntryState> ReadProviderEntryState(qv::Database& db, long recId);
// Gives the billing entity to every patient of the group whose BillingProviderFID is 0;
// returns how many patients changed.
long SetGroupBillingProvider(qv::Database& db, std::int32_t group, long billingId);

// The provider's name as the claim form prints it: a person (entity type "1") as first, middle
// and last name, the parts present joined by single spaces; anyone else by the last name; the
// full name whenever the last name is empty.
std::string FormatPhysicianName(std::string_view entityType, std::string_view fullName, std::string_view first,
                                std::string_view last, std::string_view middle);
