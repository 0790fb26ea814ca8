// Vaultry's start paths, the availability test and the clearing of locks, on small databases.
#include "utilities/vaultry/core/VaultryDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/tests/HeldDatabase.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using vaultry::ClearRecordLocks;
using vaultry::IsDatabaseUnavailable;
using vaultry::ProveDatabasePassword;
using vaultry::ReadStartPaths;

// The main program's settings key. The test writes values here directly to see how Vaultry reads
// them.
constexpr const char* kDefaults = "SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults";

// Each test makes its databases in a private sandbox that also records the messages shown, so
// refusals can be checked by their text.
class VaultryDatabase : public ::testing::Test {
protected:
    // The prompt installed by the password test refers to that test's local variables, so it must
    // be gone before anything else can call it.
    void TearDown() override {
        qv::holdDatabasePassword({});
        qv::installDatabasePasswordPrompt({});
    }
    // A database with the two tables a clearing empties, two rows in each.
    fs::path makeDatabase(const std::string& name, bool withUserTable = true) {
        // The connection is a local and closes on return, so the caller gets a file that nobody
        // holds.
        const fs::path path = sandbox_.folder() / name;
        qv::Database database;
        qv::OpenOptions options;
        options.create = true;
        database.open(path, options);
        database.execute("CREATE TABLE \"Record Lock Table\" (\"lngPatientFID\" INTEGER PRIMARY KEY, \"strUserName\" TEXT);"
                         "INSERT INTO \"Record Lock Table\" VALUES (12, 'AB12'), (-3, 'AB12');");
        if (withUserTable) {
            database.execute("CREATE TABLE \"User Table\" (\"ComputerID\" TEXT PRIMARY KEY, \"ComputerName\" TEXT);"
                             "INSERT INTO \"User Table\" VALUES ('AB12', 'desk'), ('CD34', 'front');");
        }
        return path;
    }
    // The table name is quoted because it contains spaces. A count yields exactly one row, so a
    // single step is enough.
    static std::int64_t rows(const fs::path& path, const std::string& table, const std::string& password = {}) {
        qv::Database database;
        database.open(path, {.password = password});
        auto count = database.prepare("SELECT count(*) FROM " + qv::quoteIdentifier(table));
        count.step();
        return count.getInt64(0);
    }
    // The messages add up over the whole test. Callers therefore note the size first and expect it
    // to grow by one, or cut off the earlier part. The caption is checked along the way.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const qv::Message& message : sandbox_.shownMessages()) {
            EXPECT_EQ(message.caption, "Vaultry");
            result.push_back(message.text);
        }
        return result;
    }

    qv::test::SettingsSandbox sandbox_;
};

TEST_F(VaultryDatabase, StartPathsComeFromTheMainProgramsDefaults) {
    const qv::SettingsStore store(qv::SettingsRoot::CurrentUser);
    // With nothing stored both paths are empty; no default location is offered yet.
    EXPECT_EQ(ReadStartPaths().databasePath, "");
    EXPECT_EQ(ReadStartPaths().autoFillFolder, "");

    // Once this value exists, the default database location is used even though no path is stored.
    ASSERT_TRUE(store.write(kDefaults, "DBUpdated", 40));
    const fs::path fallback = qv::defaultBillingDatabasePath();
    ASSERT_FALSE(fallback.empty());
    EXPECT_EQ(ReadStartPaths().databasePath, fallback.string());
    // Without a folder of its own, the auto-fill path is the database's folder with a closing
    // slash.
    EXPECT_EQ(ReadStartPaths().autoFillFolder, fallback.parent_path().string() + "/");

    ASSERT_TRUE(store.write(kDefaults, "Database", 7));   // not text: read as missing
    ASSERT_TRUE(store.write(kDefaults, "AutoFillPath", "/srv/lists/"));
    EXPECT_EQ(ReadStartPaths().databasePath, fallback.string());
    EXPECT_EQ(ReadStartPaths().autoFillFolder, "/srv/lists/");

    // Change takes a name that does not exist as it stands.
    ASSERT_TRUE(vaultry::StoreDatabasePath("/srv/o'neil \"data\"/new.mdb"));
    // Both kinds of quotes and the space come back unchanged, and the stored text has replaced the
    // number written above.
    EXPECT_EQ(ReadStartPaths().databasePath, "/srv/o'neil \"data\"/new.mdb");
}

