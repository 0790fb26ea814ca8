// The billing-database connection and the remittance staging writer, on real installed
// databases in a private folder: the schema check and why a database is refused, the emptied
// tables, and the staged rows column by column, including a failure part way that must leave
// nothing staged and the remittances of one run staged side by side.
#include "ediscope/engine/tests/EngineTestSupport.h"

#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/model/clsClaimPaymentCol.h"
#include "ediscope/model/clsServiceLineAdjCol.h"
#include "ediscope/model/clsServiceLinePaymentCol.h"
#include "ediscope/model/clsServiceLineReferenceCol.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "ediscope/posting/tests/BilledClaim.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/types/DateValue.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ediscope::testing::replaced;
using qv::test::TempFolder;

// The schema check's message box must show this text word for word. The reason kept in
// gDatabaseProblem is worded differently and names the path, so the tests compare the two
// separately.
const std::string TooOld = "This version of the analyzer requires Quorvia Advanced Release 69 or higher.";

// The module under test keeps its connection and the payments-table flag in globals that outlive a
// test, so this fixture clears them before and after each one. A test first puts a database in
// place with installedDatabase or databaseWith, which also write the setting. It then opens it
// with ConnectToDB and empties the staging with ConnectToTables. connect() does these last two
// steps and leaves the result in run_, which the writing calls take. count, rows and db need the
// open connection.
class WriteToDBTest : public ediscope::testing::EngineTest {
public:
    // The order matters: the globals are cleared before the test body can look at them, and the
    // program settings must exist before useDatabase, which writes through the ProgramSettings
    // pointer without testing it.
    void SetUp() override {
        EngineTest::SetUp();
        resetModule();
        modOptions::CreateProgramSettings();
    }
    // The connection is closed here, while the folder db_ still exists: members of the fixture are
    // destroyed after TearDown, so the database file is no longer open when its folder goes.
    void TearDown() override {
        resetModule();
        EngineTest::TearDown();
    }
    // Closing comes before the reset because a test may hold a copy of the connection handle, as
    // the missing-file test does; dropping the module's handle alone would then leave the file
    // open. It can be called when there is no connection. After it, db() must not be used until
    // ConnectToDB has succeeded again.
    static void resetModule() {
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        modWriteToDB::gHasPaymentsTable() = false;
    }

    // Writes the setting and nothing else: a connection already open stays on its old file until
    // ConnectToDB is called, which is what the missing-file test relies on.
    void useDatabase(const std::string& path) { modOptions::ProgramSettings()->WriteEntry("Database", path); }

    // The bytes of one of the analysis engine's remittance fixtures.
    static std::string remittance(const std::string& name) {
        // The posting tests have no data folder of their own, so the path is resolved by its text.
        const std::filesystem::path data = std::filesystem::path(QV_TEST_DATA) / "../../../engine/tests/data";
        return ediscope::testing::readBytes((data / name).lexically_normal());
    }
    // A copy of that fixture in the test's folder.
    std::string copyRemittance(const std::string& name) { return folder_.write(name, remittance(name)); }

    // A current billing database in the test's folder, named in the settings: a copy of the
    // one the test program prepares once, since every upgrade step runs to make it.
    std::string installedDatabase() {
        // Each test works on its own copy, so it may drop columns or add triggers without touching
        // the shared database. copy_file throws when the target already exists, so a test can call
        // this once; a test that loops over cases calls it before the loop.
        const std::string path = db_ / "QvData.db";
        std::filesystem::copy_file(qv::test::installedDatabase(), path);
        useDatabase(path);
        return path;
    }
    // A database holding only the tables given (SQL), named in the settings.
    std::string databaseWith(const std::string& sql) {
        // The file is built on a connection separate from the module's and closed before the
        // module opens it. The name is the same on each call, so a test that wants a second
        // database must delete Small.db first; otherwise the SQL would run against the tables of
        // the one before.
        const std::string path = db_ / "Small.db";
        qv::Database db;
        qv::OpenOptions create;
        create.create = true;
        db.open(path, create);
        db.execute(sql);
        db.close();
        useDatabase(path);
        return path;
    }

    // Can be called again within a test to start the next case: the staging is emptied and run_
    // replaced by a new run. It returns void because the ASSERT macros need that, and a failed
    // ASSERT leaves this helper, not the test that called it.
    void connect() {
        ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
        emptyTables();
    }
    // Empties the staging as an analysis begins, under a new key.
    void emptyTables() {
        // ConnectToTables returns an empty optional when it fails, so the value is tested before
        // it is moved out. The run it replaces is of no more use: its key no longer names the
        // staging, and the link numbers start again from 0.
        std::optional<modWriteToDB::StagingRun> run = modWriteToDB::ConnectToTables();
        ASSERT_TRUE(run);
        run_ = std::move(*run);
    }
    // The run the writing calls are given: its key names this analysis in the staging, and its
    // open flags say which staging tables were found. Until emptyTables has filled it, it is a run
    // that was never begun, and WriteClaimPaymentRecords returns false for such a run.
    modWriteToDB::StagingRun run_;

    // Dereferences the module's handle untested, so it is for use after a successful ConnectToDB.
    // It is looked up anew on each call, since a run of the analyzer may have replaced the
    // connection.
    qv::Database& db() { return *modWriteToDB::gDBConnection(); }

    // The table names contain spaces, hence the quoting. COUNT(*) without grouping yields one row
    // even for an empty table, so a step that finds none is itself an error; a table that does not
    // exist fails in prepare.
    std::int64_t count(const std::string& table) {
        qv::Statement statement = db().prepare("SELECT COUNT(*) FROM " + qv::quoteIdentifier(table));
        EXPECT_TRUE(statement.step());
        return statement.getInt64(0);
    }

    // Every row of the table in key order, each column as SQL shows it: NULL, 'text', or the
    // number as stored (money in ten-thousandths).
    std::vector<std::map<std::string, std::string>> rows(const std::string& table, const std::string& key) {
        // The column list is read from the database, not written down here, so a column the schema
        // lacks is missing from the row's map, while a column without a value is present as NULL.
        // The tests on earlier stagings depend on that difference.
        std::vector<std::string> names;
        for (const qv::ColumnInfo& column : db().columns(table)) names.push_back(column.name);
        std::string sql = "SELECT ";
        // Wraps each column in SQLite's quote(), giving SELECT quote("A"), quote("B") and so on. A
        // text comes back in apostrophes with inner ones doubled, so a real NULL cannot be
        // mistaken for the text 'NULL', nor the number 1 for the text '1'.
        for (std::size_t i = 0; i < names.size(); ++i)
            sql += (i ? ", quote(" : "quote(") + qv::quoteIdentifier(names[i]) + ")";
        sql += " FROM " + qv::quoteIdentifier(table) + " ORDER BY " + qv::quoteIdentifier(key);
        qv::Statement statement = db().prepare(sql);
        std::vector<std::map<std::string, std::string>> result;
        while (statement.step()) {
            std::map<std::string, std::string> row;
            // Result column i belongs to names[i] because the SELECT was built in that same order.
            for (std::size_t i = 0; i < names.size(); ++i) row[names[i]] = statement.getText(static_cast<int>(i));
            result.push_back(std::move(row));
        }
        return result;
    }

    // Checks the named columns of a row; the others are left to other checks.
    static void expectColumns(const std::map<std::string, std::string>& row,
                              const std::map<std::string, std::string>& expected, const std::string& what) {
        // A missing column stops the check of this row, as there is no value to compare; a wrong
        // value is reported and the remaining columns are still compared. Expected values must be
        // written as rows() gives them, so a text needs its apostrophes inside the string.
        for (const auto& [column, value] : expected) {
            const auto found = row.find(column);
            ASSERT_NE(found, row.end()) << what << ": no column " << column;
            EXPECT_EQ(found->second, value) << what << ", column " << column;
        }
    }

    // Holds the databases, apart from the base class's folder_ where the remittances and their
    // reports go. It is public because the lambdas in the case tables reach it through a
    // WriteToDBTest reference, which protected access from a derived test class would not allow.
    TempFolder db_;
};

// ---- connection and schema check ----------------------------------------------------------

TEST_F(WriteToDBTest, AnEmptySettingUsesTheMainProgramsDefault) {
    // No connection is made here: DatabasePath works from the setting alone. An empty setting
    // gives the default path, and a named path comes back as written, although this test makes no
    // such file.
    useDatabase("");
    EXPECT_EQ(modWriteToDB::DatabasePath(), qv::defaultBillingDatabasePath());
    EXPECT_EQ(modWriteToDB::DatabasePath().filename(), "QvData.mdb");
    useDatabase("/srv/quorvia/QvData.db");
    EXPECT_EQ(modWriteToDB::DatabasePath(), "/srv/quorvia/QvData.db");
}

// Connects to a good database first, then names a file that is not there. The refusal must leave
// the old connection in place and open, and must put its reason in gDatabaseProblem without a
// message box of its own.
TEST_F(WriteToDBTest, AMissingFileIsRefusedWithItsPathAndKeepsTheConnection) {
    installedDatabase();
    ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
    EXPECT_EQ(modWriteToDB::gDatabaseProblem(), "");
    // A copy of the handle, so that the comparison below shows the module still has the very same
    // connection and not a new one to the same file.
    const auto before = modWriteToDB::gDBConnection();
    useDatabase(db_ / "nowhere.db");
    EXPECT_FALSE(modWriteToDB::ConnectToDB(false));
    EXPECT_EQ(modWriteToDB::gDBConnection(), before);
    EXPECT_TRUE(before->isOpen());
    EXPECT_TRUE(messages_->shown().empty()) << "the caller says it, once";
    EXPECT_EQ(modWriteToDB::gDatabaseProblem(), "The billing database \"" + (db_ / "nowhere.db").string() +
                                                   "\" does not exist.  It is the file Quorvia's \"Database\" setting names.");
    EXPECT_FALSE(modWriteToDB::ConfirmQvDatabase(""));
    // Searching backwards from position 0 can match at the start of the text alone, so a result of
    // 0 means "begins with". The same form is used for message openings throughout these tests.
    EXPECT_EQ(modWriteToDB::gDatabaseProblem().rfind("No billing database is named: ", 0), 0u);
}

// A database that cannot take the analyzer's results, and why.
struct RefusedCase {
    const char* what;
    // A function and not a plain text, because the path depends on the fixture's folder, which
    // exists once the test runs. It may also create the file that is to be refused.
    std::function<std::string(WriteToDBTest&)> make;  // the path to name in the settings
    std::string problem;                              // "{PATH}" stands for that path
    // False where no file stands at the path, so the check of the contents is not reached; true
    // where a file is there and its contents are turned down.
    bool shownByTheCheck;                             // the check's own message box comes first
};

