// The check of a file against the current schema: a database the installation made lacks
// nothing, one that lacks any table, column, index or saved query is found lacking, and what it
// holds besides is no concern. The length of a column as the steps make it.
#include "quorvia/db/CurrentSchema.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// One edit to a freshly installed database and the answer expected after it. An empty `missing`
// means that nothing is lacking. `name` becomes the suffix of the test's name, so it must be
// unique among the cases and hold only letters, digits and underscores.
struct SchemaCase {
    const char* name;
    std::function<void(qv::Database&)> change;
    std::optional<std::string> missing;
};
class CurrentSchemaCheck : public ::testing::TestWithParam<SchemaCase> {};

// Every case edits its own copy, so a table dropped in one is still there for the next. `db` is
// declared after `folder` and so is destroyed before it.
TEST_P(CurrentSchemaCheck, NamesWhatTheFileLacks) {
    const qv::test::TempFolder folder("qv-current-schema");
    qv::test::copyInstalledDatabase(folder / "billing.db");
    qv::Database db;
    db.open(folder / "billing.db");
    GetParam().change(db);
    EXPECT_EQ(MissingFromCurrentSchema(db), GetParam().missing);
}

// The expected texts are compared whole, so rewording a message in the check means changing them
// here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentSchemaCheck,
    ::testing::Values(
        SchemaCase{"installed", [](qv::Database&) {}, std::nullopt},
        SchemaCase{"extraTableAndColumn",
                   [](qv::Database& db) {
                       db.execute(R"(CREATE TABLE "Office Notes" ("Note"))");
                       db.execute(R"(ALTER TABLE "Ambulance Table" ADD COLUMN "OfficeNote")");
                   },
                   std::nullopt},
        SchemaCase{"table", [](qv::Database& db) { db.execute(R"(DROP TABLE "Ambulance Table")"); },
                   "the table 'Ambulance Table'"},
        SchemaCase{"column",
                   [](qv::Database& db) {
                       db.execute(R"(DROP TABLE "Ambulance Table")");
                       // The table is back under its name but with two columns only, so the answer
                       // has to come from comparing columns, not from finding the table gone.
                       db.execute(R"(CREATE TABLE "Ambulance Table" ("AmbRecID", "AmbClaimFID"))");
                   },
                   "the column 'AmbTransCode' of the table 'Ambulance Table'"},
        SchemaCase{"index", [](qv::Database& db) { qv::SchemaEditor(db).dropIndex("Patient Table", "PrimaryKey"); },
                   "the index 'PrimaryKey' of the table 'Patient Table'"},
        SchemaCase{"query", [](qv::Database& db) { db.execute(R"(DROP VIEW "All Payments")"); },
                   "the saved query 'All Payments'"}),
    [](const auto& info) { return std::string(info.param.name); });

// `size` tells two outcomes apart: 0 for a column that exists but has no text length, such as
// dtmBillDate, and nullopt for an unknown column or table.
struct ColumnSizeCase {
    const char* table;
    const char* column;
    std::optional<int> size;
};

// The first two cases differ only in letter case and both expect 3, so names must be matched
// without regard to case.
TEST(CurrentColumnSize, IsTheTextLengthTheStepsGiveAColumn) {
    for (const ColumnSizeCase& c : {ColumnSizeCase{"UB92 Table", "UB92TypeOfBill", 3},
                                    ColumnSizeCase{"ub92 table", "ub92typeofbill", 3},
                                    ColumnSizeCase{"Claim Form Table", "OriginalRefNo", 50},
                                    ColumnSizeCase{"Claim Form Table", "dtmBillDate", 0},
                                    ColumnSizeCase{"Claim Form Table", "ClaimNote", 0},
                                    ColumnSizeCase{"Claim Form Table", "NoSuchColumn", std::nullopt},
                                    ColumnSizeCase{"No Such Table", "ClaimID", std::nullopt}}) {
        // A failed expectation doesn't stop the loop, so the message names the table and column it
        // belongs to.
        EXPECT_EQ(CurrentColumnSize(c.table, c.column), c.size) << c.table << "." << c.column;
    }
}

}  // namespace
