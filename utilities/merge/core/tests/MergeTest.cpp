// The merge utilities' engine on a copy of the installed billing database: the exclusive open,
// the list queries and merges that leave no reference behind, all or nothing.
#include "utilities/merge/core/MergeDatabase.h"
#include "utilities/merge/core/MergeKinds.h"

#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/HeldDatabase.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv::test::SettingsSandbox;

// The same three numbers serve as payer keys and as physician record numbers. The tests merge 7
// into 9, while 11 stands for an entry that no merge may touch.
constexpr std::int64_t kDuplicate = 7;
constexpr std::int64_t kReplacement = 9;
constexpr std::int64_t kBystander = 11;

// Every column of the billing schema that holds a payer's key or a physician library entry's
// record number, listed from the schema itself rather than from the merge's own list.
const std::vector<merge::Reference> kPayerColumns{
    {"Patient Table", "PrimaryPayerFKey"}, {"Patient Table", "SecondaryPayerFKey"}, {"Physician ID Table", "PhyIDPayerFID"}};
// This list is typed by hand so that a column left out of the merge's own list shows up as a
// leftover use of key 7. "Physician ID Table" stands in both lists, because each of its rows names
// a payer and a library entry.
const std::vector<merge::Reference> kPhysicianColumns{
    {"Patient Table", "FacilityFID"},          {"Patient Table", "ReferringProviderFID"},
    {"Patient Table", "BillingProviderFID"},   {"Patient Table", "RenderingProviderFID"},
    {"Claim Form Table", "FacilityClaimFID"},  {"Claim Form Table", "RenderingPhyFID"},
    {"Claim Form Table", "OrderingPhyFID"},    {"Claim Form Table", "SupervisingPhyFID"},
    {"Claim Form Library Table", "FacilityClaimFID"}, {"Claim Form Library Table", "RenderingPhyFID"},
    {"Claim Form Library Table", "OrderingPhyFID"},   {"Claim Form Library Table", "SupervisingPhyFID"},
    {"Contract Table", "DfltBillingPhyFID"},   {"Contract Table", "DfltRenderingPhyFID"},
    {"Contract Table", "DfltPayToProviderFID"}, {"278_2000F_ServiceLevel", "RenderingPhyFID"},
    {"UB92 Table", "UB92AttendingPhyFID"},     {"Physician ID Table", "PhyRecFID"}};