// Runs each case from path to refusal and compares the whole reason, with {PATH} filled in. The
// case of the default path needs a machine on which no database exists at that place, since its
// wording is the one for a database not made yet.
TEST_F(WriteToDBTest, EveryRefusedDatabaseNamesItsPathAndWhy) {
    const RefusedCase cases[] = {
        {"a folder", [](WriteToDBTest& t) { return t.db_ / ""; }, "The billing database \"{PATH}\" is a folder, not a database file.",
         false},
        {"a missing folder", [](WriteToDBTest& t) { return t.db_ / "gone/QvData.mdb"; },
         "The billing database \"{PATH}\" does not exist.  It is the file Quorvia's \"Database\" setting names.", false},
        {"the main program's default, not made yet", [](WriteToDBTest&) { return qv::defaultBillingDatabasePath().string(); },
         "The billing database \"{PATH}\" does not exist.  Quorvia makes it when it starts for the first time: start "
         "Quorvia once, or name the database in Quorvia's \"Database\" setting.",
         false},
        {"no SQLite file", [](WriteToDBTest& t) { return t.db_.write("text.mdb", std::string(4096, 'x')); },
         "The billing database \"{PATH}\" is not a Quorvia database: it is no SQLite database file, or a damaged one.", true},
        {"another schema",
         [](WriteToDBTest& t) { return t.databaseWith("CREATE TABLE \"Patient Table\" (PatientID INTEGER);"); },
         "The billing database \"{PATH}\" is of another schema: it has no \"Claim Payment Table\" with the column "
         "\"PayeeName\" (Quorvia Advanced Release 69 or higher has them).",
         true},
    };
    for (const RefusedCase& c : cases) {
        // A refusal keeps whatever connection it finds, so each case starts without one; a null
        // handle afterwards then shows that the refused file was not connected.
        resetModule();
        const std::string path = c.make(*this);
        useDatabase(path);
        // The recorded messages add up over the cases, so each case is measured by how many it
        // added.
        const std::size_t before = messages_->shown().size();
        EXPECT_FALSE(modWriteToDB::ConnectToDB(false)) << c.what;
        EXPECT_FALSE(modWriteToDB::gDBConnection()) << c.what;
        EXPECT_EQ(modWriteToDB::gDatabaseProblem(), replaced(c.problem, "{PATH}", path)) << c.what;
        EXPECT_EQ(messages_->shown().size(), before + (c.shownByTheCheck ? 1 : 0)) << c.what;
    }
}

// The same unreachable database is met by two runs. With /Detail 1 staging is an extra: the report
// is written and the run counts as analyzed. With /Detail Database staging is what was asked for,
// so the exit status says the run failed, though the report is still complete. Each run adds one
// message, hence the counts 1 and 2.
TEST_F(WriteToDBTest, ARefusedDatabaseLeavesTheWholeReportAndTheExitStatusSaysWhetherStagingWasAsked) {
    // Main reaches the billing database through the staging object installed here, so it has to be
    // installed before Main is called.
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    const std::string path = copyRemittance("835-two-interchanges.x12");
    useDatabase(db_ / "gone.mdb");
    EXPECT_EQ(modMain::Main({"/File", path, "/Detail", "1"}), modMain::ExitAnalyzed);
    const std::string report = ediscope::testing::readBytes(path + ".analyzed.txt");
    EXPECT_NE(report.find("\r\nEnd of Output\r\n"), std::string::npos);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find("\"" + (db_ / "gone.mdb").string() + "\" does not exist."), std::string::npos) << shownTexts()[0];

    EXPECT_EQ(modMain::Main({"/File", path, "/Detail", "Database"}), modMain::ExitNotAnalyzed);
    EXPECT_NE(ediscope::testing::readBytes(path + ".analyzed.txt").find("\r\nEnd of Output\r\n"), std::string::npos);
    EXPECT_EQ(shownTexts().size(), 2u) << "said once a run";
}

// A newer release may have added what this one does not know: nothing is staged into it, and
// the file stays as it was.
TEST_F(WriteToDBTest, ANewerReleasesDatabaseIsRefusedNamingBothLevelsAndLeftByteForByte) {
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    const std::string database = installedDatabase();
    {
        // This connection lives in a block of its own, so it has ended before the file's bytes are
        // taken as the "before" picture.
        qv::Database db;
        db.open(database);
        db.execute("CREATE TABLE \"Newer Table\" (\"Added\" TEXT)");
        // The stored level is what the refusal message quotes beside CurrentSchemaLevel. The extra
        // table gives the file something this release does not know, which must survive as well.
        qv::SchemaEditor(db).setStoredSchemaLevel(qv::test::NextSchemaLevel);
    }
    // Read after the level was raised and before the run, so that any write by the run, even to
    // the file's header, would show as a difference.
    const std::string before = ediscope::testing::readBytes(database);
    const std::string path = copyRemittance("835-two-interchanges.x12");

    EXPECT_EQ(modMain::Main({"/File", path, "/Detail", "Database"}), modMain::ExitNotAnalyzed);
    EXPECT_EQ(ediscope::testing::readBytes(database), before);
    EXPECT_EQ(modWriteToDB::gDatabaseProblem(),
              "The billing database " + database + " was made by a newer release of the program (schema level " + std::to_string(qv::test::NextSchemaLevel) + "; "
              "this release knows levels up to " + std::to_string(CurrentSchemaLevel) +
              ").  Open it with that release or a later one: this release does not know its layout, and changes "
              "nothing in it.");
    ASSERT_FALSE(shownTexts().empty());
    EXPECT_EQ(shownTexts()[0], modWriteToDB::gDatabaseProblem());
}

// The staging object works on the module's globals: connecting through it also sets the
// payments-table flag that is read here directly.
TEST_F(WriteToDBTest, AnInstalledDatabaseConnectsWithThePaymentsTable) {
    installedDatabase();
    modWriteToDB::BillingDatabaseStaging staging;
    EXPECT_FALSE(staging.IsConnected());
    EXPECT_TRUE(staging.ConnectToDB(false));
    EXPECT_TRUE(staging.IsConnected());
    EXPECT_TRUE(modWriteToDB::gHasPaymentsTable());
    EXPECT_TRUE(messages_->shown().empty());
}

// Three schemas that lack what the check looks for. The last one differs in letter case alone:
// SQLite itself would accept "claim payment table" for the same name, but the check compares names
// exactly and refuses it. The second has the table without its PayeeName column.
TEST_F(WriteToDBTest, ADatabaseTooOldIsRefusedWithTheMessage) {
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"no Claim Payment Table", "CREATE TABLE \"Patient Table\" (ID INTEGER); "
                                   "CREATE TABLE \"Billing Item Payments Table\" (PaymentID INTEGER);"},
        {"no PayeeName", "CREATE TABLE \"Claim Payment Table\" (ClaimPaymentID INTEGER, ClaimFID INTEGER);"},
        {"names differing in case", "CREATE TABLE \"claim payment table\" (PayeeName TEXT);"},
    };
    for (const Case& c : cases) {
        // databaseWith always writes Small.db, so the file of the case before has to go or its
        // tables would still be there. On the first pass there is nothing to remove, which
        // remove() accepts without an error.
        std::filesystem::remove(db_ / "Small.db");
        const std::string path = databaseWith(c.sql);
        const std::size_t before = messages_->shown().size();
        EXPECT_FALSE(modWriteToDB::ConnectToDB(false)) << c.what;
        EXPECT_FALSE(modWriteToDB::gDBConnection()) << c.what;
        const auto shown = messages_->shown();
        ASSERT_EQ(shown.size(), before + 1) << c.what;
        EXPECT_EQ(shown.back().text, TooOld) << c.what;
        EXPECT_EQ(shown.back().caption, "Confirm");
        EXPECT_EQ(shown.back().icon, qv::MessageIcon::Error);
        EXPECT_NE(modWriteToDB::gDatabaseProblem().find("\"" + path + "\" is of another schema"), std::string::npos);
    }
}

TEST_F(WriteToDBTest, WithoutThePaymentsTableTheConnectionOpensWithTheFlagClear) {
    databaseWith("CREATE TABLE \"Claim Payment Table\" (ClaimPaymentID INTEGER, PayeeName TEXT(60));");
    // Set to true beforehand, so that finding it false afterwards shows that ConnectToDB wrote the
    // flag and did not merely leave it alone.
    modWriteToDB::gHasPaymentsTable() = true;
    EXPECT_TRUE(modWriteToDB::ConnectToDB(false));
    EXPECT_FALSE(modWriteToDB::gHasPaymentsTable());
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(WriteToDBTest, AFileThatIsNoDatabaseNamesTheStepAndThePath) {
    // The file exists, so the check gets as far as opening it; 4096 letters x do not begin with
    // the header an SQLite file has.
    const std::string path = folder_.write("QvData.db", std::string(4096, 'x'));
    useDatabase(path);
    EXPECT_FALSE(modWriteToDB::ConnectToDB(false));
    const auto shown = messages_->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "EDI Ediscope - Version 1.0.0");
    EXPECT_EQ(shown[0].text.rfind("modWriteToDB: ConfirmQvDatabase: Opening database connection\r\n\r\n", 0), 0u)
        << shown[0].text;
    // The path comes last in the message, after a blank line, so this looks at the end of the text
    // as the line before looked at its start.
    EXPECT_TRUE(shown[0].text.ends_with("\r\n\r\n" + path)) << shown[0].text;
}

TEST_F(WriteToDBTest, TableAndColumnTestsCompareNamesExactly) {
    // The tables are chosen so that the wanted name stands first and last by name, and the wanted
    // column first and second, to catch a search that stops too early or skips an end.
    databaseWith("CREATE TABLE \"A First\" (x INTEGER); CREATE TABLE \"Claim Payment Table\" (PayeeName TEXT, Zed INT);"
                 "CREATE TABLE \"Zz Last\" (y INTEGER);");
    ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
    EXPECT_TRUE(modWriteToDB::IsObjectATable(db(), "A First"));
    EXPECT_TRUE(modWriteToDB::IsObjectATable(db(), "Zz Last"));
    EXPECT_FALSE(modWriteToDB::IsObjectATable(db(), "zz last"));
    EXPECT_TRUE(modWriteToDB::IsExistingField(db(), "Claim Payment Table", "PayeeName"));
    EXPECT_TRUE(modWriteToDB::IsExistingField(db(), "Claim Payment Table", "Zed"));
    EXPECT_FALSE(modWriteToDB::IsExistingField(db(), "Claim Payment Table", "payeename"));
    EXPECT_TRUE(messages_->shown().empty());

    // A column that is not there gives a quiet false, but a table that is not there is an error:
    // the answer is still false, and a message with the error number is shown.
    EXPECT_FALSE(modWriteToDB::IsExistingField(db(), "No Such Table", "PayeeName"));
    const auto shown = messages_->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "IsExistingField");
    EXPECT_EQ(shown[0].text.rfind("Error: 3078. ", 0), 0u) << shown[0].text;
}

