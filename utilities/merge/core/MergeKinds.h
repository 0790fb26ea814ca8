// What the two merge utilities merge: the library table and its key, the list query both lists
// are filled from, and every column that refers to an entry. A merge re-points every reference
// of a duplicate at its replacement and may delete the duplicate, all in one transaction.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace merge {

struct Reference {
    const char* table;
    const char* column;
};

struct MergeKind {
    const char* entryTable;          // the library table
    const char* keyColumn;           // its key: the list's key and tag field too
    const char* listQuery;           // rows of the two lists, the key last
    std::vector<Reference> references;
};

// Fennick's payers: [Payer Table] by PayerKey.
const MergeKind& PayerMerge();
// Brenlow's physicians, organizations and facilities: [Physician Library Table] by PhyRecID.
const MergeKind& PhysicianMerge();

// The list query, ready to step.
qv::Statement OpenListQuery(qv::Database& database, const MergeKind& kind);

// Points every reference to source at destination and, with deleteEntry, deletes source; one
// transaction, so a failure leaves the database as it was (qv::DbError for the caller).
// Returns the number of rows that named source and now name destination.
std::int64_t MergeEntry(qv::Database& database, const MergeKind& kind, std::int64_t source, std::int64_t destination,
                        bool deleteEntry);

}  // namespace merge
