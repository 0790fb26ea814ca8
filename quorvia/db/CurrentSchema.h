// The tables, columns, indexes and saved queries of this release's billing schema
// (CurrentSchemaLevel), by name: what a file must hold for the program to work on it, so that a
// restore can refuse one that only looks like a billing database. Read back from what the upgrade
// steps make, so the steps stay its one statement.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {
class Database;
}

struct SchemaTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::string> indexes;   // as the schema names them ("PrimaryKey")
};

// Made once, at the first call, in a database in memory; DbError when a step fails.
const std::vector<SchemaTable>& CurrentSchemaTables();
const std::vector<std::string>& CurrentSchemaQueries();

// The first thing of the current schema the open database lacks, in words ("the table 'X'",
// "the column 'Y' of the table 'X'", "the index 'Z' of the table 'X'", "the saved query 'Q'");
// nullopt when it lacks nothing. What it holds besides is no concern. DbError when the schema
// cannot be read.
std::optional<std::string> MissingFromCurrentSchema(qv::Database& db);