// Fills three staging tables and drops a fourth. A missing table is no failure: the run is still
// returned, the tables that exist are emptied, and the open flag of the missing one stays false
// without a message.
TEST_F(WriteToDBTest, ConnectToTablesEmptiesTheTablesThatExist) {
    installedDatabase();
    ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
    db().execute("INSERT INTO \"Claim Payment Table\" (ClaimPaymentLinkID, ClaimFID) VALUES (7, 7);"
                 "INSERT INTO \"Service Line Payment Table\" (ServicePaymentLinkID, ClaimPaymentLinkFID) VALUES (3, 7);"
                 "INSERT INTO \"Set Aside Claim Table\" (PatientControlNumber) VALUES ('7-AB');"
                 "DROP TABLE \"Service Line Reference Table\";");
    const std::optional<modWriteToDB::StagingRun> run = modWriteToDB::ConnectToTables();
    ASSERT_TRUE(run);
    EXPECT_EQ(count("Claim Payment Table"), 0);
    EXPECT_EQ(count("Service Line Payment Table"), 0);
    EXPECT_EQ(count("Set Aside Claim Table"), 0);
    // There is one flag for each staging table. The writer is given this run, so what was found
    // here describes the tables as they stood when the staging began.
    const modWriteToDB::OpenTables& open = run->open;
    EXPECT_TRUE(open.ClaimResponse && open.ClaimPayment && open.ServiceLinePayment && open.ServiceLineAdjustment &&
                open.RemittanceStaging && open.SetAsideClaim);
    EXPECT_FALSE(open.ServiceLineReference);
    EXPECT_TRUE(messages_->shown().empty());
}

// Each emptying names a new analysis, alone in the table: its key, who on which workstation, when,
// and the file.
TEST_F(WriteToDBTest, ConnectToTablesNamesTheAnalysisUnderANewKey) {
    installedDatabase();
    ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
    // Taken before the first call, as a lower bound for the time recorded with the staging.
    const qv::DateValue before = qv::DateValue::now();
    const std::optional<modWriteToDB::StagingRun> first = modWriteToDB::ConnectToTables("/office/inbox/first.835");
    const std::optional<modWriteToDB::StagingRun> second = modWriteToDB::ConnectToTables("/office/inbox/second.835");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->key.size(), 38u);
    EXPECT_NE(first->key, second->key);
    // Two runs were begun and one row remains: the second took the place of the first, whose key
    // is therefore no longer the current one.
    ASSERT_EQ(count("Remittance Staging Table"), 1);
    const std::optional<modWriteToDB::StagingHolder> holder = modWriteToDB::CurrentStaging(db());
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->key, second->key);
    EXPECT_EQ(holder->stagedBy, LogonUserName() + " on " + WorkstationName());
    EXPECT_EQ(holder->fileName, "/office/inbox/second.835");
    const std::optional<qv::DateValue> began = qv::DateValue::fromIso(holder->stagedDate);
    ASSERT_TRUE(began) << holder->stagedDate;
    // Both times are compared as ISO texts, which sort in order of time. Equality must be allowed,
    // since the run may begin within the same second as the moment noted above.
    EXPECT_GE(began->toIsoDateTime(), before.toIsoDateTime());
}

TEST_F(WriteToDBTest, ConnectToTablesWithoutAConnectionFailsWithItsMessage) {
    // No database is connected in this test, so the empty result and its message come from the
    // missing connection and from nothing about the tables.
    EXPECT_FALSE(modWriteToDB::ConnectToTables());
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].text,
              "modWriteToDB: ConnectToTables: There is no open connection to the billing database.");
}

TEST_F(WriteToDBTest, ExecuteSQLRunsOnlyInDatabaseModeWithBoundValues) {
    installedDatabase();
    connect();
    // Parameter ?1 stands twice in the SQL, so binding 5 once fills both the link number and the
    // claim ID. The text holds an apostrophe and a second statement; as a bound value it is stored
    // as plain characters and cannot end the SQL.
    const auto insert = [](qv::Statement& statement) { statement.bind(1, 5).bind(2, "x'); DROP TABLE t; --"); };
    const char* sql =
        "INSERT INTO \"Claim Payment Table\" (ClaimPaymentLinkID, ClaimFID, ClaimSubmitterID) VALUES (?1, ?1, ?2)";
    // With this option off, ExecuteSQL returns without running the statement and without a
    // message. The option is switched on next, and the identical call then adds one row.
    modAnalyze::ProgramOptions().SaveResultsToDatabase = false;
    modWriteToDB::ExecuteSQL(sql, insert);
    EXPECT_EQ(count("Claim Payment Table"), 0);
    modAnalyze::ProgramOptions().SaveResultsToDatabase = true;
    modWriteToDB::ExecuteSQL(sql, insert);
    ASSERT_EQ(count("Claim Payment Table"), 1);
    // quote() doubles the apostrophe that was stored singly, hence the two after the x.
    EXPECT_EQ(rows("Claim Payment Table", "ClaimPaymentID")[0]["ClaimSubmitterID"], "'x''); DROP TABLE t; --'");
    EXPECT_TRUE(messages_->shown().empty());

    // The binding function can be left out for SQL without parameters. The failing statement is
    // reported in a message that opens with the module and procedure; the exception does not reach
    // the caller.
    modWriteToDB::ExecuteSQL("INSERT INTO \"No Table\" VALUES (1)");
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].text.rfind("modWriteToDB: ExecuteSQL: ", 0), 0u);
}

TEST_F(WriteToDBTest, EmptyToNull) {
    // Empty text and no value both become NULL, while "0" is a value and must be kept.
    EXPECT_EQ(modWriteToDB::EmptyToNull(std::string()), std::nullopt);
    EXPECT_EQ(modWriteToDB::EmptyToNull(std::nullopt), std::nullopt);
    EXPECT_EQ(modWriteToDB::EmptyToNull(std::string("0")), std::optional<std::string>("0"));
}

// ---- staging ------------------------------------------------------------------------------

TEST_F(WriteToDBTest, AnAnalyzedRemittanceIsStagedColumnByColumn) {
    // The whole path from file to tables: the analyzer reads the remittance, hands it to the
    // installed staging, and the rows are read back. Money is stored in ten-thousandths, so the
    // charge of 5000000 is 500.00 and the payment of 3800000 is 380.00. The claim number '1001-AB'
    // is also found split into ClaimFID 1001 and ClaimSubmitterID 'AB'.
    installedDatabase();
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    const std::string path = folder_.write("remit.835", remittance("835-claim-with-service-lines.x12"));
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    EXPECT_TRUE(messages_->shown().empty()) << messages_->shown()[0].text;

    const auto claims = rows("Claim Payment Table", "ClaimPaymentID");
    ASSERT_EQ(claims.size(), 2u);
    expectColumns(claims[0],
                  {{"ClaimPaymentLinkID", "0"}, {"ClaimFID", "1001"}, {"ClaimSubmitterID", "'AB'"},
                   {"ClaimStatusCode", "'1'"}, {"ClaimStatusCodeDesc", "'Processed as Primary'"},
                   {"TotalClaimChargeAmount", "5000000"}, {"ClaimPaymentAmount", "3800000"},
                   {"PatientResponsibilityAmount", "500000"}, {"ClaimFilingIndicatorCode", "'12'"},
                   {"ClaimFilingIndicatorCodeDesc", "NULL"}, {"PayerClaimControlNumber", "'PCN1001'"},
                   {"FacilityTypeCode", "'11'"}, {"ClaimFrequencyCode", "'1'"}, {"DiagnosisRelatedGroupCode", "NULL"},
                   {"DiagnosisRelatedGroupWeight", "0.0"}, {"DischargeFraction", "0.0"}, {"PatientLastName", "'DOE'"},
                   {"PatientFirstName", "'JOHN'"}, {"PatientMiddleName", "'Q'"}, {"PatientIDCodeQualifier", "'MI'"},
                   {"PatientIDCode", "'W123456'"}, {"RenderingLastName", "'SMITH'"}, {"RenderingFirstName", "'ANN'"},
                   {"RenderingMiddleName", "NULL"}, {"RenderingIDCodeQualifier", "'XX'"},
                   {"RenderingIDCode", "'1999999999'"}, {"ClaimServiceDatesStart", "'2023-01-05'"},
                   {"ClaimServiceDatesEnd", "'2023-01-06'"}, {"ClaimPaymentDate", "'2023-01-16'"},
                   {"PaymentTraceNumber", "'CHK12345'"}, {"PriorAuthNumber", "NULL"}, {"PayeeName", "'GOOD CLINIC'"},
                   {"PayeeID", "'1234567893'"}, {"PayerName", "'ACME INSURANCE'"}, {"PayerID", "'12345'"},
                   {"PayeeAddress1", "'1 CLINIC WAY'"}, {"PayeeAddress2", "NULL"},
                   {"PayeeCityStateZip", "'SHELBYVILLE, IL 62565'"}, {"PayerAddress1", "'100 MAIN ST'"},
                   {"PayerAddress2", "'FLOOR 2'"}, {"PayerCityStateZip", "'SPRINGFIELD, IL 62701'"},
                   {"ProviderNumber", "'1234567893'"}, {"MOARemarkCode1", "'MA01'"}, {"MOARemarkCode2", "'MA02'"},
                   {"MOARemarkCode3", "NULL"}, {"MOARemarkCode4", "NULL"}, {"ProviderPaymentTotal", "12345700"},
                   {"PatientControlNumber", "'1001-AB'"}},
                  "first claim");
    // The second claim lacks several values the first has: an absent date or name is stored as
    // NULL, but an absent or zero payment as the number 0.
    expectColumns(claims[1],
                  {{"ClaimPaymentLinkID", "1"}, {"ClaimFID", "777"}, {"PriorAuthNumber", "'AUTH42'"},
                   {"ClaimServiceDatesStart", "NULL"}, {"PatientMiddleName", "NULL"}, {"ClaimPaymentAmount", "0"}},
                  "second claim");

    const auto lines = rows("Service Line Payment Table", "ServiceLinePaymentID");
    ASSERT_EQ(lines.size(), 3u);
    // The amounts of the line hang together: 2300000 paid, 200000 deductible and 300000
    // coinsurance make the 2800000 in AllowedActual, that is 230.00 + 20.00 + 30.00 = 280.00. The
    // deductible is the same amount as the first PR adjustment checked further down.
    expectColumns(lines[0],
                  {{"ServicePaymentLinkID", "0"}, {"ClaimPaymentLinkFID", "0"}, {"CompositeProcedureCode", "'99213'"},
                   {"LineItemChargeAmount", "3000000"}, {"LineItemProviderPaymentAmount", "2300000"},
                   {"UnitsOfServicePaidCount", "1.0"}, {"NationalUniformBillingCommitteeRevenueCode", "'0'"},
                   {"OriginalCompositeProcedureCode", "'2559'"}, {"ServicePeriodStart", "'2023-01-05'"},
                   {"ServicePeriodEnd", "'2023-01-05'"}, {"BillingItemTableFID", "NULL"}, {"AppliedStatus", "NULL"},
                   {"Mods", "'2559'"}, {"AllowedActual", "2800000"}, {"DeductionAmount", "200000"},
                   {"COINS", "300000"}, {"LocationNumber", "'MAIN'"}},
                  "first line");
    expectColumns(lines[1], {{"ServicePaymentLinkID", "1"}, {"ClaimPaymentLinkFID", "0"}, {"Mods", "NULL"},
                             {"UnitsOfServicePaidCount", "2.0"}},
                  "second line");
    expectColumns(lines[2], {{"ServicePaymentLinkID", "2"}, {"ClaimPaymentLinkFID", "1"},
                             {"CompositeProcedureCode", "'97110'"}},
                  "third line");

    const auto references = rows("Service Line Reference Table", "ServiceLineReferenceID");
    ASSERT_EQ(references.size(), 2u);
    expectColumns(references[0], {{"ServicePaymentLinkFID", "0"}, {"RefIDQualifier", "'6R'"}, {"RefIDNumber", "'LINE0001'"},
                                  {"BillingItemTableFID", "NULL"}, {"AppliedStatus", "NULL"}},
                  "first reference");
    expectColumns(references[1], {{"ServicePaymentLinkFID", "1"}, {"RefIDNumber", "'LINE0002'"}}, "second reference");

    const auto adjustments = rows("Service Line Adjustment Table", "ServiceLineAdjustmentID");
    ASSERT_EQ(adjustments.size(), 5u);
    // The adjustments of all lines lie in one table and find their line through
    // ServicePaymentLinkFID. A group with a remark fills SUBREM; here the first has none and shows
    // NULL.
    expectColumns(adjustments[0], {{"ServicePaymentLinkFID", "0"}, {"AdjustmentGroupCode", "'PR'"},
                                   {"AdjustmentReasonCode", "'1'"}, {"AdjustmentAmount", "200000"},
                                   {"AdjustmentQuantity", "0.0"}, {"SUBNOS", "'1'"}, {"SUBREM", "NULL"}},
                  "first adjustment");
    expectColumns(adjustments[2], {{"AdjustmentGroupCode", "'CO'"}, {"AdjustmentReasonCode", "'45'"}, {"SUBREM", "'N130'"}},
                  "third adjustment");
    expectColumns(adjustments[4], {{"ServicePaymentLinkFID", "2"}, {"AdjustmentReasonCode", "'50'"},
                                   {"AdjustmentAmount", "750000"}, {"AdjustmentQuantity", "1.0"}},
                  "last adjustment");
}

