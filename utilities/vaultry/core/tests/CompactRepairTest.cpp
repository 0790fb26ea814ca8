// Vaultry's compact: sizes in KB of 1000 bytes, the status of each step and the messages of a
// refused run.
#include "utilities/vaultry/core/CompactRepair.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv::test::SettingsSandbox;

// Checks the compact from outside: the sizes and texts it reports, the steps it names, the files
// it leaves in the folder and the messages of a refused run. The fixture builds a database with
// much free space inside a settings sandbox, collects the status texts through a callback, and
// reads the shown messages back from the sandbox. Those messages add up over a test, so one with
// several runs compares only what was added. The held password belongs to the whole process and is
// cleared after each fixture test.
TEST(CompactSizes, AreWholeKilobytesOfAThousandBytes) {
    qv::test::TempFolder folder("qv-vaultry-size");
    // Sizes are cut, not rounded: 999 bytes give 0 and 1999 give 1. The last case, 2500000 bytes,
    // shows that a KB is 1000 bytes, as 1024 would give 2441.
    const std::pair<std::size_t, long> cases[] = {{999, 0}, {1999, 1}, {2500000, 2500}};
    for (const auto& [bytes, kilobytes] : cases) {
        const fs::path file = folder.write("f" + std::to_string(bytes), std::string(bytes, 'x'));
        EXPECT_EQ(vaultry::FileSizeKB(file.string()), kilobytes) << bytes;
    }
    // A missing file counts as size 0 and is no error.
    EXPECT_EQ(vaultry::FileSizeKB((folder.path() / "missing.mdb").string()), 0);
    EXPECT_EQ(vaultry::FileSizeText(1200), "File Size: 1200 KB");
    // The last argument only chooses the closing sentence, with or without "and repaired".
    EXPECT_EQ(vaultry::CompactedText(2500, 1200, true),
              "Before Compacting: 2500 KB\nAfter Compacting: 1200 KB\n\nDatabase has been successfully compacted and repaired.");
    EXPECT_EQ(vaultry::CompactedText(2500, 1200, false),
              "Before Compacting: 2500 KB\nAfter Compacting: 1200 KB\n\nDatabase has been successfully compacted.");
}

// Each entry of the folder that is not the database nor its kept backup copy.
std::vector<std::string> strays(const fs::path& folder, const std::string& database) {
    std::vector<std::string> names;
    // Looks at one level and counts folders as well as files, so a working folder left behind
    // shows up by its name. The order of the names is not set.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != database && name != "QvData.bak") names.push_back(name);
    }
    return names;
}

class VaultryCompact : public ::testing::Test {
protected:
    // The password is held for the whole process, so one left from a test would open, or refuse,
    // the databases of the next.
    void TearDown() override { qv::holdDatabasePassword({}); }
    fs::path makeDatabase(const std::string& name) {
        const fs::path path = sandbox_.folder() / name;
        // Inserts 2000 rows of 500 characters, about 1000000 bytes of text, and then deletes all
        // but 5. The pages set free stay in the file, which gives the compact something to reclaim
        // and the tests a known row count of 5.
        qvtest::createDatabase(path, "CREATE TABLE \"Payer Table\" (\"PayerKey\" INTEGER PRIMARY KEY, \"PayerName\" TEXT);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO \"Payer Table\" SELECT i, printf('%.500c', 'p') FROM n;"
                   "DELETE FROM \"Payer Table\" WHERE \"PayerKey\" > 5;");
        return path;
    }
    std::vector<std::string> texts() const {
        // Returns all messages since the sandbox was made, not only those of the last run.
        std::vector<std::string> result;
        for (const qv::Message& message : sandbox_.shownMessages()) result.push_back(message.text);
        return result;
    }
    qv::test::SettingsSandbox sandbox_;
    std::vector<std::string> statuses_;
    std::function<void(const std::string&)> status_ = [this](const std::string& text) { statuses_.push_back(text); };
};

TEST_F(VaultryCompact, NamesEachStepAndShrinksTheFile) {
    const fs::path path = makeDatabase("Clinic.mdb");
    const long before = vaultry::FileSizeKB(path.string());
    const std::optional<long> after = vaultry::CompactAndRepair(path.string(), status_);
    ASSERT_TRUE(after.has_value()) << testing::PrintToString(texts());
    // The size is compared, not fixed, as the exact figure depends on how the engine lays out its
    // pages.
    EXPECT_LT(*after, before);
    EXPECT_EQ(*after, vaultry::FileSizeKB(path.string()));
    // The delete step comes twice: once after the compact, before the backup copy is made, and
    // once at the end, after the repaired file was copied back.
    EXPECT_EQ(statuses_, (std::vector<std::string>{"Copying current database to temporary location",
                                                   "Repairing/Compacting Database", "Deleting temporary database",
                                                   "Backing up current database",
                                                   "Copying repaired database to original location",
                                                   "Deleting temporary database"}));
    // The safety copy keeps its fixed name whatever the database is called.
    EXPECT_TRUE(fs::exists(sandbox_.folder() / "QvData.bak"));
    // A successful run shows nothing itself; it hands the new size back to its caller.
    EXPECT_TRUE(texts().empty());
}

