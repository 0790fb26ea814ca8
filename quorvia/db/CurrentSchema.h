// The tables, columns, indexes and saved queries of this release's billing schema
// (CurrentSchemaLevel), by name: what a file must hold for the program to work on it, so that a
// restore can refuse one that only looks like a billing database. Read back from what the upgrade
// steps make, so the steps stay its one statement.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
class Database;
}

struct SchemaTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<int> sizes;   // each column's length as made: a Text column's, else 0
    std::vector<std::string> indexes;   // as the schema names them ("PrimaryKey")
};

// Made once, at the first call, in a database in memory; DbError when a step fails.
const std::vector<SchemaTable>& CurrentSchemaTables();
const std::vector<std::string>& CurrentSchemaQueries();
// How many characters the column holds (names in any letter case): its Text length, 0 for a
// column of no length (a number, a date, a memo), nullopt when the schema has no such column.
std::optional<int> CurrentColumnSize(std::string_view table, std::string_view column);

// The first thing of the current schema the open database lacks, in words ("the table 'X'",
// "the column 'Y' of the table 'X'", "the index 'Z' of the table 'X'", "the saved query 'Q'");
// nullopt when it lacks nothing. What it holds besides is no concern. DbError when the schema
// cannot be read.
std::optional<std::string> MissingFromCurrentSchema(qv::Database& db);