// The procedure a payer says was billed where it paid another (SVC06) is staged with its modifiers
// joined, as SVC01's are; a staging the main program has not yet brought to this release's schema
// has no columns for it and stages the rest as before. The parameter: the staging has them.
class BilledProcedure : public WriteToDBTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BilledProcedure, IsStagedWhereTheStagingKeepsIt) {
    const std::string database = installedDatabase();
    // An earlier staging is made by taking the two columns away from a current one, before the
    // module first connects. The editor is declared after the database it works on, so it is also
    // destroyed before it.
    if (!GetParam()) {
        qv::Database older;
        older.open(database);
        qv::SchemaEditor staging(older);
        staging.dropColumn("Service Line Payment Table", "BilledProcedureCode");
        staging.dropColumn("Service Line Payment Table", "BilledMods");
    }
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    // Changes the second service line so that it is paid as 97110 with modifier GP but names 97112
    // with modifiers 59 and GP as billed. The text to replace has to match the shared remittance
    // exactly. The staged result is '97112' with '59GP', the modifiers put together without a
    // separator.
    const std::string path = folder_.write("remit.835", replaced(ediscope::testing::kBilledClaimRemittance,
                                                                 "SVC*HC:97110*240*192**1~",
                                                                 "SVC*HC:97110:GP*240*192**1*HC:97112:59:GP~"));
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    EXPECT_TRUE(messages_->shown().empty()) << messages_->shown()[0].text;
    const auto lines = rows("Service Line Payment Table", "ServiceLinePaymentID");
    ASSERT_EQ(lines.size(), 2u);
    // Checked in both variants: what the line was paid as must come through whether or not there
    // is room for what was billed.
    expectColumns(lines[1], {{"CompositeProcedureCode", "'97110'"}, {"Mods", "'GP'"}, {"LineItemProviderPaymentAmount", "1920000"}},
                  "re-coded line");
    if (GetParam()) {
        expectColumns(lines[0], {{"BilledProcedureCode", "NULL"}, {"BilledMods", "NULL"}}, "line paid as billed");
        expectColumns(lines[1], {{"BilledProcedureCode", "'97112'"}, {"BilledMods", "'59GP'"}}, "re-coded line");
    } else {
        // The column must be absent from the row altogether; a NULL here would mean the staging
        // still had it.
        EXPECT_EQ(lines[1].count("BilledProcedureCode"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Stagings, BilledProcedure, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithItsColumns" : "OfAnEarlierLevel"; });

// Which dates of service a line states itself is staged with it, so that posting weighs a line
// reference against those alone: a line without its own takes the dates before it, which say
// nothing of it. A staging of the level before keeps no such column and stages the rest.
struct OwnDatesCase {
    const char* name;
    // Takes the place of the line's own DTM segment, so each segment needs its closing tilde, and
    // an empty text leaves the line without any date.
    const char* dates;   // the second line's DTM segments
    // The number adds 1 when the line states the start of its period and 2 when it states the end.
    // DTM 150 alone gives 1, DTM 151 alone 2, both together 3; a single service date, DTM 472,
    // covers both and also gives 3; none gives 0.
    const char* staged;  // its OwnServiceDates; null: the staging has no such column
};

// GoogleTest finds this function by the type's namespace and uses it to name the parameter in its
// output; without it the struct would be printed as raw bytes.
void PrintTo(const OwnDatesCase& c, std::ostream* out) { *out << c.name; }

class OwnServiceDates : public WriteToDBTest, public ::testing::WithParamInterface<OwnDatesCase> {};

TEST_P(OwnServiceDates, AreStagedWithTheLine) {
    const OwnDatesCase& c = GetParam();
    const std::string database = installedDatabase();
    // The null pointer marks the case of the earlier staging, so the column is removed before the
    // analysis opens the database.
    if (c.staged == nullptr) {
        qv::Database older;
        older.open(database);
        qv::SchemaEditor(older).dropColumn("Service Line Payment Table", "OwnServiceDates");
    }
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    const std::string path = folder_.write("remit.835", replaced(ediscope::testing::kBilledClaimRemittance,
                                                                 "SVC*HC:97110*240*192**1~DTM*472*20230215~",
                                                                 std::string("SVC*HC:97110*240*192**1~") + c.dates));
    ASSERT_EQ(analyzeAlone(path, "ANSI", ""), "835");
    EXPECT_TRUE(messages_->shown().empty()) << messages_->shown()[0].text;
    const auto lines = rows("Service Line Payment Table", "ServiceLinePaymentID");
    ASSERT_EQ(lines.size(), 2u);
    if (c.staged == nullptr) {
        EXPECT_EQ(lines[1].count("OwnServiceDates"), 0u);
        expectColumns(lines[1], {{"CompositeProcedureCode", "'97110'"}}, "second line");
    } else {
        // The first line keeps the date it has in the shared remittance, so its value is 3 in each
        // case; a change to the second line must not reach it.
        expectColumns(lines[0], {{"OwnServiceDates", "3"}}, "first line");
        expectColumns(lines[1], {{"OwnServiceDates", c.staged}}, "second line");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, OwnServiceDates,
    ::testing::Values(OwnDatesCase{"ServiceDate", "DTM*472*20230216~", "3"}, OwnDatesCase{"PeriodStart", "DTM*150*20230210~", "1"},
                      OwnDatesCase{"PeriodEnd", "DTM*151*20230220~", "2"},
                      OwnDatesCase{"Period", "DTM*150*20230210~DTM*151*20230220~", "3"}, OwnDatesCase{"None", "", "0"},
                      OwnDatesCase{"OnAnEarlierStaging", "DTM*472*20230216~", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds remittances directly, for the cases a fixture cannot reach.
class StagingTest : public WriteToDBTest {
public:
    // Adds one claim with the given number of lines, coded 99210, 99211 and so on. The ID is a
    // text so that tests can pass "-1" or something that is no number. FacilityTypeCode is one
    // character too long on purpose of the tests that expect '11'. The returned claim is the one
    // in the collection, so a test can change it until it is written.
    std::shared_ptr<clsClaimPayment> addClaim(const std::string& fid, int lineCount) {
        clsClaimPaymentCol::Values values;
        values.ClaimFID = fid;
        values.ClaimStatusCode = "1";
        values.TotalClaimChargeAmount = qv::Currency::fromCents(12345);
        values.PayerID = "PAYER";
        values.PayeeID = "PAYEE";
        values.FacilityTypeCode = "11X";
        auto claim = claims_->Add(values);
        for (int i = 0; i < lineCount; ++i) {
            clsServiceLinePaymentCol::Values line;
            line.CompositeProcedureCode = "9921" + std::to_string(i);
            claim->clsServiceLinePaymentCol()->Add(line);
        }
        return claim;
    }
    // Held by pointer so that a test can begin another remittance with a new, empty collection.
    // Without that, the claims written before would still be in it and be staged a second time.
    std::unique_ptr<clsClaimPaymentCol> claims_ = std::make_unique<clsClaimPaymentCol>();
};

// Another workstation commits to the database (holding the whole file) while an analysis begins its
// staging or stages a remittance: the staging of the analysis before stays as it was, and the clerk
// is told once, in the suite's words, with the step that helps.
class StagingAgainstAHeldLock : public StagingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StagingAgainstAHeldLock, StagesNothingAndSaysAnotherWorkstationIsWriting) {
    // First a remittance is staged in full and its rows are kept for comparison. Then a second
    // connection takes the lock, and either the start of a new staging or the writing of another
    // remittance is tried against it. In both variants the old rows and the old key must still be
    // there, with one message more than before.
    const std::string path = installedDatabase();
    connect();
    addClaim("1", 2);
    ASSERT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    const auto claims = rows("Claim Payment Table", "ClaimPaymentID");
    const auto lines = rows("Service Line Payment Table", "ServiceLinePaymentID");
    const std::size_t shownBefore = messages_->shown().size();
    qv::Database writer;
    writer.open(path);
    // BEGIN EXCLUSIVE locks the file at once, without any change having to be made first. The wait
    // is then set to zero, so the attempts below fail immediately and do not sit out the usual
    // waiting time.
    writer.execute("BEGIN EXCLUSIVE");
    db().setBusyTimeout(std::chrono::milliseconds(0));
    if (GetParam()) {
        EXPECT_FALSE(modWriteToDB::ConnectToTables("/office/inbox/next.835"));
    } else {
        // The claim joins the one already staged, so the call would have rows to write if it got
        // the lock.
        addClaim("2", 1);
        EXPECT_FALSE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    }
    // The lock is released before the rows are read back, since an exclusive lock can keep readers
    // out too.
    writer.execute("COMMIT");
    EXPECT_EQ(rows("Claim Payment Table", "ClaimPaymentID"), claims);
    EXPECT_EQ(rows("Service Line Payment Table", "ServiceLinePaymentID"), lines);
    const std::optional<modWriteToDB::StagingHolder> holder = modWriteToDB::CurrentStaging(db());
    ASSERT_TRUE(holder);
    // Beginning a staging empties tables and records a new key; when that fails, the key of the
    // earlier analysis must still be the one recorded.
    EXPECT_EQ(holder->key, run_.key);
    const std::vector<qv::Message> shown = messages_->shown();
    ASSERT_EQ(shown.size(), shownBefore + 1);
    EXPECT_EQ(shown.back().text,
              "Nothing of this file was staged for Quorvia.  Another workstation, or another program on this one, is "
              "writing to the billing database (or backing it up), and held it for longer than this program waits."
              "\n\nWhat helps: analyze the file again.");
}

INSTANTIATE_TEST_SUITE_P(Stagings, StagingAgainstAHeldLock, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Begun" : "OfARemittance"; });

TEST_F(StagingTest, LinkNumbersCountClaimsAndLinesAcrossTheRemittance) {
    installedDatabase();
    connect();
    addClaim("1", 2);
    addClaim("2", 3);
    EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    const auto claims = rows("Claim Payment Table", "ClaimPaymentID");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].at("ClaimPaymentLinkID"), "0");
    EXPECT_EQ(claims[1].at("ClaimPaymentLinkID"), "1");
    // The claim was given "11X", and the staging keeps its first two characters. This code is
    // shortened, unlike the overlong texts that set a whole claim aside.
    EXPECT_EQ(claims[0].at("FacilityTypeCode"), "'11'");
    EXPECT_EQ(claims[0].at("PayerClaimControlNumber"), "NULL");
    EXPECT_EQ(claims[0].at("ClaimServiceDatesEnd"), "NULL");
    const auto lines = rows("Service Line Payment Table", "ServiceLinePaymentID");
    const std::vector<std::pair<const char*, const char*>> links = {{"0", "0"}, {"1", "0"}, {"2", "1"}, {"3", "1"}, {"4", "1"}};
    ASSERT_EQ(lines.size(), links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(lines[i].at("ServicePaymentLinkID"), links[i].first) << i;
        EXPECT_EQ(lines[i].at("ClaimPaymentLinkFID"), links[i].second) << i;
        EXPECT_EQ(lines[i].at("ServicePeriodStart"), "NULL") << "a date never set is stored empty";
        EXPECT_EQ(lines[i].at("ServicePeriodEnd"), "NULL") << "a date never set is stored empty";
    }
    EXPECT_EQ(claims[0].at("ClaimPaymentDate"), "NULL") << "a date never set is stored empty";
    // Reads the amount through the currency type as well: 12345 cents go in and 123.45 must come
    // out, whatever the number stored for it looks like.
    qv::Statement money = db().prepare("SELECT TotalClaimChargeAmount FROM \"Claim Payment Table\"");
    ASSERT_TRUE(money.step());
    EXPECT_EQ(money.getCurrency(0), qv::Currency::fromCents(12345));
    EXPECT_TRUE(messages_->shown().empty());
}

// The staging sets the connection up for its own transaction only: after a remittance staged, as
// after one that failed, the connection keeps its page cache and the schema checks what a
// statement stores again.
TEST_F(StagingTest, TheConnectionIsAsItWasOnceTheStagingEnds) {
    installedDatabase();
    connect();
    const auto setting = [this](const char* name) {
        qv::Statement read = db().prepare(std::string("PRAGMA ") + name);
        return read.step() ? read.getInt64(0) : -1;
    };
    const std::int64_t cacheBefore = setting("cache_size");
    // One claim ID that can be staged and one that cannot, so the settings are examined after a
    // commit and after a failure. The first character tells which result to expect.
    for (const char* claimID : {"1", "not a number"}) {
        claims_ = std::make_unique<clsClaimPaymentCol>();
        addClaim(claimID, 1);
        EXPECT_EQ(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_), claimID[0] == '1') << claimID;
        EXPECT_EQ(setting("cache_size"), cacheBefore) << claimID;
        EXPECT_EQ(setting("ignore_check_constraints"), 0) << claimID;
        // An empty reference number breaks a rule of the table. That the insert throws shows the
        // checks really work again, beyond what the setting reports.
        EXPECT_THROW(db().execute(R"(INSERT INTO "Service Line Reference Table" ("ServicePaymentLinkFID", "RefIDNumber") )"
                                  R"(VALUES (1, ''))"),
                     qv::DbError)
            << claimID;
    }
}

TEST_F(StagingTest, ZeroAdjustmentsAreSkippedAndQualifiersCut) {
    installedDatabase();
    connect();
    // Lines are counted from 1 here, so Item(1) is the first. It gets adjustments of 10.00, 0.00
    // and -2.50: the zero one leaves no row, while the negative one is kept as -25000. The "6RX"
    // of the reference is shortened to two characters.
    auto line = addClaim("5", 1)->clsServiceLinePaymentCol()->Item(1);
    line->clsServiceLineAdjCol()->Add("CO", "45", qv::Currency::fromCents(1000), 0, "", "");
    line->clsServiceLineAdjCol()->Add("PR", "1", qv::Currency(), 0, "", "");
    line->clsServiceLineAdjCol()->Add("OA", "23", qv::Currency::fromCents(-250), 2, "N1", "M2");
    line->clsServiceLineReferenceCol()->Add("6RX", "R1");
    EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    const auto adjustments = rows("Service Line Adjustment Table", "ServiceLineAdjustmentID");
    ASSERT_EQ(adjustments.size(), 2u);
    EXPECT_EQ(adjustments[0].at("AdjustmentGroupCode"), "'CO'");
    expectColumns(adjustments[1], {{"AdjustmentGroupCode", "'OA'"}, {"AdjustmentAmount", "-25000"},
                                   {"AdjustmentQuantity", "2.0"}, {"SUBNOS", "'N1'"}, {"SUBREM", "'M2'"}},
                  "negative adjustment");
    const auto references = rows("Service Line Reference Table", "ServiceLineReferenceID");
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0].at("RefIDQualifier"), "'6R'");
}

// The columns count characters: a code is never cut inside one. The claim's interest is staged.
TEST_F(StagingTest, CodesAreCutByCharactersAndTheInterestIsStaged) {
    installedDatabase();
    connect();
    auto claim = addClaim("6", 1);
    // The literal is in two parts because a hex escape takes in all the hex digits that follow,
    // and the 1 would be read as part of it. The letter is two bytes long, so two characters are
    // three bytes; counting bytes would keep the letter and lose the 1.
    claim->FacilityTypeCode("\xC3\xA9" "1X");   // é1X
    claim->ClaimInterestAmount(qv::Currency::fromCents(321));
    claim->clsServiceLinePaymentCol()->Item(1)->clsServiceLineReferenceCol()->Add("\xC3\x9F" "RX", "R1");   // ßRX
    // A second claim for which no interest is set. Its column must hold 0 and not NULL, beside the
    // 32100 (3.21) of the first.
    addClaim("7", 0);
    EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    const auto claims = rows("Claim Payment Table", "ClaimPaymentID");
    ASSERT_EQ(claims.size(), 2u);
    expectColumns(claims[0], {{"FacilityTypeCode", "'\xC3\xA9" "1'"}, {"ClaimInterestAmount", "32100"}}, "with interest");
    expectColumns(claims[1], {{"ClaimInterestAmount", "0"}}, "without interest");
    const auto references = rows("Service Line Reference Table", "ServiceLineReferenceID");
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0].at("RefIDQualifier"), "'\xC3\x9F" "R'");
}

// A finding of the 837 check goes into the claim response columns cut by characters.
TEST_F(WriteToDBTest, AFindingIsCutToItsColumnsByCharacters) {
    installedDatabase();
    connect();
    modAnalyze::ProgramOptions().SaveResultsToDatabase = true;
    // Builds a text of so many characters, not bytes: with a two-byte letter, 30 characters are 60
    // bytes, so a cut that counted bytes would come out visibly shorter.
    const auto repeat = [](const char* character, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += character;
        return text;
    };
    const char* e = "\xC3\xA9";   // é, two bytes
    // The second value is split over two columns: its first three characters go to
    // ClaimRecordIndicator and the rest to ClaimSequenceNo, so four accented letters and a 9
    // become three letters, and one letter with the 9. The other texts are each longer than their
    // column and lose the end: 30 to 28, 20 to 18, 256 to 255 and 51 to 50 characters.
    ASSERT_TRUE(modWriteToDB::WriteToDB(run_, "12", repeat(e, 4) + "9", repeat(e, 30), repeat(e, 19) + "x",
                                        repeat(e, 256), repeat(e, 51)));
    const auto found = rows("Claim Response Table", "ClaimResponseID");
    ASSERT_EQ(found.size(), 1u);
    expectColumns(found[0],
                  {{"ExportFID", "12"}, {"ClaimRecordIndicator", "'" + repeat(e, 3) + "'"},
                   {"ClaimSequenceNo", "'" + std::string(e) + "9'"}, {"ClaimFieldName", "'" + repeat(e, 28) + "'"},
                   {"ClaimFieldValue", "'" + repeat(e, 18) + "'"}, {"AnalyzerText", "'" + repeat(e, 255) + "'"},
                   {"ANSILoopSegField", "'" + repeat(e, 50) + "'"}},
                  "finding");
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(StagingTest, ClaimsWithoutIDAreStagedAndCountedInTheNotice) {
    installedDatabase();
    connect();
    addClaim("1", 0);
    // An ID of -1 marks a claim without one. It is staged like the others and the call succeeds;
    // it is merely counted in the notice, here 1 out of 3.
    addClaim("-1", 0);
    addClaim("3", 0);
    EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    EXPECT_EQ(rows("Claim Payment Table", "ClaimPaymentID")[1].at("ClaimFID"), "-1");
    const auto shown = messages_->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "EDI Ediscope");
    EXPECT_EQ(shown[0].icon, qv::MessageIcon::Information);
    EXPECT_EQ(shown[0].text.rfind("NOTICE: 1 out of 3 Claims in the 835 file did not have a Claim ID associated with "
                                  "it.  Transactions without a Claim ID can not be transferred to Quorvia.\r\n\r\n"
                                  "This is normal if these claims",
                                  0),
              0u)
        << shown[0].text;
    EXPECT_TRUE(shown[0].text.ends_with("did not contain the Claim ID."));
}

TEST_F(StagingTest, WithoutThePaymentsTableThePayerAndPayeeIDsStayNull) {
    installedDatabase();
    connect();
    // Has to come after connect(), because connecting sets the flag from the database. The columns
    // for both IDs do exist in this database, so their NULLs show that the writer goes by the
    // flag.
    modWriteToDB::gHasPaymentsTable() = false;
    addClaim("1", 0);
    EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    const auto claim = rows("Claim Payment Table", "ClaimPaymentID").at(0);
    EXPECT_EQ(claim.at("PayerID"), "NULL");
    EXPECT_EQ(claim.at("PayeeID"), "NULL");
    EXPECT_EQ(claim.at("ClaimFID"), "1");
    EXPECT_EQ(claim.at("ClaimStatusCode"), "'1'");
}

TEST_F(StagingTest, NothingIsWrittenWithoutTablesOrClaims) {
    installedDatabase();
    addClaim("1", 1);
    ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
    // A run that ConnectToTables did not return has no table marked as open. Writing with it is
    // reported as false, but without a message, even though the connection itself is good.
    modWriteToDB::StagingRun notBegun;
    EXPECT_FALSE(modWriteToDB::WriteClaimPaymentRecords(*claims_, notBegun)) << "tables not opened: not staged";
    EXPECT_EQ(count("Claim Payment Table"), 0);
    emptyTables();
    clsClaimPaymentCol none;
    // An empty collection is the opposite case: the run is valid and there is nothing to do, so
    // the result is true.
    EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(none, run_)) << "nothing to stage is no failure";
    EXPECT_EQ(count("Claim Payment Table"), 0);
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(StagingTest, AFailurePartWayLeavesNothingStaged) {
    struct Case {
        const char* what;
        // Called after the three claims have been built and before they are written. It may also
        // change the schema, in which case it has to begin the staging again so that the run knows
        // of the change.
        std::function<void(StagingTest&)> spoil;   // spoils the second claim's data or the schema
        const char* messageStart;
    };
    const Case cases[] = {
        {"claim ID not a number", [](StagingTest& t) { t.claims_->Item(2)->ClaimFID("12x"); },
         "modWriteToDB: WriteClaimPaymentRecords: Type mismatch"},
        {"reference table missing",
         [](StagingTest& t) {
             // Takes the table away, begins the staging again so that the run sees it missing, and
             // makes sure there is a reference to write. The table is not made again, so this case
             // has to stay the last one in the list.
             t.db().execute("DROP TABLE \"Service Line Reference Table\"");
             t.claims_->Item(2)->clsServiceLinePaymentCol()->Item(1)->clsServiceLineReferenceCol()->Add("6R", "X");
             t.emptyTables();
         },
         "modWriteToDB: WriteClaimPaymentRecords: "},
    };
    installedDatabase();
    for (const Case& c : cases) {
        connect();
        claims_ = std::make_unique<clsClaimPaymentCol>();
        // The first claim is sound and has a line, an adjustment and a reference, so rows for
        // several tables go before the failure and there is something to take back.
        auto first = addClaim("1", 2);
        first->clsServiceLinePaymentCol()->Item(1)->clsServiceLineAdjCol()->Add("CO", "45", qv::Currency::fromCents(100), 0, "", "");
        first->clsServiceLinePaymentCol()->Item(1)->clsServiceLineReferenceCol()->Add("6R", "A");
        addClaim("2", 2);
        // A claim without an ID would bring up the notice if the staging succeeded. The count of
        // one message below shows that a failed staging shows its error and no notice.
        addClaim("-1", 1);
        c.spoil(*this);
        const std::size_t before = messages_->shown().size();
        EXPECT_FALSE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_)) << c.what;
        for (const char* table : {"Claim Payment Table", "Service Line Payment Table", "Service Line Adjustment Table"})
            EXPECT_EQ(count(table), 0) << c.what << ": " << table;
        // One of the cases has dropped this table, and counting its rows would then fail.
        if (db().hasTable("Service Line Reference Table")) {
            EXPECT_EQ(count("Service Line Reference Table"), 0) << c.what;
        }
        const auto shown = messages_->shown();
        ASSERT_EQ(shown.size(), before + 1) << c.what << ": the error only, no notice";
        EXPECT_EQ(shown.back().text.rfind(c.messageStart, 0), 0u) << c.what << ": " << shown.back().text;
        EXPECT_EQ(shown.back().caption, "EDI Ediscope - Version 1.0.0");

