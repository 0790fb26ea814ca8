// Vaultry's backup and restore runs on small databases: the name rules, what an archive takes,
// and archives going both ways between Vaultry and the main program's backup engine.
#include "utilities/vaultry/core/VaultryBackup.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "platform/zip/Zip.h"
#include "quorvia/db/DatabaseBackup.h"
#include "quorvia/db/NewerSchema.h"
#include "quorvia/db/tests/BillingDatabaseMark.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv::test::SettingsSandbox;

TEST(ArchiveNames, GetTheirZipExtension) {
    const struct {
        const char* typed;
        const char* used;
    } cases[] = {{"/media/usb/Backup", "/media/usb/Backup.zip"}, {"/data/DATA.ZIP", "/data/DATA.ZIP"},
                 {"", ".zip"},                                    {"/d/a.Zip", "/d/a.Zip"},
                 {"/d/a.zip.txt", "/d/a.zip.txt.zip"},            {"zip", "zip.zip"}};
    for (const auto& c : cases) {
        EXPECT_EQ(vaultry::WithZipExtension(c.typed), c.used) << c.typed;
    }
}

// Here the last extension is replaced, where WithZipExtension would add to it:
// "/m/backup.2026.old" loses ".old" and keeps ".2026". A dot in a folder name is no extension, so
// "/m.d/plain" must keep its folder whole.
TEST(ArchiveNames, FromAPickedFileKeepFolderAndNameWithoutItsLastExtension) {
    const struct {
        const char* picked;
        const char* name;
    } cases[] = {{"/media/usb/Monday.zip", "/media/usb/Monday.zip"},
                 {"/media/usb/Monday", "/media/usb/Monday.zip"},
                 {"/m/backup.2026.old", "/m/backup.2026.zip"},
                 {"/m.d/plain", "/m.d/plain.zip"}};
    for (const auto& c : cases) {
        EXPECT_EQ(vaultry::ArchiveNameFromPick(c.picked), c.name) << c.picked;
    }
}

// Gives each test a private folder tree with a database of two patients. Nothing but the database
// is in the data folder at the start, so tests that compare whole folder listings know what they
// began with; companion files come in when a test calls writeCompanions.
class VaultryBackup : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data_);
        fs::create_directories(autoFill_);
        // The apostrophe and the double quotes are there to show that names with SQL's own quote
        // characters survive the trip.
        makeDatabase(database_, {"O'Brien", "Smith \"Jr\""});
    }
    // The held password and the prompt are set through free functions and outlive the fixture.
    // Left in place, they would open a protected file for a later test that expects a refusal.
    void TearDown() override {
        qv::holdDatabasePassword({});
        qv::installDatabasePasswordPrompt({});
    }
    static void makeDatabase(const fs::path& path, const std::vector<std::string>& names) {
        qvtest::createDatabase(path, "CREATE TABLE \"Patient Table\" (\"PatientName\" TEXT)");
        qv::Database database;
        database.open(path);
        // The mark makes the file pass as a billing database. A plain SQLite file without a schema
        // level is refused on restore, as ArchivesThatAreNoBillingBackupReplaceNothing shows.
        qv::test::markAsBillingDatabase(database);
        for (const std::string& name : names) {
            // Bound as a parameter, so the quotes in the names need no escaping.
            database.prepare("INSERT INTO \"Patient Table\" (\"PatientName\") VALUES (?1)").bind(1, name).exec();
        }
    }
    // Opens the file anew on each call and closes it on return, so the answer comes from what is
    // on disk. Without a password it throws on a protected file, which the password test relies
    // on.
    static std::vector<std::string> names(const fs::path& path, const std::string& password = {}) {
        qv::Database database;
        database.open(path, {.password = password});
        std::vector<std::string> result;
        // Ordering by rowid gives the order of insertion, so results can be compared with a
        // vector.
        auto rows = database.prepare("SELECT \"PatientName\" FROM \"Patient Table\" ORDER BY rowid");
        while (rows.step()) result.push_back(rows.getText(0));
        return result;
    }
    // Names are collected in a set because a directory iterator promises no order. Subfolders and
    // stray work files show up as well, which is what lets an exact comparison prove that nothing
    // was left behind; the contents of subfolders are not looked into.
    static std::set<std::string> listing(const fs::path& folder) {
        std::set<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder)) result.insert(entry.path().filename().string());
        return result;
    }
    // The upper-case extensions check that matching ignores case, and other.txt is the one that
    // must stay out of every archive.
    void writeCompanions() {
        SettingsSandbox::writeFile(data_ / "claim.qvc", "claim");
        SettingsSandbox::writeFile(data_ / "note.QVN", "note");
        SettingsSandbox::writeFile(data_ / "other.txt", "not taken");
        SettingsSandbox::writeFile(autoFill_ / "city.dat", "Springfield");
        SettingsSandbox::writeFile(autoFill_ / "Zip.DAT", "62701");
    }
    fs::path restoreFolder() {
        const fs::path folder = sandbox_.folder() / "restored";
        // Does nothing if the folder is already there, so a test may call this twice.
        fs::create_directories(folder);
        return folder;
    }

    // Must stay the first member: the paths below are initialised from it in the order of
    // declaration, and database_ in turn needs data_.
    SettingsSandbox sandbox_;
    fs::path data_ = sandbox_.folder() / "data";
    fs::path autoFill_ = sandbox_.folder() / "autofill";
    fs::path database_ = data_ / "QvData.mdb";
    fs::path archive_ = sandbox_.folder() / "Backup.zip";
};