class MergeTest : public ::testing::Test {
protected:
    // Builds the data through a local connection that is closed when SetUp returns, so a test can
    // then open the file exclusively. Row 1 of each referring table holds key 7, row 2 key 9 and
    // row 3 key 11, which gives every listed column exactly one fixture row per key.
    void SetUp() override {
        qv::test::copyInstalledDatabase(path_);
        qv::Database database;
        database.open(path_);
        qv::Transaction transaction(database);
        for (std::int64_t key : {kDuplicate, kReplacement, kBystander}) {
            // Keys 7 and 9 share one name, as true duplicates do, and it holds both an apostrophe
            // and double quotes. Key 11 gets another name.
            const std::string name = key == kBystander ? "Blue Shield" : "O'Neil \"Care\"";
            // ?1 is bound once and used twice: key 7 gives PayerKey 7 and PayerID 'P7'.
            database.prepare("INSERT INTO \"Payer Table\" (\"PayerKey\", \"PayerName\", \"PayerAddr1\", \"PayerID\") VALUES (?1, ?2, '1 Main St', 'P' || ?1)")
                .bind(1, key).bind(2, name).exec();
            database.prepare("INSERT INTO \"Physician Library Table\" (\"PhyRecID\", \"PhyName\", \"PhyType\") VALUES (?1, ?2, 'Facility')")
                .bind(1, key).bind(2, name).exec();
        }
        // One row per referring column and key, and rows of the other tables for the references.
        database.execute("INSERT INTO \"Claim Form Library Table\" (\"ClaimLibraryID\", \"ClaimLibraryName\") VALUES (1, 'a'), (2, 'b'), (3, 'c');"
                         "INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") VALUES (1, 'Group'), (2, 'Other'), (3, 'Third');"
                         "INSERT INTO \"UB92 Table\" (\"UB92RecID\", \"UB92AttendingPhyFID\") VALUES (1, 0), (2, 0), (3, 0);"
                         "INSERT INTO \"278_2000F_ServiceLevel\" (\"278_2000F_ID\", \"278_2000C_NM109_SubscriberIdentificationCode\") "
                         "VALUES (1, 'S'), (2, 'S'), (3, 'S');");
        // The row number runs beside the key (1 with 7, 2 with 9, 3 with 11) and must match the
        // ids inserted above, since the UPDATE below finds its row by that id.
        int row = 1;
        for (std::int64_t key : {kDuplicate, kReplacement, kBystander}) {
            database.prepare("INSERT INTO \"Patient Table\" (\"PatientID\", \"ContractID\", \"bLockRecord\", \"PatientLastName\") VALUES (?1, 0, 0, 'Doe')")
                .bind(1, row).exec();
            database.prepare("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", \"bArchived\", \"bReadyForExport\", "
                             "\"bBillSecondary\", \"bInternalReadyForExport\") VALUES (?1, ?1, 0, 0, 0, 0, 0)")
                .bind(1, row).exec();
            // ?2 fills both reference columns, so row 1 names library entry 7 and payer 7. That is
            // why the UPDATE loop below skips this table.
            database.prepare("INSERT INTO \"Physician ID Table\" (\"PhyIDRecID\", \"PhyRecFID\", \"PhyIDPayerFID\", \"PhyIDNumber\") VALUES (?1, ?2, ?2, 'N')")
                .bind(1, row).bind(2, key).exec();
            for (const auto* columns : {&kPayerColumns, &kPhysicianColumns}) {
                for (const merge::Reference& reference : *columns) {
                    if (std::string(reference.table) == "Physician ID Table") continue;
                    const std::string id = idColumn(reference.table);
                    // Table and column names cannot be bound as parameters, so they are quoted
                    // into the text. They need the quoting: some contain spaces and one begins
                    // with a digit. The key and the row id are still bound.
                    database.prepare("UPDATE " + qv::quoteIdentifier(reference.table) + " SET " +
                                     qv::quoteIdentifier(reference.column) + " = ?1 WHERE " + qv::quoteIdentifier(id) + " = ?2")
                        .bind(1, key).bind(2, row).exec();
                }
            }
            ++row;
        }
        transaction.commit();
    }
    // The merge's database and the held password outlive a test object, so both are reset here.
    // Otherwise the next test in the same process would start with this one's open file or
    // password.
    void TearDown() override {
        merge::CloseDB();
        qv::holdDatabasePassword({});
    }

    // Gives the column by which SetUp finds a row to update. at() throws for a table that is not
    // in the map, so a reference list extended by a new table also needs an entry here, or SetUp
    // fails.
    static std::string idColumn(const std::string& table) {
        static const std::map<std::string, std::string> ids{
            {"Patient Table", "PatientID"},          {"Claim Form Table", "ClaimID"},
            {"Claim Form Library Table", "ClaimLibraryID"}, {"Contract Table", "ContractID"},
            {"UB92 Table", "UB92RecID"},             {"278_2000F_ServiceLevel", "278_2000F_ID"},
            {"Physician ID Table", "PhyIDRecID"}};
        return ids.at(table);
    }
    // Opens its own connection for each call, so a test must call CloseDB before counting, as the
    // merge holds the file exclusively. The SQL has to be a count(*) with a single parameter: it
    // yields one row even when nothing matches, which is why the result of step() is not looked
    // at.
    std::int64_t count(const std::string& sql, std::int64_t key) {
        qv::Database database;
        database.open(path_, {.password = password_});
        auto rows = database.prepare(sql);
        rows.bind(1, key);
        rows.step();
        return rows.getInt64(0);
    }
    std::int64_t uses(const merge::Reference& reference, std::int64_t key) {
        return count("SELECT count(*) FROM " + qv::quoteIdentifier(reference.table) + " WHERE " +
                         qv::quoteIdentifier(reference.column) + " = ?1",
                     key);
    }
    // Everything the fixture wrote, for comparing before and after.
    std::string snapshot() {
        // This is a separate connection too, so the merge's database must be closed first. The
        // text covers the reference values and the row counts, not names or addresses.
        qv::Database database;
        database.open(path_, {.password = password_});
        std::string text;
        for (const auto* columns : {&kPayerColumns, &kPhysicianColumns}) {
            for (const merge::Reference& reference : *columns) {
                // group_concat joins the values of one column, so the fixture's rows give
                // "7,9,11", and a re-pointed row turns the 7 into a 9. It leaves out NULLs, so it
                // does not show how many rows there are.
                auto rows = database.prepare("SELECT group_concat(" + qv::quoteIdentifier(reference.column) + ") FROM " +
                                             qv::quoteIdentifier(reference.table));
                rows.step();
                text += std::string(reference.column) + "=" + rows.getText(0) + ";";
            }
        }
        // The counts reveal a deleted library entry or provider-id row, which the reference values
        // alone need not show.
        for (const char* table : {"Payer Table", "Physician Library Table", "Physician ID Table"}) {
            auto rows = database.prepare(std::string("SELECT count(*) FROM ") + qv::quoteIdentifier(table));
            rows.step();
            text += std::string(table) + "=" + std::to_string(rows.getInt64(0)) + ";";
        }
        return text;
    }

    SettingsSandbox sandbox_;
    // Must stay declared after sandbox_, because members are initialized in order of declaration
    // and this one asks the sandbox for its folder.
    fs::path path_ = sandbox_.folder() / "QvData.mdb";
    std::string password_;   // the fixture's own reads, once the test protected the file
};

