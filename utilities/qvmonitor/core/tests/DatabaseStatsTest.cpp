// The table row counts: tables with rows only, "MSys" tables left out, odd names counted.
#include "utilities/qvmonitor/core/DatabaseStats.h"

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "utilities/qvmonitor/core/modDatabaseUtils.h"

#include <gtest/gtest.h>

namespace {

// Creates a small database with filled, empty, system-named and oddly named tables, then checks
// the report and the helpers beneath it. The sandbox records the messages shown, so a test can
// tell an error that was displayed from one that was thrown.
class TableCounts : public ::testing::Test {
protected:
    void SetUp() override {
        qvtest::createDatabase(path(), "CREATE TABLE \"Payer Table\" (\"PayerKey\" INTEGER);"
                   "CREATE TABLE \"MSysObjects\" (\"Id\" INTEGER);"
                   "CREATE TABLE \"msysNotes\" (\"Id\" INTEGER);"
                   "CREATE TABLE \"Empty Table\" (\"Id\" INTEGER);"
                   "CREATE TABLE \"O'Neil \"\"Quoted\"\" Table\" (\"Id\" INTEGER);"
                   "INSERT INTO \"Payer Table\" VALUES (1), (2), (3);"
                   "INSERT INTO \"MSysObjects\" VALUES (1);"
                   "INSERT INTO \"msysNotes\" VALUES (1), (2);"
                   "INSERT INTO \"O'Neil \"\"Quoted\"\" Table\" VALUES (7);");
    }
    std::filesystem::path path() const { return sandbox_.folder() / "QvData.mdb"; }
    qv::test::SettingsSandbox sandbox_;
};

// "MSysObjects" has a row, so only its name can keep it out, while "Empty Table" is left out for
// having none. "msysNotes" stays because the prefix test minds case.
TEST_F(TableCounts, ListTablesWithRowsExceptSystemOnes) {
    const qv::DateValue now = *qv::DateValue::fromIso("2026-03-07 13:45:00");
    EXPECT_EQ(qvmonitor::LoadDatabaseStats(path(), now),
              "Database Table Record Counts: 3/7/2026 1:45:00 PM\r\n"
              "msysNotes: 2\r\n"
              "O'Neil \"Quoted\" Table: 1\r\n"
              "Payer Table: 3\r\n");
    // A count that failed would also be missing from the report, so the absence of messages shows
    // that none did.
    EXPECT_TRUE(sandbox_.shownMessages().empty());
}

// Opening happens outside the helpers that catch errors, so the exception gets through.
TEST_F(TableCounts, AMissingDatabaseIsTheCallersError) {
    EXPECT_THROW(qvmonitor::LoadDatabaseStats(sandbox_.folder() / "none.mdb", qv::DateValue::now()), qv::DbError);
}

TEST_F(TableCounts, AFailedCountIsShownAndCountsNothing) {
    qv::Database db;
    db.open(path());
    EXPECT_EQ(modDatabaseUtils::RecordCount(db, "No Such Table"), 0);
    ASSERT_EQ(sandbox_.shownMessages().size(), 1u);
    EXPECT_EQ(sandbox_.shownMessages()[0].caption, "RecordCount");
    // rfind from position 0 tests for a beginning, leaving the rest of the description open.
    EXPECT_EQ(sandbox_.shownMessages()[0].text.rfind("Error: 3078. ", 0), 0u) << sandbox_.shownMessages()[0].text;

    // "Relation" is neither of the supported kinds; the list is filled beforehand to show that a
    // result of 0 leaves it alone.
    std::vector<std::string> names{"kept"};
    EXPECT_EQ(modDatabaseUtils::ObjectsToArray(db, "Relation", names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

}  // namespace
