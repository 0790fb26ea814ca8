/*
 * Runs CJetData's domain functions, table checks and lookups against a small temporary database,
 * and compares both the value returned and the messages shown. The fixture builds the file on one
 * connection, closes it and opens it again through CJetData, while a recorder collects the
 * messages. One parameterized body runs the table of cases, each calling one method on a freshly
 * built database. The plain tests cover what a single call cannot: captions, steps that depend on
 * an order of calls, and reads through a connection the caller already holds.
 */
#include "qvimpexp/core/JetData.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Member order matters: jet is destroyed before the folder that holds its file, and recorder
// copies a pointer out of recording, so it has to stay below it.
struct JetDataFixture : ::testing::Test {
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    std::shared_ptr<qv::RecordingMessageService> recorder = recording.recorder;
    CJetData jet;

    void SetUp() override {
        qv::Database db;
        db.open(folder / "b.db", {.create = true});
        db.execute("CREATE TABLE \"Claim Form Table\" (\"ClaimID\" INTEGER, \"Amount\" REAL, \"Name\" TEXT)");
        // Claim 2 has two rows and two columns hold one NULL each, so sums, row order and the
        // treatment of nulls can be told apart: Amount has 4 rows but 3 values.
        db.execute("INSERT INTO \"Claim Form Table\" VALUES (1, 10, 'a'), (2, 20, 'b'), (2, 30, NULL), (3, NULL, 'c')");
        db.execute("CREATE VIEW \"Claim Names\" AS SELECT \"Name\" FROM \"Claim Form Table\"");
        db.close();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs on an
        // unopened database.
        ASSERT_TRUE(jet.OpenDB((folder / "b.db").string(), false, false));
    }
};

const std::string kTable = "Claim Form Table";

struct DomainCase {
    const char* name;
    std::function<JetValue(CJetData&)> call;
    JetValue expected;
    // Number of messages the call may show: 0 also for a null result that is no failure, 1 for a
    // refused call.
    std::size_t messages;
};

class JetDomain : public JetDataFixture, public ::testing::WithParamInterface<DomainCase> {};

TEST_P(JetDomain, GivesTheValueOrItsNeutralResult) {
    EXPECT_EQ(GetParam().call(jet), GetParam().expected);
    EXPECT_EQ(recorder->shown().size(), GetParam().messages);
}

// The id is bound to the placeholder and not written into the condition text; the case with quotes
// in its key relies on the same form and finds no row.
JetCriteria Claim(std::int64_t id) { return {"\"ClaimID\" = ?", {id}}; }