// A workstation's database name is a link to the billing database on a shared folder: the
// shared file is compacted where it lies, its safety copy beside it, and the link stays, with
// nothing left beside it.
TEST_F(VaultryCompact, CompactsTheFileALinkLeadsToAndKeepsTheLink) {
    // makeDatabase does not create folders, so "shared" must exist before the database is made in
    // it.
    fs::create_directories(sandbox_.folder() / "shared");
    fs::create_directories(sandbox_.folder() / "workstation");
    const fs::path shared = makeDatabase("shared/Billing.mdb");
    const fs::path link = sandbox_.folder() / "workstation" / "QvData.mdb";
    fs::create_symlink(shared, link);
    const long before = vaultry::FileSizeKB(shared.string());

    const std::optional<long> after = vaultry::CompactAndRepair(link.string(), status_);
    ASSERT_TRUE(after.has_value()) << testing::PrintToString(texts());
    EXPECT_LT(*after, before);
    EXPECT_EQ(*after, vaultry::FileSizeKB(shared.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    // Still a link is not enough: it must also lead to the same file as before.
    EXPECT_EQ(fs::read_symlink(link), shared);
    EXPECT_TRUE(fs::is_regular_file(sandbox_.folder() / "shared" / "QvData.bak"));
    // Both folders are searched, as working files could be left beside the link as well as beside
    // the shared file.
    EXPECT_TRUE(strays(sandbox_.folder() / "shared", "Billing.mdb").empty());
    EXPECT_TRUE(strays(sandbox_.folder() / "workstation", "QvData.mdb").empty());
    EXPECT_FALSE(fs::exists(sandbox_.folder() / "workstation" / "QvData.bak"));
    qv::Database db;
    // Opened through the link, to show that a workstation reaches the compacted file with its 5
    // rows by its old name.
    db.open(link);
    auto count = db.prepare("SELECT count(*) FROM \"Payer Table\"");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.getInt64(0), 5);
}

TEST_F(VaultryCompact, RefusedRunsSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<fs::path()> setUp;
        std::vector<std::string> shown;   // with <path> for the database path
    };
    // Declared outside the cases because the exclusive connection must outlive setUp and stay open
    // while the compact runs.
    std::optional<qv::Database> holder;
    // The setUp functions run one by one in the loop, not when the table is built, so the hold of
    // one case does not touch the others.
    const Case cases[] = {
        {"no database chosen", [] { return fs::path(); }, {"Please select a database and try again."}},
        {"held by another program",
         [&] {
             const fs::path path = makeDatabase("held.mdb");
             qv::OpenOptions options;
             options.exclusive = true;
             holder.emplace().open(path, options);
             return path;
         },
         {"The database file is currently in use:\n\n<path>\n\nPlease close all programs using the file and try again."}},
        {"password-protected",
         [&] {
             const fs::path path = makeDatabase("locked.mdb");
             qv::Database db;
             db.open(path);
             db.setPassword("", "pw");
             return path;
         },
         {qv::databasePasswordRefusal("<path>", false)}},
        {"a newer release's, protected too",
         [&] {
             // Two reasons to refuse at once: a newer schema level and a password that is not
             // held. The expected text names the level, so that refusal must win over the one
             // about the password. The level is stored before the password is set.
             const fs::path path = makeDatabase("newer.mdb");
             qv::Database db;
             db.open(path);
             qv::SchemaEditor(db).setStoredSchemaLevel(qv::test::NextSchemaLevel);
             db.setPassword("", "pw");
             return path;
         },
         {"The billing database <path> was made by a newer release of the program (schema level " + std::to_string(qv::test::NextSchemaLevel) + "; this release "
          "knows levels up to " + std::to_string(CurrentSchemaLevel) +
          ").  Open it with that release or a later one: this release does not know its layout, and changes nothing "
          "in it.\n\nYour current database has not been modified."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.setUp();
        // With no database chosen there is no file, and file_size would throw on an empty path.
        const std::size_t size = path.empty() ? 0 : fs::file_size(path);
        // Marks where this case's messages begin, so that those of earlier cases are left out of
        // the comparison below.
        const std::size_t before = texts().size();
        EXPECT_FALSE(vaultry::CompactAndRepair(path.string(), status_).has_value());
        // Releases the file before the next case; for cases without a holder this does nothing.
        holder.reset();
        std::vector<std::string> expected;
        for (std::string text : c.shown) {
            // Replaces the first "<path>" only, 6 being its length. The real path is known only
            // after setUp, which is why the table holds a mark in its place.
            if (const auto at = text.find("<path>"); at != std::string::npos) text.replace(at, 6, path.string());
            expected.push_back(text);
        }
        const std::vector<std::string> all = texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), expected);
        if (!path.empty()) {
            EXPECT_EQ(fs::file_size(path), size);
        }
        // The cases share one folder, so a safety copy made by an earlier refused run would be
        // noticed here too.
        EXPECT_FALSE(fs::exists(sandbox_.folder() / "QvData.bak"));
    }
}

