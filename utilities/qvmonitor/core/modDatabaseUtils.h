// The monitor's database helpers: the names of one kind of object, and a table's row count.
#pragma once

#include "platform/db/Database.h"

#include <string>
#include <string_view>
#include <vector>

namespace modDatabaseUtils {

// The names of the database's objects of the kind: "Table" (tables) or "Query" (saved queries);
// other kinds have nothing here and give 0. A count of 0 leaves names as it was. A failure is
// shown titled "ObjectsToArray" and gives 0.
int ObjectsToArray(qv::Database& database, std::string_view kind, std::vector<std::string>& names);

// The table's rows; 0 after a failure, which is shown titled "RecordCount".
std::int32_t RecordCount(qv::Database& database, const std::string& table);

}  // namespace modDatabaseUtils
