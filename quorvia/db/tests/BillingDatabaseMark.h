// Makes a small test database one that a restore takes for a billing database of this program:
// the schema level our schema code writes, and the core tables it lacks (a key column only).
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"

#include <filesystem>

namespace qv::test {

inline void markAsBillingDatabase(qv::Database& db) {
    for (const char* table : {"Patient Table", "Claim Form Table", "Billing Item Table"}) {
        if (!db.hasTable(table)) db.execute(std::string("CREATE TABLE \"") + table + "\" (\"ID\" INTEGER PRIMARY KEY)");
    }
    qv::SchemaEditor(db).setStoredSchemaLevel(1);
}

inline void markAsBillingDatabase(const std::filesystem::path& path) {
    qv::Database db;
    db.open(path);
    markAsBillingDatabase(db);
}

}  // namespace qv::test