// Guards the hand-typed lists against a wrong table or column name. The check runs from the lists
// to the schema, so a referring column added to the schema has to be added to the lists by hand.
TEST_F(MergeTest, TheReferenceListsMatchTheSchema) {
    qv::Database database;
    database.open(path_);
    for (const auto* columns : {&kPayerColumns, &kPhysicianColumns}) {
        for (const merge::Reference& reference : *columns) {
            EXPECT_TRUE(database.hasColumn(reference.table, reference.column)) << reference.table << "." << reference.column;
        }
    }
}

// Runs the payer merge and then the physician merge on the same file, so the second case starts
// from what the first one left. For each column it compares the uses of all three keys with what
// they should be after 7 became 9.
TEST_F(MergeTest, AMergeWithDeleteLeavesNoColumnNamingTheReplacedKey) {
    const struct {
        const merge::MergeKind& kind;
        const std::vector<merge::Reference>& columns;
        const char* entryQuery;
    } cases[] = {{merge::PayerMerge(), kPayerColumns, "SELECT count(*) FROM \"Payer Table\" WHERE \"PayerKey\" = ?1"},
                 {merge::PhysicianMerge(), kPhysicianColumns,
                  "SELECT count(*) FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?1"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(merge::OpenDB(path_.string(), true, false));
        std::map<std::string, std::int64_t> replacementUses;
        for (const merge::Reference& reference : c.columns) replacementUses[reference.column] = 0;
        merge::CloseDB();
        // Counted while the merge's database is closed, since uses() opens the file itself. The
        // map key joins table and column because names such as RenderingPhyFID occur in several
        // tables.
        for (const merge::Reference& reference : c.columns) {
            replacementUses[std::string(reference.table) + reference.column] = uses(reference, kReplacement);
        }
        ASSERT_TRUE(merge::OpenDB(path_.string(), true, false));
        merge::MergeEntry(merge::gDatabase(), c.kind, kDuplicate, kReplacement, true);
        merge::CloseDB();
        for (const merge::Reference& reference : c.columns) {
            const std::string name = std::string(reference.table) + "." + reference.column;
            // With one row per key beforehand, a moved column ends with 0 uses of 7, still 1 of
            // 11, and 2 of 9.
            EXPECT_EQ(uses(reference, kDuplicate), 0) << name;
            EXPECT_EQ(uses(reference, kBystander), 1) << name;
            // The provider-id rows of a deleted entry go with it; every other reference moves over.
            if (name != "Physician ID Table.PhyRecFID") {
                EXPECT_EQ(uses(reference, kReplacement), replacementUses[std::string(reference.table) + reference.column] + 1) << name;
            }
        }
        // Checks the library rows themselves: the replaced entry is gone and the one replacing it
        // is still there once.
        EXPECT_EQ(count(c.entryQuery, kDuplicate), 0);
        EXPECT_EQ(count(c.entryQuery, kReplacement), 1);
    }
}

// With the last argument false, the references still move but the library entry and its own
// "Physician ID Table" row stay under key 7. In the delete case that row is removed.
TEST_F(MergeTest, WithoutDeleteTheEntryStaysUnusedWithItsProviderIds) {
    ASSERT_TRUE(merge::OpenDB(path_.string(), true, false));
    merge::MergeEntry(merge::gDatabase(), merge::PhysicianMerge(), kDuplicate, kReplacement, false);
    merge::CloseDB();
    EXPECT_EQ(count("SELECT count(*) FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?1", kDuplicate), 1);
    EXPECT_EQ(count("SELECT count(*) FROM \"Physician ID Table\" WHERE \"PhyRecFID\" = ?1", kDuplicate), 1);
    EXPECT_EQ(uses({"Patient Table", "FacilityFID"}, kDuplicate), 0);

    // The list shows it with no use left.
    ASSERT_TRUE(merge::OpenDB(path_.string(), true, false));
    // Uses the query that also fills the window's lists. The map keeps the count per entry, so the
    // checks do not depend on the order of the rows.
    qv::Statement list = merge::OpenListQuery(merge::gDatabase(), merge::PhysicianMerge());
    std::map<std::int64_t, std::int64_t> usage;
    while (list.step()) usage[list.getInt64("PhyRecID")] = list.getInt64("Usage Count");
    // An entry without any use must still be listed, or it could not be found for cleaning up.
    // at() throws if it is missing, so the test fails in that case as well.
    EXPECT_EQ(usage.at(kDuplicate), 0);
    // The usage view names a patient's rendering provider once whether the patient or the claim
    // holds it: 7 uses of each entry before the merge.
    EXPECT_EQ(usage.at(kReplacement), 14);
    // The untouched entry still shows the 7 uses that the other two started with; the 14 above is
    // 7 of its own plus 7 taken over.
    EXPECT_EQ(usage.at(kBystander), 7);
}

// Each payer is both the primary and the secondary payer of one patient. A count that took in
// secondary use would therefore show more than the 1 expected here.
TEST_F(MergeTest, ThePayerListCountsPrimaryUseOnlyWithItsCaptions) {
    ASSERT_TRUE(merge::OpenDB(path_.string(), true, false));
    qv::Statement list = merge::OpenListQuery(merge::gDatabase(), merge::PayerMerge());
    const std::vector<std::string> captions{"Payer Name", "Payer Address", "Primary Usage Count", "PayerID", "PayerKey"};
    ASSERT_EQ(list.columnCount(), 5);
    // Names and order are both checked, since the list's columns follow those of the query.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.columnName(i), captions[static_cast<std::size_t>(i)]);
    }
    int rows = 0;
    while (list.step()) {
        ++rows;
        EXPECT_EQ(list.getInt64("Primary Usage Count"), 1);
    }
    // Exactly the three fixture payers are expected, so the installed database has to bring no
    // payers of its own.
    EXPECT_EQ(rows, 3);
}