// With the password held (QUORVIA_DBPASSWORD or "DBPassword -") the compact runs and the file
// keeps its password; a wrong one is refused before anything is copied.
TEST_F(VaultryCompact, AProtectedDatabaseIsCompactedWithItsPasswordAndKeepsIt) {
    const fs::path path = makeDatabase("Clinic.mdb");
    {
        // The inner block closes this connection before the file's bytes are read and the compact
        // needs the file.
        qv::Database db;
        db.open(path);
        db.setPassword("", "Secret 1");
    }
    const std::string before = qv::test::readFileBytes(path);
    // Differs from "Secret 1" only in the case of one letter, so this also proves that case
    // counts.
    qv::holdDatabasePassword("secret 1");
    EXPECT_FALSE(vaultry::CompactAndRepair(path.string(), status_).has_value());
    // The second argument is true here, with a wrong password held, and false in the refused case
    // above, where none is.
    EXPECT_EQ(texts(), std::vector<std::string>{qv::databasePasswordRefusal(path, true)});
    // No step was named, so the refusal came before the first copy.
    EXPECT_TRUE(statuses_.empty());
    EXPECT_EQ(qv::test::readFileBytes(path), before);
    EXPECT_TRUE(strays(sandbox_.folder(), "Clinic.mdb").empty());

    qv::holdDatabasePassword("Secret 1");
    const std::optional<long> after = vaultry::CompactAndRepair(path.string(), status_);
    ASSERT_TRUE(after.has_value()) << testing::PrintToString(texts());
    // The result is in KB, so it is multiplied by 1000 to compare with the byte count; the cut-off
    // remainder is under 1000 bytes.
    EXPECT_LT(static_cast<std::size_t>(*after) * 1000, before.size());
    qv::Database db;
    // Opening without a password must fail, or the compact would have written the data out
    // unprotected.
    EXPECT_EQ(qvtest::caughtError([&] { db.open(path); }).code(), qv::DbError::NotValidPassword);
    db.open(path, {.password = "Secret 1"});
    auto count = db.prepare("SELECT count(*) FROM \"Payer Table\"");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.getInt64(0), 5);
}

TEST_F(VaultryCompact, ACompactRemovesWhatAKilledOneLeftAndLeavesNothingItself) {
    const fs::path folder = sandbox_.folder() / "office";
    fs::create_directories(folder);
    const fs::path path = makeDatabase("office/QvData.mdb");
    // Killed at the compact, when its private copy of the database is complete.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vaultry::CompactAndRepair(path.string(), [](const std::string& text) {
            if (text == "Repairing/Compacting Database") ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // A backup copy half written when a run was killed.
    SettingsSandbox::writeFile(folder / ".QvData.bak.Xy12Zq.part", "half a copy");
    const std::vector<std::string> left = strays(folder, "QvData.mdb");
    // Two leftovers are expected: the killed run's working folder and the half copy written above.
    ASSERT_EQ(left.size(), 2u) << testing::PrintToString(left);
    // The names come in no set order, so both are tried. Under the half copy, a plain file, the
    // path just does not exist.
    EXPECT_TRUE(fs::exists(folder / left[0] / "ToRepair.mdb") || fs::exists(folder / left[1] / "ToRepair.mdb"));
    // Files of the user's that only look alike stay.
    SettingsSandbox::writeFile(folder / "QvData.bak.2026-old", "kept by the user");

    // Made wider than the mode expected at the end, so that the check cannot pass by chance: after
    // the compact the file is open to its owner alone.
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    ASSERT_TRUE(vaultry::CompactAndRepair(path.string(), status_).has_value()) << testing::PrintToString(texts());
    // Names both leftovers as removed and the user's file as kept; strays already leaves out the
    // new QvData.bak.
    EXPECT_EQ(strays(folder, "QvData.mdb"), (std::vector<std::string>{"QvData.bak.2026-old"}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits with the set-id and sticky ones.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

}  // namespace
