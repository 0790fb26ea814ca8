// The Physician/Facility Library as the physician pickers list it: the entries of some types with
// their further identifiers, and a typed name added as a new entry. Database errors are passed
// on as qv::DbError.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {
class Database;
}

// One row of [Physician ID Table]; a null payer reads as 0 (all payers).
struct PhysicianLibraryIdentifier {
    std::string number;
    long payer = 0;
    std::string codeType;
};

// One row of [Physician Library Table] with the columns a picker shows.
struct PhysicianLibraryEntry {
    long recId = 0;
    std::string name;
    std::string primaryIdCode;
    std::string primaryCodeType;
    std::string npi;
    std::string address1;
    std::string address2;
    std::string city;
    std::string state;
    std::string zip;
    std::string telephone;
    std::string specialtyCode;
    std::vector<PhysicianLibraryIdentifier> identifiers;   // by payer, then in the order entered
};

// The entries whose PhyType is one of types, and entry recId whatever its type when recId is not
// 0, sorted by name and then by key.
std::vector<PhysicianLibraryEntry> LoadPhysicianLibraryList(qv::Database& database,
                                                            const std::vector<std::string>& types, long recId);
// Adds a person entry (PhyEntityType "1") of the typed name, its name parts split by
// SplitPersonName; returns its key. Nothing is stored for a name without a first or a last name.
std::optional<long> AddPhysicianLibraryName(qv::Database& database, const std::string& name);