TEST_F(VaultryBackup, TakesTemplatesOfTheDatabaseFolderThenAutoFillLists) {
    writeCompanions();
    // Templates come before lists, and within a folder names sort by character code: "Zip.DAT"
    // precedes "city.dat" because capital Z (90) is below small c (99). Sorting without regard to
    // case would turn the two round.
    const std::vector<fs::path> expected{data_ / "claim.qvc", data_ / "note.QVN", autoFill_ / "Zip.DAT",
                                         autoFill_ / "city.dat"};
    EXPECT_EQ(vaultry::CompanionFilesToBackUp(database_.string(), autoFill_.string() + "/"), expected);
    // An empty auto-fill folder means no lists at all, and the templates are still taken.
    EXPECT_EQ(vaultry::CompanionFilesToBackUp(database_.string(), ""),
              (std::vector<fs::path>{data_ / "claim.qvc", data_ / "note.QVN"}));
}

TEST_F(VaultryBackup, BackupFileLivesInVaultrysOwnKeyWithTheHomeFolderDefault) {
    EXPECT_EQ(vaultry::DefaultBackupFile(), (sandbox_.folder() / "home" / "Backup.zip").string());
    // The argument comes back as long as nothing is stored, so this check has to run before the
    // store below.
    EXPECT_EQ(vaultry::ReadBackupFile("fallback"), "fallback");
    ASSERT_TRUE(vaultry::StoreBackupFile("/media/usb/Monday.zip"));
    EXPECT_EQ(vaultry::ReadBackupFile("fallback"), "/media/usb/Monday.zip");
}

