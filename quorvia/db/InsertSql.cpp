// Builds the INSERT of a row of which only some columns are written, the rest left at their defaults.
#include "quorvia/db/InsertSql.h"

#include "platform/db/Database.h"

namespace qv {

std::string insertSql(std::string_view table, const std::vector<std::string_view>& columns) {
    std::string sql = "INSERT INTO " + quoteIdentifier(table);
    if (columns.empty()) return sql + " DEFAULT VALUES";
    std::string names, marks;
    for (std::size_t n = 0; n < columns.size(); ++n) {
        names += (n ? ", " : "") + quoteIdentifier(columns[n]);
        marks += (n ? ", ?" : "?") + std::to_string(n + 1);
    }
    return sql + " (" + names + ") VALUES (" + marks + ")";
}

}  // namespace qv