TEST_F(VaultryDatabase, ClearingEmptiesBothTablesOfAnUnusedDatabase) {
    const fs::path path = makeDatabase("QvData.mdb");
    // The two rows in "User Table" don't stop the clearing, although the availability test below
    // counts such rows as workstations at work.
    EXPECT_TRUE(ClearRecordLocks(path.string()));
    EXPECT_EQ(rows(path, "Record Lock Table"), 0);
    EXPECT_EQ(rows(path, "User Table"), 0);
    EXPECT_EQ(texts(), std::vector<std::string>{"All patient and user locks have been cleared."});
}

TEST_F(VaultryDatabase, ClearingWithoutADatabaseClosesSilently) {
    // An empty path counts as success: there is nothing to clear and nothing to tell.
    EXPECT_TRUE(ClearRecordLocks(""));
    EXPECT_TRUE(texts().empty());
}

TEST_F(VaultryDatabase, ClearingRefusedChangesNothing) {
    struct Case {
        const char* name;
        // Returns the connection that blocks the file, or nothing where the file itself is the
        // obstacle. The caller keeps it alive for as long as the block has to last.
        std::function<std::optional<qv::Database>(const fs::path&)> setUp;
        const char* description;
    };
    const Case cases[] = {
        {"held by another program", [&](const fs::path& path) { return std::optional(qvtest::holdExclusively(path)); },
         "is in use by another user and cannot be opened exclusively"},
        {"second table missing", [](const fs::path&) { return std::optional<qv::Database>(); },
         "The table or query 'User Table' does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name also picks the layout: "second table missing" gets a database without
        // "User Table".
        const fs::path path = makeDatabase(std::string(c.name) + ".mdb", std::string(c.name) != "second table missing");
        std::optional<qv::Database> holder = c.setUp(path);
        const std::size_t before = texts().size();
        EXPECT_FALSE(ClearRecordLocks(path.string()));
        // Released before the rows are counted, since the count opens the same file.
        holder.reset();
        ASSERT_EQ(texts().size(), before + 1);
        const std::string shown = texts().back();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(shown.rfind("Database File: " + path.string() + "\n\nOpening Database: ", 0), 0u) << shown;
        EXPECT_NE(shown.find(c.description), std::string::npos) << shown;
        // Matters most where the second table is missing: the first table could have been emptied
        // by itself, yet it must still hold both rows. The two are cleared together or not at all.
        EXPECT_EQ(rows(path, "Record Lock Table"), 2);
    }
}

TEST_F(VaultryDatabase, ClearingANewerReleasesDatabaseIsRefused) {
    const fs::path path = makeDatabase("newer.mdb");
    {
        // Stores a level beyond this release and closes the file again before the clearing opens
        // it.
        qv::Database db;
        db.open(path);
        qv::SchemaEditor(db).setStoredSchemaLevel(qv::test::NextSchemaLevel);
    }
    const std::size_t before = texts().size();
    EXPECT_FALSE(ClearRecordLocks(path.string()));
    ASSERT_EQ(texts().size(), before + 1);
    EXPECT_NE(texts().back().find("(schema level " + std::to_string(qv::test::NextSchemaLevel) + "; this release knows levels up to "), std::string::npos)
        << texts().back();
    // The lock table exists and could be emptied, so the refusal has to come from the schema
    // level, before any row goes.
    EXPECT_EQ(rows(path, "Record Lock Table"), 2);
}

TEST_F(VaultryDatabase, AvailabilityRefusesWhatIsHeldOrStillOpenInQuorvia) {
    struct Case {
        const char* name;
        // Called inside the loop, so each file is made, and in the last case locked, just before
        // its check.
        std::function<fs::path()> makeFile;
        bool unavailable;
        const char* description;
    };
    // Kept outside the table because makeFile returns just a path; the "held" case stores its
    // connection here so that it outlives the call.
    std::optional<qv::Database> holder;
    const Case cases[] = {
        {"unused", [&] { return makeDatabase("unused.mdb", false); }, false, ""},
        {"open in Quorvia", [&] { return makeDatabase("open.mdb"); }, true, "open in Quorvia on 2 workstations"},
        {"damaged, may be repaired", [&] { return sandbox_.folder() / "notes.mdb"; }, false, ""},
        {"missing", [&] { return sandbox_.folder() / "none.mdb"; }, true, "Could not find file"},
        {"held", [&] {
             const fs::path path = makeDatabase("held.mdb");
             holder = qvtest::holdExclusively(path);
             return path;
         }, true, "is in use by another user"},
    };
    // 4096 bytes that are no database. Such a file still counts as available, so that a repair can
    // be tried on it, while a missing file does not.
    qv::test::SettingsSandbox::writeFile(sandbox_.folder() / "notes.mdb", std::string(4096, 'x'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.makeFile();
        const std::size_t before = texts().size();
        EXPECT_EQ(IsDatabaseUnavailable(path.string()), c.unavailable);
        // Lets go of the "held" file as soon as the answer is in; for the other cases it is
        // already empty.
        holder.reset();
        if (!c.unavailable) {
            EXPECT_EQ(texts().size(), before);
            continue;
        }
        ASSERT_EQ(texts().size(), before + 1);
        const std::string shown = texts().back();
        EXPECT_EQ(shown.rfind("Database File: " + path.string() + "\n\nChecking for database availability:\n", 0), 0u);
        EXPECT_NE(shown.find(c.description), std::string::npos) << shown;
    }
}

// The password held (from QUORVIA_DBPASSWORD or "DBPassword -"), none, a wrong one, or one typed
// at the prompt after a wrong one: the refusal alone, and the file as it was byte for byte.
TEST_F(VaultryDatabase, AProtectedDatabaseIsWorkedOnOnlyWithItsPassword) {
    struct Case {
        const char* name;
        const char* held;
        std::optional<std::string> typed;   // nullopt: no prompt installed
        bool opens;
        const char* refusal;
    };
    const Case cases[] = {
        {"held", "Secret 1", std::nullopt, true, ""},
        {"none", "", std::nullopt, false, "no password was given"},
        {"wrong", "secret 1", std::nullopt, false, "the password given is not the right one"},
        {"typed after a wrong one", "stale", "Secret 1", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = makeDatabase(std::string(c.name) + ".mdb");
        {
            // Protects the file and closes it, so the calls below have to open it with the
            // password.
            qv::Database database;
            database.open(path);
            database.setPassword("", "Secret 1");
        }
        qv::holdDatabasePassword(c.held);
        if (c.typed) {
            // The prompt gives the same answer each time, whichever file it is asked about.
            qv::installDatabasePasswordPrompt([&](const fs::path&, bool) { return c.typed; });
        } else {
            qv::installDatabasePasswordPrompt({});
        }
        // Taken after the password is set, so it is the protected file that must stay unchanged.
        const std::string before = qv::test::readFileBytes(path);
        const std::size_t shown = texts().size();

        // Two workstations are registered: in use, unless the password is refused first.
        EXPECT_TRUE(IsDatabaseUnavailable(path.string()));
        // Clearing succeeds even though the check above has just reported two workstations; the
        // password alone decides here.
        EXPECT_EQ(ClearRecordLocks(path.string()), c.opens);
        const std::vector<std::string> all = texts();
        // Cuts off the messages of earlier cases and leaves what the two calls above showed.
        const std::vector<std::string> said(all.begin() + static_cast<long>(shown), all.end());
        if (c.opens) {
            ASSERT_EQ(said.size(), 2u);
            EXPECT_NE(said[0].find("open in Quorvia on 2 workstations"), std::string::npos) << said[0];
            EXPECT_EQ(said[1], "All patient and user locks have been cleared.");
            // A typed password is held for the run's next opens.
            EXPECT_EQ(qv::heldDatabasePassword(), "Secret 1");
            EXPECT_EQ(rows(path, "Record Lock Table", "Secret 1"), 0);
            EXPECT_EQ(rows(path, "User Table", "Secret 1"), 0);
            // Clearing emptied "User Table", so the same file that was in use a moment ago is now
            // available.
            EXPECT_FALSE(IsDatabaseUnavailable(path.string()));
            continue;
        }
        const std::string refusal = qv::databasePasswordRefusal(path, std::string(c.held) != "");
        EXPECT_NE(refusal.find(c.refusal), std::string::npos);
        // The same refusal twice, one from each call, with no "Database File:" heading before it.
        EXPECT_EQ(said, (std::vector<std::string>{refusal, refusal}));
        EXPECT_FALSE(ProveDatabasePassword(path.string()));
        // Compared after three refused attempts: the availability check, the clearing and the
        // proof of the password.
        EXPECT_EQ(qv::test::readFileBytes(path), before);
    }
}

}  // namespace
