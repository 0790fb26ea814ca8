#include "ediscope/posting/StagedRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using modApplyPayments::posting::StagedStatusWrites;

class StagedStatusWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.openInMemory();
        db.execute(R"(CREATE TABLE "Staged" ("ID" INTEGER PRIMARY KEY, "AppliedStatus" INTEGER, "BillingItemTableFID" INTEGER))");
        db.execute(R"(INSERT INTO "Staged" VALUES (1, 9, 90), (2, 9, 90), (3, 9, 90), (4, 9, 90))");
    }
    // "status/line" of each row in key order, "-" for null.
    std::string rows() {
        qv::Statement select = db.prepare(
            R"(SELECT group_concat(coalesce(CAST("AppliedStatus" AS TEXT), '-') || '/' || )"
            R"(coalesce(CAST("BillingItemTableFID" AS TEXT), '-'), ' ') FROM (SELECT * FROM "Staged" ORDER BY "ID"))");
        select.step();
        return select.getText(0);
    }
    qv::Database db;
};

// Given out of key order, as the adjustment pass gives them; a row given two statuses keeps the
// later; a row given none is left as it is; null stays null.
TEST_F(StagedStatusWritesTest, WrittenOnceDoneEachRowWithTheLastStatusItWasGiven) {
    StagedStatusWrites statuses(db, "Staged", "ID", StagedStatusWrites::Line::Written, 4);
    statuses.add(3, 0, 30);
    statuses.add(1, std::nullopt, 0);
    statuses.add(3, 2, 31);
    statuses.add(2, -1, std::nullopt);
    EXPECT_EQ(rows(), "9/90 9/90 9/90 9/90");   // nothing is written while the pass goes on
    statuses.write();
    EXPECT_EQ(rows(), "-/0 -1/- 2/31 9/90");
}

TEST_F(StagedStatusWritesTest, KeepsTheLineWhereOnlyTheStatusIsWritten) {
    StagedStatusWrites statuses(db, "Staged", "ID", StagedStatusWrites::Line::Kept, 2);
    statuses.add(4, 5);
    statuses.add(2, std::nullopt);
    statuses.write();
    EXPECT_EQ(rows(), "9/90 -/90 9/90 5/90");
}

}  // namespace
