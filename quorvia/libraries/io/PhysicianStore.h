// The provider library: [Physician Library Table] entries and their further ID numbers in
// [Physician ID Table]. Every value is bound; the deletes are one transaction each.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct PhysicianEntry {
    std::int64_t id = 0;   // 0: not stored yet
    std::string entityType = "1";
    std::string lastName, firstName, middleName, primaryCodeType, primaryIdCode, address1, address2, city, state, zip;
    std::string name, specialty, email, fax, telephone, type, notes, npi;
};

// (PhyRecID, PhyName) in name order.
std::vector<std::pair<std::int64_t, std::string>> ListPhysicians(qv::Database& db);
std::optional<PhysicianEntry> GetPhysician(qv::Database& db, std::int64_t id);
// Writes the entry's columns (the suffix, country and the five secondary IDs stay as they
// are), adding a row for id 0 or a row no longer stored; returns its PhyRecID.
std::int64_t SavePhysician(qv::Database& db, const PhysicianEntry& entry);
bool AnyPhysicianOfType(qv::Database& db, const std::string& type);

struct PhysicianIdRow {
    std::int64_t recId = 0;   // 0: not stored yet
    std::int64_t payer = 0;   // 0: all payers
    std::string type, number;
};
// The entry's ID rows ordered by their payer's name.
std::vector<PhysicianIdRow> LoadPhysicianIds(qv::Database& db, std::int64_t physician);

struct PhysicianIdChange {
    PhysicianIdRow row;
    bool deleted = false;
    bool refused = false;   // set by the save
};
// In one transaction: deleted stored rows go, the others are updated or inserted (an inserted
// row gets its PhyIDRecID). A row without a type or a number is marked refused, not saved, and
// its message is given to `refused` ("The ID Type is a required field.  Delete the record
// before closing." or the ID Number's); the others are saved. Returns false when any row was
// refused. Throws qv::DbError with nothing saved.
bool SavePhysicianIds(qv::Database& db, std::int64_t physician, std::vector<PhysicianIdChange>& changes,
                      std::vector<std::string>& refused);

// Patients or claims that name the entry as a provider or facility.
bool PhysicianInUse(qv::Database& db, std::int64_t id);
// In one transaction: the eight references of patients and claims become 0, the entry and
// its ID rows go.
void DeletePhysician(qv::Database& db, std::int64_t id);

// The payer choices of the ID grid: "#0;All Payers" then "|#key;name - address 1 - payer ID".
std::string PhysicianPayerList(qv::Database& db);
