// What a statement would do, worked out without running it: whether it only reads, and the
// table and column each result column is read from. For callers that must refuse a statement
// that writes, or tell a column's type from where its values come.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

struct StatementShape {
    bool readOnly = false;
    // Per result column: table and column, both empty for a computed column.
    std::vector<std::pair<std::string, std::string>> origins;
};

// Prepares the one statement on a read-only connection of its own to the database file and
// reads its shape; DbError as Database::prepare raises it for a statement the engine refuses.
StatementShape describeStatement(const std::filesystem::path& database, std::string_view sql);

// The version of the database engine, such as "3.40.1".
std::string engineVersion();

}  // namespace qv