TEST_F(VaultryBackup, RoundTripBringsBackTheDatabaseAndItsCompanions) {
    writeCompanions();
    // The false forbids replacing an existing archive; none exists yet, so the run goes through.
    ASSERT_TRUE(vaultry::BackUpDatabase(database_.string(), autoFill_.string() + "/", archive_.string(), false, nullptr).ok);
    struct stat info {};
    ASSERT_EQ(::stat(archive_.c_str(), &info), 0);
    // The mask drops the file type bits. The archive holds patient data, so it must be readable
    // and writable by its owner alone, whatever a usual file creation would give.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const fs::path target = restoreFolder();
    // Asked while the folder is still empty: the target is worked out from the database's name
    // inside the archive, not from a file found in the folder.
    EXPECT_EQ(vaultry::RestoreTarget(archive_.string(), target.string()), (target / "QvData.mdb").string());
    const vaultry::RunResult restored = vaultry::RestoreDatabase(archive_.string(), target.string(), nullptr);
    ASSERT_TRUE(restored.ok) << restored.description;
    // Files from two source folders land side by side in one: city.dat was in the auto-fill folder
    // and now sits next to the database.
    EXPECT_EQ(listing(target), (std::set<std::string>{"QvData.mdb", "claim.qvc", "note.QVN", "city.dat", "Zip.DAT"}));
    EXPECT_EQ(names(target / "QvData.mdb"), (std::vector<std::string>{"O'Brien", "Smith \"Jr\""}));
    EXPECT_EQ(qv::test::readFileBytes(target / "city.dat"), "Springfield");
}

// The workstation's database name is a link to the billing database on a shared folder: the
// shared file is restored, the link stays, and nothing is left beside either.
TEST_F(VaultryBackup, RestoreThroughALinkRestoresTheFileItLeadsToAndKeepsTheLink) {
    ASSERT_TRUE(vaultry::BackUpDatabase(database_.string(), "", archive_.string(), false, nullptr).ok);
    const fs::path shared = sandbox_.folder() / "shared";
    fs::create_directories(shared);
    // A different patient is put in the shared file, so the two original names can appear there
    // only through the restore.
    makeDatabase(shared / "Billing.mdb", {"Later"});
    const fs::path target = restoreFolder();
    // The link carries the name the database has in the archive, so the restore meets it at its
    // target path.
    fs::create_symlink(shared / "Billing.mdb", target / "QvData.mdb");

    const vaultry::RunResult restored = vaultry::RestoreDatabase(archive_.string(), target.string(), nullptr);
    ASSERT_TRUE(restored.ok) << restored.description;
    // Looks at the link itself. A restore that moved the new file onto this name would have put a
    // plain file in its place, and the shared database would still hold "Later".
    EXPECT_TRUE(fs::is_symlink(target / "QvData.mdb"));
    EXPECT_EQ(names(shared / "Billing.mdb"), (std::vector<std::string>{"O'Brien", "Smith \"Jr\""}));
    EXPECT_EQ(listing(target), std::set<std::string>{"QvData.mdb"});
    EXPECT_EQ(listing(shared), std::set<std::string>{"Billing.mdb"});
}

