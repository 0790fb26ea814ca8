// The tables, columns and saved queries of this release's billing schema (CurrentSchemaLevel),
// by name: what a file must hold for the program to work on it, so that a restore can refuse one
// that only looks like a billing database. The upgrade steps make the schema; a test holds this
// list to what they make.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
class Database;
}

struct SchemaTable {
    std::string_view name;
    std::vector<std::string_view> columns;
};

const std::vector<SchemaTable>& CurrentSchemaTables();
const std::vector<std::string_view>& CurrentSchemaQueries();

// The first thing of the current schema the open database lacks, in words ("the table 'X'",
// "the column 'Y' of the table 'X'", "the saved query 'Z'"); nullopt when it lacks nothing.
// What it holds besides is no concern. DbError when the schema cannot be read.
std::optional<std::string> MissingFromCurrentSchema(qv::Database& db);
