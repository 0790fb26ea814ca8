// The monitor's table row counts: one line per table that has rows.
#pragma once

#include "platform/types/DateValue.h"

#include <filesystem>
#include <string>

namespace qvmonitor {

// "Database Table Record Counts: <now>" and a "<table>: <rows>" line per table with rows whose
// name does not begin with "MSys", each line ended by CR LF. The database is opened read-only
// for the call, as the tree's; DbError when it cannot be opened.
std::string LoadDatabaseStats(const std::filesystem::path& database, const qv::DateValue& now);

}  // namespace qvmonitor