TEST_F(VaultryBackup, ArchivesOfTheMainProgramAndOfVaultryRestoreInBoth) {
    // The main program's backup engine writes; Vaultry restores.
    const fs::path fromMain = sandbox_.folder() / "FromMain.zip";
    ASSERT_TRUE(WriteBackupArchive(database_, TemplateFilesToBackup(data_), fromMain, false, nullptr).ok());
    // Each direction gets a subfolder of its own, so files from one restore can't satisfy the
    // checks of the other.
    const fs::path intoVaultry = restoreFolder() / "vaultry";
    fs::create_directory(intoVaultry);
    ASSERT_TRUE(vaultry::RestoreDatabase(fromMain.string(), intoVaultry.string(), nullptr).ok);
    EXPECT_EQ(names(intoVaultry / "QvData.mdb"), (std::vector<std::string>{"O'Brien", "Smith \"Jr\""}));

    // Vaultry writes; the main program's restore brings it back.
    writeCompanions();
    // The auto-fill folder is passed without a closing slash here and with one in the round trip;
    // the listing below expects the lists either way.
    ASSERT_TRUE(vaultry::BackUpDatabase(database_.string(), autoFill_.string(), archive_.string(), false, nullptr).ok);
    const fs::path intoMain = restoreFolder() / "main";
    fs::create_directory(intoMain);
    const RestoreResult restored = RestoreDatabaseFromZip(archive_, intoMain, "", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    EXPECT_EQ(restored.databasePath, (intoMain / "QvData.mdb").string());
    EXPECT_EQ(listing(intoMain), (std::set<std::string>{"QvData.mdb", "claim.qvc", "note.QVN", "city.dat", "Zip.DAT"}));
}

TEST_F(VaultryBackup, AnExistingArchiveIsReplacedOnlyWhenAllowedAndOnlyByACompleteOne) {
    // Plain text in place of an archive serves as a marker: any write to the file shows, and
    // replacing it must not depend on the old file being readable.
    SettingsSandbox::writeFile(archive_, "the old archive");
    const vaultry::RunResult refused =
        vaultry::BackUpDatabase(database_.string(), "", archive_.string(), false, nullptr);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(qv::test::readFileBytes(archive_), "the old archive");

    // A failed run (no database) keeps the old archive even when replacing was allowed.
    const vaultry::RunResult failed =
        vaultry::BackUpDatabase((data_ / "Missing.mdb").string(), "", archive_.string(), true, nullptr);
    EXPECT_FALSE(failed.ok);
    // The description has to name the file that could not be backed up.
    EXPECT_NE(failed.description.find("Missing.mdb"), std::string::npos);
    EXPECT_EQ(qv::test::readFileBytes(archive_), "the old archive");

    ASSERT_TRUE(vaultry::BackUpDatabase(database_.string(), "", archive_.string(), true, nullptr).ok);
    EXPECT_NE(qv::test::readFileBytes(archive_), "the old archive");
    // Reading the database's name back out shows that the new file is a usable archive and not
    // just different bytes. The folder "/x" need not exist, since this only builds a path.
    EXPECT_EQ(vaultry::RestoreTarget(archive_.string(), "/x"), "/x/QvData.mdb");
}

TEST_F(VaultryBackup, ANewerReleasesDatabaseIsRefusedWithTheSuitesWordsAndNothingIsWritten) {
    {
        // The inner block closes the connection before the bytes are read for comparison.
        qv::Database database;
        database.open(database_);
        qv::SchemaEditor(database).setStoredSchemaLevel(qv::test::NextSchemaLevel);
    }
    const std::string before = qv::test::readFileBytes(database_);
    // Taken before the run, so an archive or a work file left in the archive's folder would make
    // the later listing differ.
    const std::set<std::string> around = listing(sandbox_.folder());
    const vaultry::RunResult run = vaultry::BackUpDatabase(database_.string(), "", archive_.string(), true, nullptr);
    EXPECT_FALSE(run.ok);
    qv::Database database;
    // Read-only, because the file's bytes are still to be compared below.
    database.open(database_, {.readOnly = true});
    // If the schema were not seen as newer there would be no refusal text, and "accepted" then
    // makes the comparison fail with a readable word.
    EXPECT_EQ(run.description, NewerSchemaRefusal(database, database_.string()).value_or("accepted"));
    EXPECT_EQ(listing(sandbox_.folder()), around);
    EXPECT_EQ(listing(data_), std::set<std::string>{"QvData.mdb"});
    EXPECT_EQ(qv::test::readFileBytes(database_), before);
}

// Another workstation is in the middle of a commit, holding the whole file, all through the backup:
// the backup waits as long as it waits (shortened here), then writes nothing and says so in the
// suite's words; the step it names, once the writer is done, backs the database up.
TEST_F(VaultryBackup, AgainstAHeldWriteLockNothingIsWrittenAndItSaysAnotherWorkstationIsWriting) {
    // Read before the writer takes its lock, and again only after the rollback. On POSIX systems
    // closing any descriptor of a file drops the locks the process holds on it, so a read in
    // between could quietly free the database.
    const std::string before = qv::test::readFileBytes(database_);
    // A folder for the archive alone, so that after the failed run it must be completely empty.
    const fs::path archives = sandbox_.folder() / "archives";
    fs::create_directories(archives);
    const fs::path archive = archives / "Backup.zip";
    qv::Database writer;
    writer.open(database_);
    writer.execute("BEGIN EXCLUSIVE; INSERT INTO \"Patient Table\" (\"PatientName\") VALUES ('Meanwhile')");
    // A wait of zero makes the run give up at once; the other calls leave the argument out and get
    // the default wait.
    const vaultry::RunResult run =
        vaultry::BackUpDatabase(database_.string(), "", archive.string(), true, nullptr, std::chrono::milliseconds(0));
    // Ends the transaction without saving "Meanwhile", so the bytes and the folder listing can be
    // expected to match the start.
    writer.execute("ROLLBACK");
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.description, "The database " + database_.string() +
                                   " was not backed up.  Another workstation, or another program on this one, is "
                                   "writing to the billing database (or backing it up), and held it for longer than "
                                   "this program waits.\n\nWhat helps: run the backup again.");
    EXPECT_EQ(listing(archives), std::set<std::string>{}) << "no archive, nor its work folder";
    EXPECT_EQ(listing(data_), std::set<std::string>{"QvData.mdb"});
    EXPECT_EQ(qv::test::readFileBytes(database_), before);

    // Replacing is forbidden here, so success also proves that the failed run left no file under
    // the archive's name.
    EXPECT_TRUE(vaultry::BackUpDatabase(database_.string(), "", archive.string(), false, nullptr).ok);
}

