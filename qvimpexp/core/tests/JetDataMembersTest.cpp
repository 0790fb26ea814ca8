// CJetData's members that change or search a table: checked names, bound values.
#include "qvimpexp/core/JetData.h"

#include "platform/db/Statement.h"
#include "platform/testing/TempFolder.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test a fresh four-row table and a CJetData opened on it. The rows are chosen for
// their repeats: "ann" occurs twice for searches and duplicates, the score 20 twice for tied
// ranks, and one name contains a double quote to test how values are passed.
struct MembersFixture : ::testing::Test {
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    CJetData jet;

    void SetUp() override {
        qv::Database db;
        db.open(folder / "b.db", {.create = true});
        db.execute("CREATE TABLE \"Scores\" (\"ID\" INTEGER PRIMARY KEY, \"Name\" TEXT, \"Score\" REAL, \"Rank\" REAL)");
        db.execute("CREATE INDEX \"ByName\" ON \"Scores\" (\"Name\")");
        db.execute("INSERT INTO \"Scores\" VALUES (1, 'ann', 10, NULL), (2, 'Bob', 20, NULL), (3, 'ann', 20, NULL), "
                   "(4, 'x\"y', 30, NULL)");
        // The setup connection is closed before CJetData opens the same file, so the two never
        // hold it together.
        db.close();
        // A fatal failure in SetUp keeps gtest from running the test body, which would otherwise
        // use an object without a database.
        ASSERT_TRUE(jet.OpenDB((folder / "b.db").string(), false, false));
    }

    // Joins the values of one column in ID order, each followed by ";". The argument goes into the
    // SQL as it is, so callers pass it already quoted.
    std::string Column(const std::string& column) {
        std::string values;
        qv::Statement read = jet.Database()->prepare("SELECT " + column + " FROM \"Scores\" ORDER BY \"ID\"");
        while (read.step()) {
            qv::CellValue cell;
            read.readCells(0, std::span<qv::CellValue>(&cell, 1));
            if (cell.kind == qv::CellValue::Kind::Real) {
                char buffer[32];
                // The %g form drops needless zeros, so a rank of 1.0 reads "1" and a shared one
                // "2.5".
                std::snprintf(buffer, sizeof buffer, "%g", cell.real);
                values += std::string(buffer) + ";";
            } else {
                // Text is told by its kind and not by its content, so an empty string stays empty
                // and is not printed as a number.
                values += std::string(cell.text.empty() && cell.kind != qv::CellValue::Kind::Text
                                          ? std::to_string(cell.integer) : std::string(cell.text)) + ";";
            }
        }
        return values;
    }
};

struct MemberCase {
    const char* name;
    std::function<std::int64_t(CJetData&)> call;
    std::int64_t result;
    // The column read back after the call, in SQL quotes.
    const char* column;
    const char* after;
    std::size_t messages;
};

class ChangingMembers : public MembersFixture, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(ChangingMembers, ChangeTheRowsTheySay) {
    const MemberCase& c = GetParam();
    // The call must come first, because the column is read afterwards to see its effect on the
    // table.
    EXPECT_EQ(c.call(jet), c.result);
    EXPECT_EQ(Column(c.column), c.after);
    EXPECT_EQ(recording.recorder->shown().size(), c.messages);
}

