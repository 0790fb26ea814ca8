// The INSERT statement for a row of which only some columns are written: the recordsets and the
// import's table write a new row this way, leaving every other column at its default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// "INSERT INTO <table> (<columns>) VALUES (?1, ...)" with the names quoted, or
// "INSERT INTO <table> DEFAULT VALUES" when no column is written.
std::string insertSql(std::string_view table, const std::vector<std::string_view>& columns);

}  // namespace qv