        // The same connection stages a sound remittance afterwards, with the links of a first one.
        claims_ = std::make_unique<clsClaimPaymentCol>();
        addClaim("9", 1);
        EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
        EXPECT_EQ(count("Claim Payment Table"), 1) << c.what;
        // Link number 0 shows that the failed attempt used up no numbers, although the run is the
        // same one.
        EXPECT_EQ(rows("Claim Payment Table", "ClaimPaymentID")[0].at("ClaimPaymentLinkID"), "0") << c.what;
    }
}

// A text longer than its column (as the schema declares it) sets its claim aside whole, named with
// the segment and element, and the claims around it are staged with links that leave no gap, across
// the statements their rows take; on the older schema too.
TEST_F(StagingTest, ATextLongerThanItsColumnSetsItsClaimAsideWholeAndTheRestIsStaged) {
    installedDatabase();
    // The older schema is imitated by clearing the payments-table flag after connecting. Both
    // passes use the same database, which connect() empties in between.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older schema" : "current schema");
        connect();
        modWriteToDB::gHasPaymentsTable() = !older;
        claims_ = std::make_unique<clsClaimPaymentCol>();
        for (int i = 1; i <= 40; ++i) addClaim(std::to_string(i), 2)->PatientControlNumber(std::to_string(i) + "-AB");
        claims_->Item(2)->PatientLastName("ROE");
        claims_->Item(2)->PatientFirstName("ANN");
        claims_->Item(2)->clsServiceLinePaymentCol()->Item(2)->clsServiceLineAdjCol()->Add(
            "TOOLONG", "45", qv::Currency::fromCents(100), 0, "", "");
        claims_->Item(2)->clsServiceLinePaymentCol()->Item(1)->clsServiceLineReferenceCol()->Add("6R", std::string(31, '7'));
        // A fault in the claim's own segment and not in a line of it, far enough down the list
        // that many claims have been written before it.
        claims_->Item(35)->PayerClaimControlNumber(std::string(31, 'C'));
        EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));

        const auto claims = rows("Claim Payment Table", "ClaimPaymentID");
        ASSERT_EQ(claims.size(), 38u);
        const auto lines = rows("Service Line Payment Table", "ServiceLinePaymentID");
        ASSERT_EQ(lines.size(), 76u);
        std::size_t at = 0;
        for (int i = 1; i <= 40; ++i) {
            if (i == 2 || i == 35) continue;
            EXPECT_EQ(claims[at].at("ClaimFID"), std::to_string(i));
            EXPECT_EQ(claims[at].at("ClaimPaymentLinkID"), std::to_string(at));
            for (std::size_t line = 2 * at; line < 2 * at + 2; ++line) {
                EXPECT_EQ(lines[line].at("ServicePaymentLinkID"), std::to_string(line));
                EXPECT_EQ(lines[line].at("ClaimPaymentLinkFID"), std::to_string(at));
            }
            ++at;
        }
        // The one reference in this remittance belongs to claim 2, as does the one adjustment, so
        // both tables stay empty when that claim is left out whole.
        EXPECT_EQ(count("Service Line Reference Table"), 0);
        EXPECT_EQ(count("Service Line Adjustment Table"), 0);

        // Reads the claims set aside back from the database, so what is compared here has been
        // through the table and is not the writer's own memory.
        const std::vector<ediscope::SetAsideClaim> setAside = modWriteToDB::StagedSetAsideClaims(db());
        ASSERT_EQ(setAside.size(), 2u);
        EXPECT_EQ(setAside[0].patientControlNumber, "2-AB");
        EXPECT_EQ(setAside[0].patientName, "ROE, ANN");
        EXPECT_EQ(setAside[0].problems,
                  (std::vector<std::string>{
                      "REF*6R of service line 1 (99210), element REF02: \"" + std::string(31, '7') +
                          "\" has 31 characters, more than the 30 the staging keeps",
                      "CAS of service line 2 (99211), element CAS01: \"TOOLONG\" has 7 characters, more than the 2 the "
                      "staging keeps"}));
        EXPECT_EQ(setAside[1].patientControlNumber, "35-AB");
        EXPECT_EQ(setAside[1].problems, (std::vector<std::string>{"CLP, element CLP07: \"" + std::string(31, 'C') +
                                                                  "\" has 31 characters, more than the 30 the staging keeps"}));
        const auto shown = messages_->shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().text.rfind("NOTICE: 2 of the claims in the 835 file were set aside whole and not staged", 0), 0u)
            << shown.back().text;
        EXPECT_NE(shown.back().text.find("\r\n    patient control number 2-AB, ROE, ANN:\r\n        REF*6R of service line 1"),
                  std::string::npos)
            << shown.back().text;
        if (older) continue;
        // Posting names them from the staging, on a connection of its own as another workstation's.
        ASSERT_TRUE(modWriteToDB::ConnectToDB(false));
        // The key of the run tells posting which staging is meant. The outcome differs from a
        // plain Posted because claims of this remittance were held back.
        EXPECT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging(run_.key)),
                  modApplyPayments::Outcome::PostedWithheld);
        const std::string told = messages_->shown().back().text;
        EXPECT_NE(told.find("because an element of theirs cannot be kept: 2\r\n    patient control number 2-AB, ROE, ANN:\r\n"
                            "        REF*6R of service line 1 (99210), element REF02: \"" + std::string(31, '7') +
                            "\" has 31 characters, more than the 30 the staging keeps\r\n        CAS of service line 2"),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find("patient control number 35-AB"), std::string::npos) << told;
    }
}

