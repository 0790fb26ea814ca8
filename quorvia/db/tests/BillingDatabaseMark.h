// Makes a small test database one that a restore takes for a billing database of this program:
// every table, column, index and saved query of the current schema it lacks (untyped, empty),
// and the current schema level.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/CurrentSchema.h"
#include "quorvia/db/UpdateDB.h"

#include <filesystem>
#include <string>

namespace qv::test {

inline void markAsBillingDatabase(qv::Database& db) {
    qv::Transaction all(db);
    qv::SchemaEditor schema(db);
    const auto quoted = [](std::string_view name) { return "\"" + std::string(name) + "\""; };
    for (const SchemaTable& table : CurrentSchemaTables()) {
        if (!db.hasTable(table.name)) {
            std::string columns;
            for (std::string_view column : table.columns) columns += (columns.empty() ? "" : ", ") + quoted(column);
            db.execute("CREATE TABLE " + quoted(table.name) + " (" + columns + ")");
        }
        for (std::string_view column : table.columns) {
            if (!db.hasColumn(table.name, column)) {
                db.execute("ALTER TABLE " + quoted(table.name) + " ADD COLUMN " + quoted(column));
            }
        }
        // Only the name counts: a plain index of the first column.
        for (const std::string& index : table.indexes) {
            if (!schema.indexExists(table.name, index)) schema.createIndex(table.name, {index, {table.columns.front()}});
        }
    }
    for (std::string_view query : CurrentSchemaQueries()) {
        db.execute("CREATE VIEW IF NOT EXISTS " + quoted(query) + " AS SELECT 1");
    }
    qv::SchemaEditor(db).setStoredSchemaLevel(CurrentSchemaLevel);
    all.commit();
}

inline void markAsBillingDatabase(const std::filesystem::path& path) {
    qv::Database db;
    db.open(path);
    markAsBillingDatabase(db);
}

}  // namespace qv::test