// Nulls are left out of the figures: the average is (10 + 20 + 30) / 3 = 20. The variance divides
// by one less than the count, (100 + 0 + 100) / 2 = 100, so the deviation is 10, and a single
// value gives null. A failed call gives JetEmpty, except DomainMin, which gives JetNull, so there
// only the message count tells failure from no rows.
INSTANTIATE_TEST_SUITE_P(Cases, JetDomain, ::testing::Values(
    DomainCase{"sum", [](CJetData& j) { return j.DomainSum("Amount", kTable, Claim(2)); }, 50.0, 0},
    DomainCase{"sum of nothing is null", [](CJetData& j) { return j.DomainSum("Amount", kTable, Claim(9)); }, JetNull{}, 0},
    DomainCase{"average", [](CJetData& j) { return j.DomainAverage("Amount", kTable); }, 20.0, 0},
    DomainCase{"count leaves nulls out", [](CJetData& j) { return JetValue(std::int64_t{j.DomainCount("Amount", kTable)}); },
               std::int64_t{3}, 0},
    DomainCase{"first", [](CJetData& j) { return j.DomainFirst("Name", kTable, Claim(2)); }, std::string("b"), 0},
    DomainCase{"last row", [](CJetData& j) { return j.DomainLast("Name", kTable, Claim(2)); }, JetNull{}, 0},
    DomainCase{"lookup", [](CJetData& j) { return j.DomainLookup("ClaimID", kTable, {"\"Name\" = ?", {std::string("c")}}); },
               std::int64_t{3}, 0},
    DomainCase{"max", [](CJetData& j) { return j.DomainMax("Amount", kTable); }, 30.0, 0},
    DomainCase{"min", [](CJetData& j) { return j.DomainMin("Amount", kTable); }, 10.0, 0},
    DomainCase{"var", [](CJetData& j) { return j.DomainVar("Amount", kTable); }, 100.0, 0},
    DomainCase{"stdev", [](CJetData& j) { return j.DomainStDev("Amount", kTable); }, 10.0, 0},
    DomainCase{"stdev of one value is null", [](CJetData& j) { return j.DomainStDev("Amount", kTable, Claim(1)); },
               JetNull{}, 0},
    DomainCase{"summary kind 5 is last", [](CJetData& j) { return j.GetTableSummary(5, kTable, "Name"); },
               std::string("c"), 0},
    DomainCase{"summary kind 4 is min", [](CJetData& j) { return j.GetTableSummary(4, kTable, "ClaimID"); },
               std::int64_t{1}, 0},
    DomainCase{"saved query", [](CJetData& j) { return j.DomainMax("Name", "Claim Names"); }, std::string("c"), 0},
    DomainCase{"a quoted key is matched literally",
               [](CJetData& j) { return j.DomainLookup("ClaimID", kTable, {"\"Name\" = ?", {std::string("x\" OR \"1\"=\"1")}}); },
               JetNull{}, 0},
    DomainCase{"unknown column", [](CJetData& j) { return j.DomainSum("Amount\") FROM x --", kTable); }, JetEmpty{}, 1},
    DomainCase{"unknown table", [](CJetData& j) { return j.DomainSum("Amount", "sqlite_master"); }, JetEmpty{}, 1},
    DomainCase{"min keeps null on failure", [](CJetData& j) { return j.DomainMin("None", kTable); }, JetNull{}, 1},
    DomainCase{"summary kind out of range", [](CJetData& j) { return j.GetTableSummary(9, kTable, "Name"); },
               JetEmpty{}, 1}),
    impexp::test::CaseName());

TEST_F(JetDataFixture, FailuresAreShownUnderTheMembersName) {
    jet.DomainSum("None", kTable);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].caption, "DomainSum");
    // With start position 0, rfind only matches at the beginning, so this checks the prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(recorder->shown()[0].text.rfind("Error: 3265. ", 0), 0u);
}

TEST_F(JetDataFixture, CountsEmptiesAndPath) {
    EXPECT_EQ(jet.RecordCount(kTable), 4);
    EXPECT_FALSE(jet.IsTableEmpty(kTable));
    // A view cannot be emptied, and the refusal has to leave the table beneath it alone; the next
    // line then empties the table itself, on which the later checks depend.
    EXPECT_FALSE(jet.EmptyTable("Claim Names"));
    EXPECT_TRUE(jet.EmptyTable(kTable));
    EXPECT_TRUE(jet.IsTableEmpty(kTable));
    EXPECT_EQ(jet.Path(), folder.path().string() + "/");
    EXPECT_FALSE(jet.SeekLinkedTable(kTable, "PrimaryKey", "1"));
    EXPECT_FALSE(jet.IsRecordLocked());
    jet.CloseDB();
    // The second call checks that closing a closed database does no harm; a count asked for
    // afterwards is 0.
    jet.CloseDB();
    EXPECT_EQ(jet.RecordCount(kTable), 0);
    EXPECT_FALSE(jet.OpenDB((folder / "missing.db").string(), false, true));
}

// A row written inside an open transaction is visible only on the connection that wrote it, so the
// lookup finds claim 7 only if it really uses the connection it was handed.
TEST_F(JetDataFixture, OnTheRunsConnectionTheLookupsSeeRowsNotYetCommitted) {
    qv::Database run;
    run.open(folder / "b.db");
    qv::Transaction transaction(run, qv::TransactionMode::Immediate);
    run.execute("INSERT INTO \"Claim Form Table\" VALUES (7, 5, 'new')");
    CJetData lookups;
    lookups.Database(&run);
    EXPECT_EQ(lookups.DomainLookup("Name", kTable, Claim(7)), JetValue(std::string("new")));
    EXPECT_EQ(recorder->shown().size(), 0u);
}

}  // namespace