// Two programs analyzed at once: the other one emptied the staging tables after this one did and
// staged its remittance first, so its rows hold this one's link numbers.
TEST_F(StagingTest, ARemittanceAnotherProgramStagedMeanwhileIsNamedAndNothingOfThisOneIsStaged) {
    // The trace number decides between the two messages: if the rows found carry the trace number
    // of this remittance, it is taken to be the same one, otherwise another.
    struct Case {
        const char* otherTrace;
        const char* message;
    };
    const Case cases[] = {
        {"TRACE9", "Another program is staging the same remittance in the billing database at this moment.  Nothing more "
                   "of it was staged here: the staging holds it once, as that program wrote it."},
        {"OTHER", "Another program is staging another remittance in the billing database at this moment, and the staging "
                  "tables hold one remittance at a time.  Nothing of this file was staged: analyze it again once the other "
                  "program has finished."},
    };
    const std::string path = installedDatabase();
    for (const Case& c : cases) {
        // Also clears away the other program's row of the case before, which would otherwise take
        // part in this one.
        connect();
        claims_ = std::make_unique<clsClaimPaymentCol>();
        addClaim("1", 2)->TraceNumber("TRACE9");
        addClaim("2", 1)->TraceNumber("TRACE9");
        qv::Database other;
        other.open(path);
        // Inserted after this analysis emptied the tables, with link number 0, the first number
        // this run would give out itself. The recorded staging key is left as it is, so it is the
        // row that gives the other program away and not a changed key.
        other.prepare("INSERT INTO \"Claim Payment Table\" (ClaimPaymentLinkID, ClaimFID, PaymentTraceNumber) VALUES (0, 7, ?1)")
            .bind(1, c.otherTrace)
            .exec();
        other.close();
        const std::size_t before = messages_->shown().size();
        EXPECT_FALSE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_)) << c.otherTrace;
        EXPECT_EQ(count("Claim Payment Table"), 1) << "the other program's row alone";
        EXPECT_EQ(count("Service Line Payment Table"), 0);
        ASSERT_EQ(messages_->shown().size(), before + 1);
        EXPECT_EQ(messages_->shown().back().text, c.message);
        EXPECT_EQ(messages_->shown().back().icon, qv::MessageIcon::Warning);
    }
}

