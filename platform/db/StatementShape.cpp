// Works out what a statement would do without running it: whether it only reads, and where its columns
// come from.
#include "platform/db/StatementShape.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <memory>

namespace qv {

// Compiles the text on a read-only connection of its own and never steps it, so the shape comes
// from what the engine knows of the compiled statement. The first compile reports where it
// stopped, and the second starts there only to find out whether another statement follows. A text
// without a statement and a text with two both end in a DbError.
StatementShape describeStatement(const std::filesystem::path& database, std::string_view sql) {
    detail::configureEngine();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(database.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // The connection closes the handle, also the one a failed open leaves.
    detail::Connection connection(handle, database);
    if (rc != SQLITE_OK) connection.raise(rc);
    sqlite3_busy_timeout(handle, 15000);

    sqlite3_stmt* statement = nullptr;
    detail::StatementAction action;
    const std::size_t end = connection.compile(sql, 0, statement, action);
    if (statement == nullptr) throw DbError::fromCode(DbError::ReservedError, {}, "The text holds no SQL statement.");
    // Finalizes the first statement also when the throw below leaves the function. Declared after
    // the connection, it is destroyed before it, so the handle closes with no statement left.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
    sqlite3_stmt* rest = nullptr;
    detail::StatementAction restAction;
    connection.compile(sql, end, rest, restAction);
    if (rest != nullptr) {
        sqlite3_finalize(rest);
        throw DbError::fromCode(DbError::ReservedError, {}, "Only one SQL statement can be prepared at a time.");
    }

    StatementShape shape;
    shape.readOnly = sqlite3_stmt_readonly(statement) != 0;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const char* table = sqlite3_column_table_name(statement, i);
        const char* column = sqlite3_column_origin_name(statement, i);
        if (table != nullptr && column != nullptr) {
            shape.origins.emplace_back(table, column);
        } else {
            // An empty pair keeps origins[i] in step with result column i: SELECT a, a + 1 FROM t
            // gives (t, a) and then two empty strings.
            shape.origins.emplace_back();
        }
    }
    return shape;
}

std::string engineVersion() {
    return sqlite3_libversion();
}

}  // namespace qv