TEST_F(VaultryBackup, BadArchivesRestoreNothing) {
    const struct {
        const char* name;
        // The damaged case starts with the signature of a real zip entry, so a look at the first
        // bytes alone would take it for an archive.
        std::string bytes;
    } cases[] = {{"damaged", "PK\x03\x04 this is no zip archive"}, {"empty", ""}};
    const fs::path target = restoreFolder();
    for (const auto& c : cases) {
        const fs::path archive = sandbox_.folder() / (std::string(c.name) + ".zip");
        SettingsSandbox::writeFile(archive, c.bytes);
        // An empty answer means that no database can be restored from this file.
        EXPECT_EQ(vaultry::RestoreTarget(archive.string(), target.string()), "") << c.name;
        const vaultry::RunResult run = vaultry::RestoreDatabase(archive.string(), target.string(), nullptr);
        EXPECT_FALSE(run.ok) << c.name;
        EXPECT_FALSE(run.description.empty()) << c.name;
    }
    // An archive of companion files only.
    SettingsSandbox::writeFile(data_ / "claim.qvc", "claim");
    const fs::path templatesOnly = sandbox_.folder() / "templates.zip";
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.create(templatesOnly).ok());
    ASSERT_TRUE(writer.addFile(data_ / "claim.qvc", "claim.qvc").ok());
    // The writer is still alive when the archive is read below, so it has to be closed explicitly:
    // a zip file's directory is written at its end.
    ASSERT_TRUE(writer.close().ok());
    // This archive is sound and can be read to the end, yet the answer is the same as for a
    // damaged one, because it holds no database.
    EXPECT_EQ(vaultry::RestoreTarget(templatesOnly.string(), target.string()), "");
    const vaultry::RunResult none = vaultry::RestoreDatabase(templatesOnly.string(), target.string(), nullptr);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.description, "The backup file " + templatesOnly.string() + " holds no database.  Nothing was restored.");
    // One check covers all three attempts, since they share the target folder.
    EXPECT_TRUE(listing(target).empty());
}