// Another analysis emptied the staging after this one did: this one stages nothing more, and says
// whose analysis holds the staging now and what to do.
TEST_F(StagingTest, AStagingAnotherAnalysisReplacedTakesNothingMoreAndSaysWhose) {
    // Here the recorded owner of the staging changes and no rows are added, the reverse of the
    // test before. If another owner is recorded, the message names the file, the user and the
    // workstation; if none is, it can say merely that the staging was emptied.
    struct Case {
        const char* what;
        const char* otherAnalysis;   // SQL run by the other workstation on the staging's table
        const char* message;
    };
    const Case cases[] = {
        {"replaced",
         R"(DELETE FROM "Remittance Staging Table"; INSERT INTO "Remittance Staging Table" ("StagingKey", "StagedBy", )"
         R"("StagedDate", "FileName") VALUES ('{B}', 'ann on FRONT-DESK', '2026-12-28 03:40:00', '/office/b.835'))",
         "Another analysis replaced the staging this analysis began: the analysis of \"/office/b.835\" by ann on "
         "FRONT-DESK, begun 12/28/2026 03:40:00.  Nothing of this file was staged here.  Analyze it again, then post "
         "it."},
        {"emptied", R"(DELETE FROM "Remittance Staging Table")",
         "The staging this analysis began was emptied since by another program.  Nothing of this file was staged "
         "here.  Analyze it again, then post it."},
    };
    const std::string path = installedDatabase();
    for (const Case& c : cases) {
        connect();
        claims_ = std::make_unique<clsClaimPaymentCol>();
        addClaim("1", 2)->PatientControlNumber("1-AB");
        // This claim would be set aside for its overlong number, so the Set Aside Claim Table
        // would get a row too if the writer went on. That is why this table is counted below with
        // the others.
        addClaim("2", 1)->PayerClaimControlNumber(std::string(31, 'C'));
        qv::Database other;
        other.open(path);
        other.execute(c.otherAnalysis);
        other.close();
        const std::size_t before = messages_->shown().size();
        EXPECT_FALSE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_)) << c.what;
        for (const char* table : {"Claim Payment Table", "Service Line Payment Table", "Set Aside Claim Table"})
            EXPECT_EQ(count(table), 0) << c.what << ": " << table;
        ASSERT_EQ(messages_->shown().size(), before + 1) << c.what;
        EXPECT_EQ(messages_->shown().back().text, c.message);
        EXPECT_EQ(messages_->shown().back().icon, qv::MessageIcon::Warning);
    }
}

TEST_F(StagingTest, RemittancesStagedInOneRunKeepTheirLinksApart) {
    installedDatabase();
    connect();
    addClaim("1", 2);
    ASSERT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    // A new collection, because the writer stages whatever the collection holds and the first
    // claim is already in the tables.
    claims_ = std::make_unique<clsClaimPaymentCol>();
    addClaim("2", 1);
    addClaim("-1", 1);
    ASSERT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    const auto claims = rows("Claim Payment Table", "ClaimPaymentID");
    ASSERT_EQ(claims.size(), 3u);
    const auto lines = rows("Service Line Payment Table", "ServiceLinePaymentID");
    ASSERT_EQ(lines.size(), 4u);
    const std::pair<const char*, const char*> links[] = {{"0", "0"}, {"1", "0"}, {"2", "1"}, {"3", "2"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].at("ServicePaymentLinkID"), links[i].first) << i;
        EXPECT_EQ(lines[i].at("ClaimPaymentLinkFID"), links[i].second) << i;
    }
    EXPECT_EQ(claims[2].at("ClaimPaymentLinkID"), "2");
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].text.rfind("NOTICE: 1 out of 2 Claims", 0), 0u) << "counts this remittance's claims";

    // Emptying the tables starts the links again.
    emptyTables();
    EXPECT_TRUE(modWriteToDB::WriteClaimPaymentRecords(*claims_, run_));
    EXPECT_EQ(rows("Claim Payment Table", "ClaimPaymentID")[0].at("ClaimPaymentLinkID"), "0");
}

// Whole runs of the analyzer's command line against a real database.
class StagingRun : public WriteToDBTest {
public:
    // Installs the staging after the base class has set up, so that Main and the analysis calls in
    // these tests write to the database the setting names.
    void SetUp() override {
        WriteToDBTest::SetUp();
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    }
    // The claim rows' trace numbers with their lines' procedure codes, joined by their links.
    std::vector<std::string> stagedLines() {
        // A run that could not connect leaves no handle; this answer then shows up as a readable
        // difference in the comparison, where db() would dereference a null pointer.
        if (!modWriteToDB::gDBConnection()) return {"no connection"};
        // Because the lines are found through their link numbers, a number used twice would give
        // extra rows and a wrong one would pair a line with another claim's trace number.
        // Comparing this list therefore checks the links too.
        qv::Statement joined = db().prepare(
            "SELECT c.PaymentTraceNumber || ' ' || l.CompositeProcedureCode FROM \"Claim Payment Table\" c "
            "JOIN \"Service Line Payment Table\" l ON l.ClaimPaymentLinkFID = c.ClaimPaymentLinkID "
            "ORDER BY l.ServicePaymentLinkID");
        std::vector<std::string> result;
        while (joined.step()) result.push_back(joined.getText(0));
        return result;
    }
};

TEST_F(StagingRun, AZipOfRemittancesIsStagedWhole) {
    installedDatabase();
    std::string path = folder_ / "remits.zip";
    // Two files in one archive, read in one run: the three claims of the first come before the two
    // of the second, and the later file must not empty what the earlier one staged.
    ediscope::testing::writeZip(path, {{"first.835", remittance("835-two-interchanges.x12")},
                                       {"second.835", remittance("835-claim-with-service-lines.x12")}});
    EXPECT_EQ(modMain::Main({"/File", path, "/Detail", "1"}), modMain::ExitAnalyzed);
    EXPECT_EQ(stagedLines(), (std::vector<std::string>{"CHKA1 99212", "CHKA2 99211", "CHKB1 99213", "CHK12345 99213",
                                                       "CHK12345 80053", "CHK12345 97110"}));
}

// What the analyzer's window does: analyze one remittance, then another, each staged, whatever
// happened to the connection in between; then post the one staged last.
TEST_F(StagingRun, EachAnalysisInOneProcessStagesItsOwnRemittanceAndTheLastOneIsPosted) {
    const std::string database = installedDatabase();
    {
        // The billing side of claim 1001, the first claim of the second remittance: charges of
        // 300.00 for 99213 and 200.00 for 80053, 500.00 in total, nothing paid yet. The other
        // claim of that remittance, 777, is not entered here.
        qv::Database billing;
        billing.open(database);
        billing.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'Doe', 0);)"
                        R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                        R"(VALUES (1001, 9, 5000000, 0, 5000000);)"
                        R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Place", "Charges", )"
                        R"("AmountPaid", "AllowedAmount") VALUES (1001, 9, '99213', '2023-01-05', '11', 3000000, 0, 0), )"
                        R"((1001, 9, '80053', '2023-01-05', '11', 2000000, 0, 0);)");
        billing.close();
    }
    const std::string first = copyRemittance("835-two-interchanges.x12");
    const std::string second = copyRemittance("835-claim-with-service-lines.x12");
    const std::vector<std::string> firstLines = {"CHKA1 99212", "CHKA2 99211", "CHKB1 99213"};
    const std::vector<std::string> secondLines = {"CHK12345 99213", "CHK12345 80053", "CHK12345 97110"};
    struct Step {
        const char* what;
        std::string path;
        bool closeFirst;   // the connection is closed before the analysis, as a new program start would find it
        // A reference to one of the lists above, which must therefore live at least as long as the
        // steps.
        const std::vector<std::string>& lines;
        std::int64_t claims;
    };
    const Step steps[] = {
        {"first", first, false, firstLines, 3},
        {"second", second, false, secondLines, 2},
        {"first after the connection was closed", first, true, firstLines, 3},
        {"second after the connection was closed", second, true, secondLines, 2},
    };
    modAnalyze::ProgramOptions().OutputDetailLevel = 1;
    for (const Step& step : steps) {
        // Closed but not reset: the module still has its handle, which is no longer open, and the
        // analysis has to notice that and open the database again.
        if (step.closeFirst) modWriteToDB::gDBConnection()->close();
        ASSERT_EQ(analyzeAlone(step.path, "ANSI", ""), "835") << step.what;
        EXPECT_FALSE(lastRun_.StagingFailed) << step.what;
        ASSERT_TRUE(modWriteToDB::gDBConnection() && modWriteToDB::gDBConnection()->isOpen()) << step.what;
        // The list holds this step's lines alone, so it also shows that the analysis emptied what
        // the step before had staged.
        EXPECT_EQ(stagedLines(), step.lines) << step.what;
        EXPECT_EQ(count("Claim Payment Table"), step.claims) << step.what;
    }
    EXPECT_TRUE(messages_->shown().empty()) << messages_->shown()[0].text;

    // By now the second remittance has been staged last, so its payments are the ones posted.
    ASSERT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging("")), modApplyPayments::Outcome::Posted);
    qv::Statement posted = db().prepare(
        R"(SELECT group_concat("PaymentClass" || ' ' || "PaymentAmount", ';') FROM (SELECT * FROM "Billing Item Payments Table" )"
        R"(ORDER BY "PaymentID"))");
    ASSERT_TRUE(posted.step());
    // Two payments and two contract adjustments for the two items of claim 1001. The payments of
    // 230.00 and 150.00 add up to the 380.00 the remittance gives as paid for that claim.
    EXPECT_EQ(posted.getText(0), "Insurance Pmt 2300000;Insurance Pmt 1500000;Contract Adj 200000;Contract Adj 500000");
    qv::Statement line =
        db().prepare(R"(SELECT "AmountPaid" || '|' || "AllowedAmount" FROM "Billing Item Table" ORDER BY "BillingItemID")");
    ASSERT_TRUE(line.step());
    // AmountPaid takes in the contract adjustment: 2300000 + 200000 = 2500000. Of the 300.00
    // charged, 50.00 then remains open, which is the patient's share of 20.00 and 30.00.
    EXPECT_EQ(line.getText(0), "2500000|2800000") << "paid, and allowed as the 835's AMT B6 says";
}