TEST_F(MergeTest, ANewerReleasesDatabaseIsNotOpened) {
    {
        // The inner block closes this connection before snapshot() and OpenDB use the file.
        qv::Database database;
        database.open(path_);
        qv::SchemaEditor(database).setStoredSchemaLevel(qv::test::NextSchemaLevel);
    }
    const std::string before = snapshot();
    EXPECT_FALSE(merge::OpenDB(path_.string(), true, false));
    EXPECT_FALSE(merge::gDatabase().isOpen());
    // ASSERT rather than EXPECT, because back() on an empty list would be undefined behaviour.
    ASSERT_FALSE(sandbox_.shownMessages().empty());
    // The text searched for stops before the highest level this release knows, so the test need
    // not change when the schema moves up a level.
    EXPECT_NE(sandbox_.shownMessages().back().text.find("(schema level " + std::to_string(qv::test::NextSchemaLevel) + "; this release knows levels up to "),
              std::string::npos);
    EXPECT_EQ(snapshot(), before);
}

// Shows that a merge cut off by the death of its process leaves no half-moved references. The
// child does the merge and gets killed; the parent waits and then compares the file with its
// earlier snapshot.
TEST_F(MergeTest, AMergeKilledBetweenTwoStatementsLeavesTheDatabaseAsBefore) {
    const std::string before = snapshot();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The connection is opened after the fork, because an SQLite connection must not be carried
    // into a child process. The child leaves through _exit, so it neither goes on with the test
    // run nor runs the parent's exit handlers.
    if (child == 0) {
        // The merge stops for good in its fifth statement, after the patients were re-pointed,
        // and the process is killed there; a tiny page cache puts those changes in the file.
        try {
            qv::Database database = qvtest::holdExclusively(path_);
            // Table n grows from 10 rows to 1010 (10 plus 10 x 10 x 10), so the trigger's four-way
            // join has to count about 10^12 combinations for a single updated claim. The trigger
            // is temporary, so it belongs to this connection and is not stored in the billing
            // database.
            database.execute("PRAGMA cache_size = 1;"
                             "CREATE TEMP TABLE n (x); INSERT INTO n VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10);"
                             "INSERT INTO n SELECT a.x FROM n a, n b, n c;"
                             "CREATE TEMP TRIGGER endless AFTER UPDATE ON \"Claim Form Table\" BEGIN "
                             "SELECT count(*) FROM temp.n a, temp.n b, temp.n c, temp.n d; END;");
            // One second of processor time, soft and hard limit alike, ends the child by a signal
            // in the middle of the endless statement. The limit is set in the child, so the test
            // process itself is not affected.
            const rlimit cpu{1, 1};
            ::setrlimit(RLIMIT_CPU, &cpu);
            merge::MergeEntry(database, merge::PhysicianMerge(), kDuplicate, kReplacement, true);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the merge finished or thrown, the child would have exited normally with 0 and the
    // comparison below would prove nothing, so the test stops here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the merge ran to its end";
    // snapshot() is the first to open the file after the kill, and with that SQLite's recovery
    // undoes the changes already written.
    EXPECT_EQ(snapshot(), before);
}

// Makes the DELETE of the payer fail and expects the references to be as they were, so that no
// entry is left half merged.
TEST_F(MergeTest, AFailingStatementRollsBackTheWholeEntry) {
    const std::string before = snapshot();
    ASSERT_TRUE(merge::OpenDB(path_.string(), true, false));
    // A temporary trigger belongs to one connection, so it must be created on the one the merge
    // uses. ABORT undoes just the failing statement: updates that had run outside a common
    // transaction would remain and change the snapshot.
    merge::gDatabase().execute("CREATE TEMP TRIGGER refuse BEFORE DELETE ON \"Payer Table\" BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(merge::MergeEntry(merge::gDatabase(), merge::PayerMerge(), kDuplicate, kReplacement, true), qv::DbError);
    merge::CloseDB();
    EXPECT_EQ(snapshot(), before);
}

// Goes through three states in turn: the file held by another connection, the file free but with a
// row in "User Table", and the file free with that table empty. Only the last one opens.
TEST_F(MergeTest, OpenRefusesADatabaseHeldOrInUseAndKeepsAnOpenOne) {
    {
        qv::Database holder = qvtest::holdExclusively(path_);
        // Main takes no path, so it has to find the file through this setting.
        qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue, path_.string());
        EXPECT_FALSE(merge::Main("Fennick"));
        // Two messages are expected: the cause under the program's title, then the general one
        // naming the file. The ASSERT comes before the indexing, which needs both to exist.
        ASSERT_EQ(sandbox_.shownMessages().size(), 2u);
        EXPECT_EQ(sandbox_.shownMessages()[0].text,
                  "This utility requires exclusive access to the Quorvia database, please have all users exit the "
                  "Quorvia software before running this program.");
        EXPECT_EQ(sandbox_.shownMessages()[0].caption, "Fennick");
        EXPECT_EQ(sandbox_.shownMessages()[1].text, "Could not open the database.\n" + path_.string());
        EXPECT_FALSE(merge::gDatabase().isOpen());
    }
    {
        // This connection is closed again at the end of the block, so what makes OpenDB refuse
        // next is the row left in "User Table", not a lock.
        qv::Database database;
        database.open(path_);
        database.execute("INSERT INTO \"User Table\" (\"ProgID\", \"ComputerName\", \"ComputerID\") VALUES ('Quorvia', 'desk', '{A}')");
    }
    EXPECT_FALSE(merge::OpenDB(path_.string(), true, false));
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with these words.
    EXPECT_EQ(sandbox_.shownMessages().back().text.rfind("This utility requires exclusive access", 0), 0u);
    {
        qv::Database database;
        database.open(path_);
        database.execute("DELETE FROM \"User Table\"");
    }
    ASSERT_TRUE(merge::OpenDB(path_.string(), true, false));
    // The path does not exist, yet the call returns true: with these arguments an already open
    // database is kept, and path() still names the first file.
    EXPECT_TRUE(merge::OpenDB("/no/such/file.mdb", false, true));
    EXPECT_EQ(merge::gDatabase().path(), path_);
}

// A missing file and a file that is no database each give their own number. Only the start of the
// message is compared, which leaves the wording after the number free to change.
TEST_F(MergeTest, OtherOpenFailuresNameTheirNumber) {
    SettingsSandbox::writeFile(sandbox_.folder() / "text.mdb", "not a database at all, only some words of text");
    const struct {
        fs::path path;
        const char* start;
    } cases[] = {{sandbox_.folder() / "missing.mdb", "Error: 3024. "}, {sandbox_.folder() / "text.mdb", "Error: 3343. "}};
    for (const auto& c : cases) {
        EXPECT_FALSE(merge::OpenDB(c.path.string(), true, false));
        EXPECT_EQ(sandbox_.shownMessages().back().caption, "OpenDB");
        EXPECT_EQ(sandbox_.shownMessages().back().text.rfind(c.start, 0), 0u) << sandbox_.shownMessages().back().text;
    }
}

// The order matters: the first read happens before the setting is written and gets the default
// path, the second gets the stored one. Main must then open that same file and publish its path in
// gDatabasePath.
TEST_F(MergeTest, TheDatabasePathComesFromTheMainProgramsDefaults) {
    EXPECT_EQ(merge::ReadDatabasePath(), qv::defaultBillingDatabasePath().string());
    qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue, path_.string());
    EXPECT_EQ(merge::ReadDatabasePath(), path_.string());
    ASSERT_TRUE(merge::Main("Brenlow"));
    EXPECT_EQ(merge::gDatabasePath(), path_.string());
    EXPECT_TRUE(merge::gDatabase().isOpen());
}

// A protected database: with its password held (QUORVIA_DBPASSWORD or "DBPassword -") or given
// to OpenDB, the merge works as on an open file; with none or a wrong one start-up shows the
// refusal alone, under the program's title, and the file stays as it was byte for byte.
TEST_F(MergeTest, AProtectedDatabaseOpensOnlyWithItsPassword) {
    const std::string unprotected = snapshot();
    {
        qv::Database database;
        database.open(path_);
        database.setPassword("", "Secret 1");
    }
    // From here on snapshot(), count() and uses() open the file with this password. The comparison
    // that follows shows that protecting the file changed none of the data.
    password_ = "Secret 1";
    EXPECT_EQ(snapshot(), unprotected);
    qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue, path_.string());
    const std::string before = qv::test::readFileBytes(path_);
    // The empty string stands for no password held. The other differs from the right one only in
    // its first letter, so the test also shows that case counts.
    for (const char* held : {"", "secret 1"}) {
        SCOPED_TRACE(held);
        qv::holdDatabasePassword(held);
        const std::size_t shown = sandbox_.shownMessages().size();
        EXPECT_FALSE(merge::Main("Brenlow"));
        // Exactly one message more: unlike for a database held by someone else, no "Could not open
        // the database." follows the refusal.
        ASSERT_EQ(sandbox_.shownMessages().size(), shown + 1);
        // The second argument tells the refusal whether a password was held at all: false for "",
        // true for "secret 1".
        EXPECT_EQ(sandbox_.shownMessages().back().text, qv::databasePasswordRefusal(path_, *held != '\0'));
        EXPECT_EQ(sandbox_.shownMessages().back().caption, "Brenlow");
        EXPECT_FALSE(merge::gDatabase().isOpen());
        EXPECT_EQ(qv::test::readFileBytes(path_), before);
    }

    // The wrong password from the loop's last round is still held here, so this success shows that
    // the one passed to OpenDB is used instead.
    ASSERT_TRUE(merge::OpenDB(path_.string(), true, false, "Secret 1"));
    merge::CloseDB();
    qv::holdDatabasePassword("Secret 1");
    ASSERT_TRUE(merge::Main("Fennick"));
    EXPECT_EQ(merge::MergeEntry(merge::gDatabase(), merge::PayerMerge(), kDuplicate, kReplacement, true), 2);
    merge::CloseDB();
    EXPECT_EQ(uses(kPayerColumns[0], kDuplicate), 0);
    // The two uses are the patient that payer 9 had from the start and the one taken over from 7.
    EXPECT_EQ(uses(kPayerColumns[0], kReplacement), 2);
}

}  // namespace
