// The list of the current schema is what the upgrade steps make, name for name; a database
// that lacks any part of it is found lacking.
#include "quorvia/db/CurrentSchema.h"

#include "platform/db/Database.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Names {
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    std::vector<std::string> queries;
};

// The names as CurrentSchema.cpp spells them, lines up to 116 characters.
std::string Source(const Names& names) {
    std::string text = "    static const std::vector<SchemaTable> tables = {\n";
    for (const auto& [table, columns] : names.tables) {
        text += "        {\"" + table + "\",\n";
        std::string line = "         {";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string item = "\"" + columns[i] + "\"" + (i + 1 < columns.size() ? "," : "");
            if (i > 0 && line.size() + 1 + item.size() > 116) {
                text += line + "\n";
                line = "          " + item;
            } else {
                line += (i > 0 ? " " : "") + item;
            }
        }
        text += line + "}},\n";
    }
    text += "    };\n\n    static const std::vector<std::string_view> queries = {\n";
    for (const std::string& query : names.queries) text += "        \"" + query + "\",\n";
    return text + "    };\n";
}

Names Installed(qv::Database& db) {
    Names names;
    for (const std::string& table : db.tables()) {
        names.tables.push_back({table, {}});
        for (const qv::ColumnInfo& column : db.columns(table)) names.tables.back().second.push_back(column.name);
    }
    names.queries = db.views();
    return names;
}

Names Listed() {
    Names names;
    for (const SchemaTable& table : CurrentSchemaTables()) {
        names.tables.push_back({std::string(table.name), {table.columns.begin(), table.columns.end()}});
    }
    names.queries.assign(CurrentSchemaQueries().begin(), CurrentSchemaQueries().end());
    return names;
}

TEST(CurrentSchema, ListsWhatTheUpgradeStepsMake) {
    qv::Database db;
    db.open(qv::test::installedDatabase(), {.readOnly = true});
    const std::string installed = Source(Installed(db));
    EXPECT_EQ(Source(Listed()), installed) << "CurrentSchema.cpp should hold:\n" << installed;
    EXPECT_EQ(MissingFromCurrentSchema(db), std::nullopt);
}

struct LackingCase {
    const char* name;
    std::vector<const char*> changes;
    const char* missing;
};
class CurrentSchemaLacking : public ::testing::TestWithParam<LackingCase> {};

TEST_P(CurrentSchemaLacking, IsNamed) {
    const qv::test::TempFolder folder("qv-current-schema");
    qv::test::copyInstalledDatabase(folder / "billing.db");
    qv::Database db;
    db.open(folder / "billing.db");
    for (const char* change : GetParam().changes) db.execute(change);
    EXPECT_EQ(MissingFromCurrentSchema(db), std::optional<std::string>(GetParam().missing));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentSchemaLacking,
    ::testing::Values(LackingCase{"table", {"DROP TABLE \"Ambulance Table\""}, "the table 'Ambulance Table'"},
                      LackingCase{"column",
                                  {"DROP TABLE \"Ambulance Table\"",
                                   "CREATE TABLE \"Ambulance Table\" (\"AmbRecID\", \"AmbClaimFID\")"},
                                  "the column 'AmbTransCode' of the table 'Ambulance Table'"},
                      LackingCase{"query", {"DROP VIEW \"All Payments\""}, "the saved query 'All Payments'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