// A remittance of that many claims of two lines each; each line's REF 6R names its claim and line.
std::string remittanceOfClaims(int claims) {
    // The amounts balance at each level: a line of 100 is 80 paid with adjustments of 10 and 10,
    // and a claim of 200 is 160 paid with 20 for the patient, so the total payment is the number
    // of claims times 160. Keep this in step when changing an amount.
    std::string text = "ISA*00*          *00*          *ZZ*PAYERID        *ZZ*RECEIVERID     *230115*1200*^*00501*000000001*0*P*:~"
                       "GS*HP*PAYERID*RECEIVERID*20230115*1200*1*X*005010X221A1~ST*835*0001~"
                       "BPR*I*" + std::to_string(claims * 160) + "*C*ACH*CCP*01*999999992*DA*123456*1512345678**01*999988880*DA*98765*20230116~"
                       "TRN*1*CHKMANY*1512345678~DTM*405*20230114~N1*PR*ACME INSURANCE*XV*12345~"
                       "N1*PE*GOOD CLINIC*XX*1234567893~LX*1~";
    for (int claim = 1; claim <= claims; ++claim) {
        const std::string number = std::to_string(claim);
        text += "CLP*" + number + "-PC" + number + "*1*200*160*20*12*PCN" + number + "*11*1~NM1*QC*1*DOE*JANE~";
        for (int line = 1; line <= 2; ++line) {
            // Each line brings two adjustments and one reference, and tests that count rows rely
            // on it. The reference of the second line of claim 5 reads 5-2.
            text += "SVC*HC:99213*100*80**1~DTM*472*20230105~CAS*CO*45*10~CAS*PR*1*10~REF*6R*" + number + "-" +
                    std::to_string(line) + "~";
        }
    }
    return text + "SE*0*0001~GE*1*1~IEA*1*000000001~";
}

// A row the database refuses fails the run with the database's message and stages nothing: met
// when the remittance is committed, and met by the staging thread while the file is still read.
TEST_F(StagingRun, AWriterErrorFailsTheRunWithItsMessage) {
    installedDatabase();
    connect();
    // The trigger is stored in the database file, so it still applies when the run opens a
    // connection of its own after the reset. It lets claims be written and refuses the first
    // service line.
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON \"Service Line Payment Table\" "
                 "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
    resetModule();
    const std::pair<std::string, std::string> remittances[] = {
        {"835-two-interchanges.x12", remittance("835-two-interchanges.x12")},
        {"700 claims.835", remittanceOfClaims(700)},
    };
    for (const auto& [name, text] : remittances) {
        const std::string path = folder_.write(name, text);
        EXPECT_EQ(modMain::Main({"/File", path, "/Detail", "1"}), modMain::ExitNotAnalyzed) << name;
        ASSERT_FALSE(shownTexts().empty()) << name;
        // The message opens the same way for the small and the large file, so the user is told the
        // same whichever moment the refusal was met.
        EXPECT_EQ(shownTexts().back().rfind("modWriteToDB: WriteClaimPaymentRecords: ", 0), 0u) << shownTexts().back();
        EXPECT_NE(shownTexts().back().find("refused by the test"), std::string::npos) << shownTexts().back();
        EXPECT_EQ(count("Claim Payment Table"), 0) << "nothing of the remittance: " << name;
        EXPECT_NE(ediscope::testing::readBytes(path + ".analyzed.txt").find("\r\nEnd of Output\r\n"), std::string::npos)
            << name;
        resetModule();
    }
}

// Keeps the calling thread on the first CPU it may use while it lives, as on a one-CPU machine.
class OnOneCpu {
public:
    // Remembers the CPUs the thread may use, then limits it to the first of them. Id 0 means the
    // calling thread; threads started from it later inherit the limit, so an analysis run while
    // this object lives stays on that CPU as a whole.
    OnOneCpu() {
        CPU_ZERO(&before_);
        pinned_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
        // Without the old set there is nothing to go back to, so nothing is changed and the
        // destructor does nothing either.
        if (!pinned_) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        // From here pinned_ tells whether the limit really took effect, and the destructor
        // restores the old set in that case alone.
        pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OnOneCpu() {
        if (pinned_) sched_setaffinity(0, sizeof before_, &before_);
    }
    // A copy would restore the old set when it was destroyed, while the original was still meant
    // to hold the thread in place.
    OnOneCpu(const OnOneCpu&) = delete;
    OnOneCpu& operator=(const OnOneCpu&) = delete;

private:
    cpu_set_t before_;
    bool pinned_ = false;
};

// The analysis hands settled claims to the staging while it reads on (on a thread of its own
// where a second CPU may be used, packed and unpacked on the way, else as they come): a remittance
// of many claims is staged whole, in file order and with the same values either way, and one cut
// short stages nothing of what was already written.
TEST_F(StagingRun, ManyClaimsAreStagedInFileOrderOrNotAtAll) {
    installedDatabase();
    const std::string whole = remittanceOfClaims(700);
    struct Case {
        const char* what;
        std::string text;
        int exitStatus;
        std::int64_t claims;
    };
    // The second text ends just before claim 690, so 689 complete claims have been read by then,
    // enough for some to have been handed over already. Even so no row may remain.
    const Case cases[] = {
        {"whole", whole, modMain::ExitAnalyzed, 700},
        {"cut short", whole.substr(0, whole.find("CLP*690-")), modMain::ExitNotAnalyzed, 0},
    };
    // The staging tables' rows in file order, without the numbers the database hands out.
    const auto everyStagedRow = [this] {
        // The numbers given out by the database are removed since they may differ between runs
        // that staged the same content. Claims and lines are ordered by their link numbers;
        // adjustments and references have no link number of their own and are ordered by the
        // database's number before it is taken out.
        std::vector<std::map<std::string, std::string>> all;
        for (const auto& [table, order, number] :
             {std::tuple{"Claim Payment Table", "ClaimPaymentLinkID", "ClaimPaymentID"},
              std::tuple{"Service Line Payment Table", "ServicePaymentLinkID", "ServiceLinePaymentID"},
              std::tuple{"Service Line Adjustment Table", "ServiceLineAdjustmentID", "ServiceLineAdjustmentID"},
              std::tuple{"Service Line Reference Table", "ServiceLineReferenceID", "ServiceLineReferenceID"}}) {
            for (std::map<std::string, std::string>& row : rows(table, order)) {
                row.erase(number);
                all.push_back(std::move(row));
            }
        }
        return all;
    };
    std::map<bool, std::vector<std::map<std::string, std::string>>> stagedRows;
    for (const bool oneCpu : {false, true}) {
        // Filled in for the second pass only; the end of the pass destroys it and gives the thread
        // its CPUs back.
        std::optional<OnOneCpu> pinned;
        if (oneCpu) pinned.emplace();
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (oneCpu ? " on one CPU" : "");
            const std::string path = folder_.write(what + ".835", c.text);
            EXPECT_EQ(modMain::Main({"/File", path, "/Detail", "1"}), c.exitStatus) << what;
            // For 700 claims this means 1400 lines, 2800 adjustments and 1400 references, as
            // remittanceOfClaims builds them; for the file cut short, each count is 0.
            EXPECT_EQ(count("Claim Payment Table"), c.claims) << what;
            EXPECT_EQ(count("Service Line Payment Table"), 2 * c.claims) << what;
            EXPECT_EQ(count("Service Line Adjustment Table"), 4 * c.claims) << what;
            EXPECT_EQ(count("Service Line Reference Table"), 2 * c.claims) << what;
            // Every reference reaches, through its line, the claim it names; claims and lines are
            // linked in file order.
            qv::Statement misplaced = db().prepare(
                "SELECT COUNT(*) FROM \"Service Line Reference Table\" r "
                "JOIN \"Service Line Payment Table\" l ON l.ServicePaymentLinkID = r.ServicePaymentLinkFID "
                "JOIN \"Claim Payment Table\" c ON c.ClaimPaymentLinkID = l.ClaimPaymentLinkFID "
                "WHERE r.RefIDNumber <> c.ClaimFID || '-' || (l.ServicePaymentLinkID % 2 + 1) "
                "OR c.ClaimFID <> c.ClaimPaymentLinkID + 1 OR l.ClaimPaymentLinkFID <> l.ServicePaymentLinkID / 2");
            ASSERT_TRUE(misplaced.step());
            EXPECT_EQ(misplaced.getInt64(0), 0) << what;
            // Kept for the whole file alone; the one cut short stages nothing and would overwrite
            // the rows with an empty list.
            if (c.claims > 0) stagedRows[oneCpu] = everyStagedRow();
            resetModule();
        }
    }
    // Compares for truth and not with EXPECT_EQ, so a difference prints this sentence and not the
    // thousands of rows on both sides.
    EXPECT_TRUE(stagedRows[false] == stagedRows[true]) << "the rows staged on one CPU and on more differ";
}

TEST_F(StagingRun, AFileCutShortStagesNothingAndFailsTheRun) {
    installedDatabase();
    const std::string whole = remittance("835-claim-with-service-lines.x12");
    // Cuts the text where the second claim begins. The first claim stands complete before the cut,
    // yet it may not be staged, because the remittance it belongs to never ended.
    const std::string path = folder_.write("cut.835", whole.substr(0, whole.find("CLP*Z000777Z99")));
    EXPECT_EQ(modMain::Main({"/File", path, "/Detail", "1"}), modMain::ExitNotAnalyzed);
    EXPECT_EQ(count("Claim Payment Table"), 0);
    EXPECT_EQ(count("Service Line Payment Table"), 0);
    // The report is still written and says what was wrong with the file, so the user learns the
    // reason from there as well as from the exit status.
    EXPECT_NE(ediscope::testing::readBytes(path + ".analyzed.txt").find("This file is cut short"), std::string::npos);
}

}  // namespace
