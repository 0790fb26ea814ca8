// The engine side of repairing a damaged database file: an integrity check, and a rebuild that
// copies the schema and every row that can still be read into a new file.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>

namespace qv {

// DbError::UnrecognizedFormat when the open database fails the engine's integrity check.
void checkIntegrity(Database& database);

// Writes a new database at target (which must not exist; created readable by the owner only) with
// the schema of source and the rows that can be read. Throws DbError when the source cannot be
// read at all or the target cannot be written; a failure leaves no target behind.
struct RebuildResult {
    long long rowsCopied = 0;
    long long tablesWithLoss = 0;   // tables where some rows could not be read
};
RebuildResult rebuildDatabase(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace qv