// The scores 10, 20, 20, 30 take places 1 to 4. The tied pair shares the mean of places 2 and 3,
// which is 2.5, in both directions. The refused column name returns 0, leaves the table as it was
// and shows one message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangingMembers,
    ::testing::Values(
        MemberCase{"rank_ties_share_their_mean", [](CJetData& j) { return j.RankTable("Scores", "Score", "Rank", true); }, 4,
                   "\"Rank\"", "1;2.5;2.5;4;", 0},
        MemberCase{"rank_descending", [](CJetData& j) { return j.RankTable("Scores", "Score", "Rank", false); }, 4,
                   "\"Rank\"", "4;2.5;2.5;1;", 0},
        MemberCase{"upper_case", [](CJetData& j) { return j.ChangeColumnCase("Scores", "Name", true); }, 4, "\"Name\"",
                   "ANN;BOB;ANN;X\"Y;", 0},
        MemberCase{"sequential_all", [](CJetData& j) {
                       return j.ChangeDataSequential("Scores", "Name", std::string("ann"), "Score", 1.0, false);
                   }, 2, "\"Score\"", "1;20;1;30;", 0},
        MemberCase{"sequential_first_only", [](CJetData& j) {
                       // The last argument stops after the first match, so ID 1 changes and the
                       // other "ann", ID 3, keeps its 20.
                       return j.ChangeDataSequential("Scores", "Name", std::string("ann"), "Score", 1.0, true);
                   }, 1, "\"Score\"", "1;20;20;30;", 0},
        MemberCase{"quoted_value_is_literal", [](CJetData& j) {
                       // Put into the SQL as text, this value would make the condition true for
                       // every row. Bound as a value it equals no name, so 0 rows change.
                       return j.ChangeDataSequential("Scores", "Name", std::string("x\" OR \"1\"=\"1"), "Score", 0.0, false);
                   }, 0, "\"Score\"", "10;20;20;30;", 0},
        MemberCase{"keyed_change", [](CJetData& j) {
                       return std::int64_t{j.ChangeValueInKeyedTable("Scores", std::int64_t{2}, "Name", std::string("Cy"))};
                   }, 1, "\"Name\"", "ann;Cy;ann;x\"y;", 0},
        MemberCase{"keyed_change_of_a_missing_key", [](CJetData& j) {
                       // The result is 1 for a key that has no row as well, so it is not a count
                       // of changed rows; the column shows that nothing was altered.
                       return std::int64_t{j.ChangeValueInKeyedTable("Scores", std::int64_t{9}, "Name", std::string("Cy"))};
                   }, 1, "\"Name\"", "ann;Bob;ann;x\"y;", 0},
        MemberCase{"unknown_column_is_refused", [](CJetData& j) { return j.ChangeColumnCase("Scores", "Name\" = 1 --", true); },
                   0, "\"Name\"", "ann;Bob;ann;x\"y;", 1}),
    impexp::test::CaseName());

TEST_F(MembersFixture, SearchesAndCopies) {
    EXPECT_EQ(jet.SearchAllFields("ann", "Scores"), 2);
    // Finds the number in the Score column of IDs 2 and 3, so the search is not limited to text
    // columns.
    EXPECT_EQ(jet.SearchAllFields("20", "Scores"), 2);
    EXPECT_TRUE(jet.BrowseTableIndexOrder("Scores", "ByName"));
    // Writes the rows with a repeated name into the new table Twice, which the next two checks
    // read. Both its rows are named "ann", so a random pick has only one possible outcome.
    EXPECT_EQ(jet.FindDuplicates("Scores", "Twice", "Name"), "Twice");
    EXPECT_EQ(jet.RecordCount("Twice"), 2);
    EXPECT_EQ(jet.FindRandom("Twice", "Name"), JetValue(std::string("ann")));
    EXPECT_TRUE(std::holds_alternative<std::string>(jet.Version()));
    EXPECT_EQ(jet.LastErrorNumber(), 0);
    EXPECT_TRUE(recording.recorder->shown().empty());
}

TEST_F(MembersFixture, FailuresAreShownAndKept) {
    EXPECT_FALSE(jet.BrowseTableIndexOrder("Scores", "NoIndex"));
    EXPECT_EQ(jet.LastErrorNumber(), 3265);
    EXPECT_EQ(jet.FindRandom("Nothing", "Name"), JetValue(JetEmpty{}));
    EXPECT_EQ(jet.LastErrorNumber(), 3078);
    // Emptied to show that ranking a table without rows counts as a failure with its own number,
    // not merely as zero rows ranked.
    jet.Database()->execute("DELETE FROM \"Scores\"");
    EXPECT_EQ(jet.RankTable("Scores", "Score", "Rank", true), 0);
    EXPECT_EQ(jet.LastErrorNumber(), 3021);
    // One message for each of the three failed calls; reading the last error number shows none.
    EXPECT_EQ(recording.recorder->shown().size(), 3u);
}

}  // namespace