// Archives whose members would replace the billing database with something else, or fill the
// disk: refused before anything in the folder changes.
TEST_F(VaultryBackup, ArchivesThatAreNoBillingBackupReplaceNothing) {
    const fs::path foreignFolder = sandbox_.folder() / "foreign";
    fs::create_directories(foreignFolder);
    // Has the right file name and is valid SQLite, but carries no schema level, so the name alone
    // must not be enough.
    qvtest::createDatabase(foreignFolder / "QvData.mdb", "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1)");
    qvtest::createDatabase(foreignFolder / "Marked.mdb", "CREATE TABLE t (x INTEGER)");
    {
        qv::Database marked;
        marked.open(foreignFolder / "Marked.mdb");
        // With a level stored, the file gets past the check that stops the foreign one. It then
        // fails when it is brought up to date, because the tables the schema work needs are
        // missing.
        qv::SchemaEditor(marked).setStoredSchemaLevel(7);
    }
    // 8 MiB of zero bytes shrink to a few kilobytes when deflated, a ratio that real companion
    // files don't reach.
    SettingsSandbox::writeFile(foreignFolder / "bomb.dat", std::string(8 * 1024 * 1024, '\0'));
    // Builds an archive from pairs of source file and name inside the archive, which lets
    // Marked.mdb pose as QvData.mdb. EXPECT is used because ASSERT returns without a value and
    // would not compile in a function that returns a path.
    const auto archiveOf = [&](const std::string& name, const std::vector<std::pair<fs::path, std::string>>& members) {
        const fs::path archive = sandbox_.folder() / name;
        qv::zip::Writer writer;
        EXPECT_TRUE(writer.create(archive).ok());
        for (const auto& [file, member] : members) {
            EXPECT_TRUE(writer.addFile(file, member).ok());
        }
        EXPECT_TRUE(writer.close().ok());
        return archive;
    };
    const struct {
        const char* name;
        fs::path archive;
        // A fragment looked for within the description, so each case is shown to fail for its own
        // reason.
        std::string refusal;
    } cases[] = {
        {"a foreign SQLite file", archiveOf("foreign.zip", {{foreignFolder / "QvData.mdb", "QvData.mdb"}}),
         "is not a billing database of this program: it has no schema level of this program."},
        {"a marked file without the core tables",
         archiveOf("marked.zip", {{foreignFolder / "Marked.mdb", "QvData.mdb"}}),
         "(schema level 7) could not be brought to this release's schema: "},
        {"a companion far larger than its compressed bytes",
         archiveOf("bomb.zip", {{database_, "QvData.mdb"}, {foreignFolder / "bomb.dat", "bomb.dat"}}),
         "more than a true file could be."},
    };
    writeCompanions();
    const std::string before = qv::test::readFileBytes(database_);
    const std::set<std::string> files = listing(data_);
    for (const auto& c : cases) {
        // Restores over the live database folder. No reset is needed between cases, since each has
        // to leave the folder as it was.
        const vaultry::RunResult run = vaultry::RestoreDatabase(c.archive.string(), data_.string(), nullptr);
        EXPECT_FALSE(run.ok) << c.name;
        EXPECT_NE(run.description.find(c.refusal), std::string::npos) << c.name << ": " << run.description;
        EXPECT_EQ(qv::test::readFileBytes(database_), before) << c.name;
        EXPECT_EQ(listing(data_), files) << c.name;
    }
}

TEST_F(VaultryBackup, ARestoreLeavesTheDatabaseOwnerOnlyAndNoCopyBehind) {
    ASSERT_TRUE(vaultry::BackUpDatabase(database_.string(), "", archive_.string(), false, nullptr).ok);
    // Widened to group access after the backup, so a restore that carried over the old file's mode
    // would be caught.
    ASSERT_EQ(::chmod(database_.c_str(), 0660), 0);
    const std::set<std::string> files = listing(data_);
    const vaultry::RunResult run = vaultry::RestoreDatabase(archive_.string(), data_.string(), nullptr);
    ASSERT_TRUE(run.ok) << run.description;
    struct stat info {};
    ASSERT_EQ(::stat(database_.c_str(), &info), 0);
    // The wider mask also takes in the setuid, setgid and sticky bits, which must be clear too.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(listing(data_), files);
    EXPECT_EQ(names(database_), (std::vector<std::string>{"O'Brien", "Smith \"Jr\""}));
}

// The backup of a protected database restores with its password (held from QUORVIA_DBPASSWORD
// or "DBPassword -", or typed at the prompt), and the restored file keeps it; without the right
// one nothing is restored and the database in place stays as it was, byte for byte.
TEST_F(VaultryBackup, AProtectedBackupRestoresOnlyWithItsPasswordAndKeepsIt) {
    {
        qv::Database database;
        database.open(database_);
        database.setPassword("", "Secret 1");
    }
    // Held before the backup, which has to open the protected database itself.
    qv::holdDatabasePassword("Secret 1");
    ASSERT_TRUE(vaultry::BackUpDatabase(database_.string(), "", archive_.string(), false, nullptr).ok);
    // Makes the database in place differ from the archive before each case. The three refused
    // cases come first and leave their rows, so the "held" case starts with four "Later" rows and
    // must end with the two original names.
    const auto addLater = [&] {
        qv::Database database;
        database.open(database_, {.password = "Secret 1"});
        database.execute("INSERT INTO \"Patient Table\" (\"PatientName\") VALUES ('Later')");
    };
    struct Case {
        const char* name;
        // Empty stands for no password held, which gives another refusal text than a wrong one.
        const char* held;
        bool prompt;
        std::optional<std::string> typed;   // with a prompt: nullopt is Cancel
        bool restores;
    };
    const Case cases[] = {
        {"none", "", false, std::nullopt, false},
        {"wrong", "secret 1", false, std::nullopt, false},
        {"wrong, the prompt cancelled", "secret 1", true, std::nullopt, false},
        {"held", "Secret 1", false, std::nullopt, true},
        {"typed after a wrong one", "secret 1", true, "Secret 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addLater();
        const std::string before = qv::test::readFileBytes(database_);
        const std::set<std::string> files = listing(data_);
        // Set anew for each case, because a successful restore leaves the right password held.
        qv::holdDatabasePassword(c.held);
        std::vector<bool> asked;
        if (c.prompt) {
            qv::installDatabasePasswordPrompt([&](const fs::path& database, bool refusedBefore) {
                // The prompt is given the path of the archive, not of the database it would
                // replace.
                EXPECT_EQ(database, archive_);
                asked.push_back(refusedBefore);
                return c.typed;
            });
        } else {
            // Removes the prompt of the case before; "held" follows directly on a case that
            // installed one.
            qv::installDatabasePasswordPrompt({});
        }
        const vaultry::RunResult run = vaultry::RestoreDatabase(archive_.string(), data_.string(), nullptr);
        // With a prompt, exactly one question, marked as coming after a refusal, because the held
        // "secret 1" was tried first and differs in case. Without a prompt the expected vector has
        // length 0.
        EXPECT_EQ(asked, std::vector<bool>(c.prompt ? 1 : 0, true));
        EXPECT_EQ(listing(data_), files);
        if (!c.restores) {
            EXPECT_FALSE(run.ok);
            EXPECT_EQ(run.description, qv::databasePasswordRefusal(archive_, std::string(c.held) != ""));
            EXPECT_EQ(qv::test::readFileBytes(database_), before);
            continue;
        }
        ASSERT_TRUE(run.ok) << run.description;
        // In the last case this shows that the typed password has taken the place of the wrong one
        // held before.
        EXPECT_EQ(qv::heldDatabasePassword(), "Secret 1");
        EXPECT_EQ(names(database_, "Secret 1"), (std::vector<std::string>{"O'Brien", "Smith \"Jr\""}));
        // Opening without a password must fail, which proves that the restored file is still
        // protected.
        EXPECT_EQ(qvtest::caughtError([&] { names(database_); }).code(), qv::DbError::NotValidPassword);
    }
}

}  // namespace
