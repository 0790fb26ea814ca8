// Zip backups of the billing database: archive names, what goes in, archives that never
// replace a good file with a half one, and restores that refuse members pointing elsewhere,
// take only the database and template files, and replace nothing until the database opens.
#include "quorvia/db/DatabaseBackup.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/db/tests/BillingDatabaseMark.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/db/tests/StoppedWrite.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>


#include <algorithm>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

using qv::test::SettingsSandbox;

// Gives the naming test a fixed day, so the expected archive names can be written out instead of
// depending on today's date.
std::tm march5of2007() {
    std::tm date{};
    // Years in std::tm count from 1900 and months from 0, so 107 and 2 mean March 2007; the day of
    // the month counts from 1.
    date.tm_year = 107;
    date.tm_mon = 2;
    date.tm_mday = 5;
    return date;
}

// Builds a small database whose patient table starts with the single column "Name", one row per
// given name. The rows are committed before the file is marked as a billing database, and the
// password comes last, so the earlier steps run on an unprotected file.
void makeDatabase(const fs::path& path, const std::vector<std::string>& names, const std::string& password = {}) {
    qv::Database db;
    qv::OpenOptions create;
    create.create = true;
    db.open(path, create);
    qv::Transaction rows(db);
    db.execute("CREATE TABLE \"Patient Table\" (\"Name\" TEXT)");
    for (const std::string& name : names) {
        // Names are bound as a parameter, so a quote inside a name cannot break the statement.
        db.prepare("INSERT INTO \"Patient Table\" (\"Name\") VALUES (?1)").bind(1, name).exec();
    }
    rows.commit();
    qv::test::markAsBillingDatabase(db);
    // The empty first argument stands for a file that has no password yet.
    if (!password.empty()) db.setPassword("", password);
}

// Reads the names in rowid order, which is the order makeDatabase inserted them, so tests can
// compare whole vectors. It opens the file as an ordinary connection does, and one test below
// relies on that open to roll back an unfinished write.
std::vector<std::string> patientNames(const fs::path& path, const std::string& password = {}) {
    qv::Database db;
    qv::OpenOptions options;
    options.password = password;
    db.open(path, options);
    std::vector<std::string> names;
    auto rows = db.prepare("SELECT \"Name\" FROM \"Patient Table\" ORDER BY rowid");
    while (rows.step()) names.push_back(rows.getText(0));
    return names;
}

// A set, because a directory iterator gives entries in no fixed order. Hidden files and subfolders
// are listed too, so a forgotten work file or work folder shows up in the comparison.
std::set<std::string> folderListing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Keeps the members in archive order, so a test can check that the database comes before the
// templates.
std::vector<std::string> archiveMembers(const fs::path& archivePath) {
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
    EXPECT_NE(archive, nullptr) << archivePath;
    std::vector<std::string> names;
    // An ASSERT macro cannot be used in a function that returns a value, so the failed open is
    // recorded above and an empty list is returned by hand.
    if (archive == nullptr) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        // The name belongs to the open archive, so it is copied into a string before the archive
        // is let go.
        names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    // Closes the archive without writing anything back, which fits a read-only look.
    zip_discard(archive);
    return names;
}

// One entry for writeArchive. For a symbolic link, the contents are the path the link leads to, as
// zip files store links.
struct Member {
    std::string name;
    std::string contents;
    bool symbolicLink = false;
};

// An archive as another program might have made it, member names as given.
void writeArchive(const fs::path& archivePath, const std::vector<Member>& members) {
    // ZIP_TRUNCATE empties a file that is already there, so the archive holds exactly the given
    // members.
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Member& member : members) {
        // The contents must outlive the source until the archive is closed: they do (members).
        zip_source_t* source = zip_source_buffer(archive, member.contents.data(), member.contents.size(), 0);
        ASSERT_NE(source, nullptr);
        // ZIP_FL_ENC_RAW stores the name bytes unchanged, so names with "..", backslashes or drive
        // letters reach the restore as written. Once the add succeeds, the archive owns the source
        // and it must not be freed here.
        const zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << member.name;
        // Without these attributes the member would be an ordinary file that happens to contain a
        // path.
        if (member.symbolicLink) {
            // For a Unix member the file mode sits in the upper 16 bits of the external
            // attributes: S_IFLNK | 0777 is 0xA1FF, which becomes 0xA1FF0000 after the shift.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    // The file is written only here, and the member buffers are read only now, so a failed close
    // means there is no usable archive.
    ASSERT_EQ(zip_close(archive), 0);
}

// The mask drops the file type and keeps the permission bits: a regular file with st_mode 0100600
// gives 0600. stat follows symbolic links, so the mode is that of the file behind a link.
mode_t fileMode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Each test starts with its own folder holding QvData.mdb with the patients Ann and Bob, and with
// the program state pointing at that file. The backup hooks write into two vectors, so tests can
// check what was logged and which database the program was told to switch to.
class DatabaseBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program state is shared by the whole process, so it is copied before the path is
        // changed and put back in TearDown; otherwise one test's path would leak into the next.
        saved = Program();
        databasePath = folder.file("QvData.mdb");
        makeDatabase(databasePath, {"Ann", "Bob"});
        SetDatabasePathInMemory(databasePath.string());
        // Both hooks capture this fixture, so they must be taken out again before it is destroyed,
        // which TearDown does first.
        SetBackupHooks({[this](const std::string& line) { logged.push_back(line); },
                        [this](const std::string& path) { switchedTo.push_back(path); }});
    }
    void TearDown() override {
        SetBackupHooks({});
        Program() = saved;
    }

    // Only the texts of the messages shown to the user; a test that expects silence compares this
    // with an empty list.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : sandbox.shownMessages()) texts.push_back(message.text);
        return texts;
    }
    // A fresh folder to restore into.
    fs::path restoreFolder(const std::string& name) {
        const fs::path path = folder.file(name);
        fs::create_directory(path);
        return path;
    }

    SettingsSandbox sandbox;
    qv::test::TempFolder folder;
    fs::path databasePath;
    ProgramState saved;
    std::vector<std::string> logged;
    std::vector<std::string> switchedTo;
};

// The slash is kept, so a file name can be appended directly. A bare file name gives an empty
// folder rather than "." or "/", and a path that already ends in a slash comes back unchanged.
TEST(FolderOfPath, IsEverythingUpToTheLastSlash) {
    EXPECT_EQ(FolderOfPath("/srv/quorvia/QvData.mdb"), "/srv/quorvia/");
    EXPECT_EQ(FolderOfPath("/QvData.mdb"), "/");
    EXPECT_EQ(FolderOfPath("QvData.mdb"), "");
    EXPECT_EQ(FolderOfPath("/srv/quorvia/"), "/srv/quorvia/");
}

// The name is IB, then two digits each for year, month and day, then a counter: 5 March 2007 gives
// IB070305_0.zip. The counter is found by looking at the files in the folder, so each file written
// here pushes the next name up by one.
TEST_F(DatabaseBackupTest, AutomaticNamesCountUpPastFilesOfTheSameDay) {
    const std::string base = folder.path().string() + "/";
    EXPECT_EQ(AutomaticBackupName(base, march5of2007()), base + "IB070305_0.zip");
    SettingsSandbox::writeFile(base + "IB070305_0.zip", "old");
    EXPECT_EQ(AutomaticBackupName(base, march5of2007()), base + "IB070305_1.zip");
    SettingsSandbox::writeFile(base + "IB070305_1.zip", "old");
    EXPECT_EQ(AutomaticBackupName(base, march5of2007()), base + "IB070305_2.zip");
    // Another day starts its own count.
    std::tm nextYear = march5of2007();
    // Only the year changes, from 107 to 108, so the date part becomes 080305 and the files of
    // 2007 no longer stand in the way.
    nextYear.tm_year = 108;
    EXPECT_EQ(AutomaticBackupName(base, nextYear), base + "IB080305_0.zip");
}

// Without a profile entry the given database folder is the answer; with one, the entry wins. A
// missing slash at the end is added, and one that is there is not doubled, so both spellings of
// the entry give the same folder.
TEST_F(DatabaseBackupTest, MemorizedClaimsFolderComesFromTheProfileOrTheDatabaseFolder) {
    EXPECT_EQ(MemorizedClaimsFolder("/srv/data/"), "/srv/data/");
    ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", "/srv/templates"));
    EXPECT_EQ(MemorizedClaimsFolder("/srv/data/"), "/srv/templates/");
    ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", "/srv/templates/"));
    EXPECT_EQ(MemorizedClaimsFolder("/srv/data/"), "/srv/templates/");
}

TEST_F(DatabaseBackupTest, TemplateFilesAreClaimTemplatesThenNoteTemplatesInAnyCase) {
    // Near misses are mixed in: "qvc" has no dot, "x.qvcc" has a longer extension, and notes.txt
    // is another type. None of them may be picked up.
    for (const char* name : {"b.qvn", "A.QVN", "z.qvc", "notes.txt", "qvc", "x.qvcc"}) {
        SettingsSandbox::writeFile(folder.file(name), "t");
    }
    // A folder whose name ends in .qvc must be passed over, since only files can go into the
    // archive as templates.
    fs::create_directory(folder.file("dir.qvc"));
    std::vector<std::string> names;
    for (const fs::path& file : TemplateFilesToBackup(folder.path())) names.push_back(file.filename().string());
    // Claim templates come first whatever their names, so z.qvc stands before A.QVN. The note
    // templates follow in name order, although b.qvn was written first.
    EXPECT_EQ(names, (std::vector<std::string>{"z.qvc", "A.QVN", "b.qvn"}));
}

// Runs two automatic backups in a row. The second finds the first one's file in the folder and
// takes the next number, so neither overwrites the other.
TEST_F(DatabaseBackupTest, AutomaticBackupHoldsTheDatabaseAndTemplatesReadableByTheOwnerOnly) {
    SettingsSandbox::writeFile(folder.file("note.qvn"), "a note template");
    std::string first;
    ASSERT_TRUE(BackupDatabaseToZip(first));
    std::string second;
    ASSERT_TRUE(BackupDatabaseToZip(second));

    EXPECT_EQ(FolderOfPath(first), folder.path().string() + "/");
    EXPECT_NE(first, second);
    // The date in the name is that of the day the test runs, so only the prefix and the counter
    // are compared.
    EXPECT_TRUE(fs::path(first).filename().string().starts_with("IB"));
    EXPECT_TRUE(first.ends_with("_0.zip"));
    EXPECT_TRUE(second.ends_with("_1.zip"));
    // The database is the first member, the templates follow, and names are stored without their
    // folder.
    EXPECT_EQ(archiveMembers(first), (std::vector<std::string>{"QvData.mdb", "note.qvn"}));
    // The archive holds patient data, so group and others get no access to it.
    EXPECT_EQ(fileMode(first), 0600u);
    EXPECT_EQ(logged, (std::vector<std::string>{"DB Backup: " + first, "DB Backup: " + second}));
    EXPECT_TRUE(shownTexts().empty());
    // Only the database, the template and the two archives: no work folder is left behind.
    EXPECT_EQ(folderListing(folder.path()).size(), 4u);
}

// With no database set there is nothing to back up and nothing to report: the call returns false,
// leaves the caller's string alone, and neither shows a message nor writes a log line.
TEST_F(DatabaseBackupTest, AutomaticBackupWithoutADatabasePathFailsSilently) {
    SetDatabasePathInMemory("");
    std::string archiveName = "untouched";
    EXPECT_FALSE(BackupDatabaseToZip(archiveName));
    EXPECT_EQ(archiveName, "untouched");
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_TRUE(logged.empty());
}

// Here a path is set but the file is missing, which counts as a real failure. The archive name is
// still handed back and logged, so a log line or a filled-in name does not mean a backup exists;
// only the return value tells.
TEST_F(DatabaseBackupTest, FailedAutomaticBackupNamesTheArchiveAndTellsTheUser) {
    SetDatabasePathInMemory(folder.file("Missing.mdb").string());
    std::string archiveName;
    EXPECT_FALSE(BackupDatabaseToZip(archiveName));
    EXPECT_TRUE(archiveName.ends_with("_0.zip"));
    // The name was chosen, but no empty or partial file may stay behind under it.
    EXPECT_FALSE(fs::exists(archiveName));
    ASSERT_EQ(sandbox.shownMessages().size(), 1u);
    EXPECT_EQ(sandbox.shownMessages()[0].icon, qv::MessageIcon::Error);
    EXPECT_EQ(logged, std::vector<std::string>{"DB Backup: " + archiveName});
}

TEST_F(DatabaseBackupTest, AnArchiveReplacesAnOlderFileOnlyWhenCompleteAndAllowed) {
    const fs::path archive = folder.file("Backup.zip");
    SettingsSandbox::writeFile(archive, "older backup");

    // The fourth argument says whether an existing file may be replaced. With false, the older
    // file wins and the call reports that it cannot write.
    EXPECT_EQ(WriteBackupArchive(databasePath, {}, archive, false, nullptr).code, kZipCannotWriteArchive);
    EXPECT_EQ(qv::test::readFileBytes(archive), "older backup");
    // A backup that fails half-way keeps the older file, even when replacing was allowed.
    EXPECT_EQ(WriteBackupArchive(databasePath, {folder.file("gone.qvc")}, archive, true, nullptr).code,
              kZipCannotReadFile);
    // A missing database has its own code, apart from a template that cannot be read, and it too
    // is found without touching the older archive.
    EXPECT_EQ(WriteBackupArchive(folder.file("Missing.mdb"), {}, archive, true, nullptr).code, kZipNoDatabase);
    EXPECT_EQ(qv::test::readFileBytes(archive), "older backup");

    const ZipResult replaced = WriteBackupArchive(databasePath, {}, archive, true, nullptr);
    ASSERT_TRUE(replaced.ok()) << replaced.description;
    // The older file was plain text, so being able to list its members shows that it was really
    // replaced.
    EXPECT_EQ(archiveMembers(archive), std::vector<std::string>{"QvData.mdb"});
    // After three failures and one success only the database and the archive are in the folder, so
    // no temporary file outlives any of the calls.
    EXPECT_EQ(folderListing(folder.path()), (std::set<std::string>{"Backup.zip", "QvData.mdb"}));
}

// A program that stopped in the middle of a write leaves its journal: the backup cannot read the
// file without rolling that write back, says so in those words with the step that helps, and
// once Quorvia has opened the file the backup goes through.
TEST_F(DatabaseBackupTest, AnUnfinishedWriteIsNamedWithTheStepThatHelps) {
    const fs::path stopped = databasePath;
    // Leaves the file with a change of both names to Carl that was begun but not finished, and the
    // journal needed to undo it.
    ASSERT_TRUE(qvtest::leaveUnfinishedWrite(stopped, "UPDATE \"Patient Table\" SET \"Name\" = 'Carl'"));
    const fs::path archive = folder.file("Backup.zip");
    const ZipResult refused = WriteBackupArchive(stopped, {}, archive, false, nullptr);
    EXPECT_EQ(refused.code, kZipCannotCopyDatabase);
    // The message has to name the journal file and the remedy, because the user can solve this
    // alone by opening the database.
    EXPECT_NE(refused.description.find("holds the unfinished write of a program that stopped before its end (in " +
                                       stopped.string() + "-journal).  Open the database in Quorvia, which rolls that "
                                       "write back, and then try again."),
              std::string::npos)
        << refused.description;
    // A wording about a read-only file would send the user off to look at permissions, which are
    // not the cause.
    EXPECT_EQ(refused.description.find("read-only"), std::string::npos) << refused.description;
    EXPECT_FALSE(fs::exists(archive));

    // This line is also a step of the test: opening the file rolls the write back, so Ann and Bob
    // return, and only then can the backup below succeed.
    EXPECT_EQ(patientNames(stopped), (std::vector<std::string>{"Ann", "Bob"})) << "the open rolls the write back";
    ASSERT_TRUE(WriteBackupArchive(stopped, {}, archive, false, nullptr).ok());
}

TEST_F(DatabaseBackupTest, BackupTakesTheCommittedStateWhileAnotherConnectionWrites) {
    qv::Database writer;
    writer.open(databasePath);
    // The transaction stays open during the whole backup, so the new row is written but not yet
    // committed when the file is read.
    qv::Transaction pending(writer);
    writer.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('Uncommitted')");

    const fs::path archive = folder.file("During.zip");
    const ZipResult made = WriteBackupArchive(databasePath, {}, archive, false, nullptr);
    // The commit must come after the backup. Were it made before, the row would be part of the
    // committed state and the list at the end would be wrong.
    pending.commit();
    ASSERT_TRUE(made.ok()) << made.description;

    const fs::path target = restoreFolder("restored");
    const RestoreResult restored = RestoreDatabaseFromZip(archive, target, "", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    // The restored list lacks the third name, so the archive took nothing from the open
    // transaction.
    EXPECT_EQ(patientNames(restored.databasePath), (std::vector<std::string>{"Ann", "Bob"}));
}

// Hands each position the backup reports to a test, which may write meanwhile.
class PositionHook final : public qv::Progress {
public:
    explicit PositionHook(std::function<void(std::int64_t)> onPosition) : onPosition_(std::move(onPosition)) {}
    void setStatus(const std::string&) override {}
    void setRange(std::int64_t) override {}
    // Runs the test's function inside the backup's own call, so whatever the function writes falls
    // between two steps of the backup. Returning true, like the false from cancelled, never asks
    // the backup to stop.
    bool setPosition(std::int64_t done) override {
        onPosition_(done);
        return true;
    }
    bool cancelled() const override { return false; }

private:
    std::function<void(std::int64_t)> onPosition_;
};

// The database is read a few MiB at a time, deflated into the archive as it goes; a commit between
// two reads makes it start over, so the archive holds the state after that commit, never a mix.
TEST_F(DatabaseBackupTest, ACommitDuringTheBackupGivesAnArchiveOfOneCommittedState) {
    qv::Database writer;
    writer.open(databasePath);
    {
        qv::Transaction rows(writer);
        auto insert = writer.prepare("INSERT INTO \"Patient Table\" (\"Name\") VALUES (?1)");
        // 25000 names of 200 bytes make about 4.8 MiB, so the file is too large to be read in one
        // small step. The letter changes from row to row, which would make misplaced rows visible.
        for (int i = 0; i < 25000; ++i) insert.bind(1, std::string(200, static_cast<char>('a' + i % 26))).exec();
        rows.commit();
    }
    // The expected result is worked out before the backup, because the hook changes the file
    // during it. Of 25002 names, the first ten (Ann, Bob and eight long ones) go and "Between" is
    // added, which leaves 24993.
    std::vector<std::string> after = patientNames(databasePath);
    after.erase(after.begin(), after.begin() + 10);
    after.push_back("Between");
    // Lets the hook write only once. A second run would insert "Between" again, and the archive
    // would no longer match the expected list.
    bool committed = false;
    PositionHook progress([&](std::int64_t position) {
        // Positions at either end are passed over, so the write falls while the backup is in the
        // middle of its work.
        if (committed || position <= 0 || position >= 95) return;
        committed = true;
        // Pages at the start of the file and at its end change.
        writer.execute("DELETE FROM \"Patient Table\" WHERE rowid <= 10");
        // The new row gets the highest rowid, so it comes last when read in rowid order, as the
        // expected list has it.
        writer.execute("INSERT INTO \"Patient Table\" (\"Name\") VALUES ('Between')");
    });
    const fs::path archive = folder.file("During.zip");
    const ZipResult made = WriteBackupArchive(databasePath, {}, archive, false, &progress);
    ASSERT_TRUE(made.ok()) << made.description;
    // If no position fell in the chosen span, nothing was written during the backup and the test
    // would prove nothing, so that counts as a failure.
    ASSERT_TRUE(committed);

    const RestoreResult restored = RestoreDatabaseFromZip(archive, restoreFolder("restored"), "", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    const std::vector<std::string> restoredNames = patientNames(restored.databasePath);
    ASSERT_EQ(restoredNames.size(), after.size());
    // Comparing with == inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print from both
    // long lists.
    EXPECT_TRUE(restoredNames == after);
}

TEST_F(DatabaseBackupTest, RestoreBringsBackTheDatabaseAndTemplatesIntoTheChosenFolder) {
    SettingsSandbox::writeFile(folder.file("claim.qvc"), "claim template");
    SettingsSandbox::writeFile(folder.file("note.QVN"), "note template");
    std::string archive;
    ASSERT_TRUE(BackupDatabaseToZip(archive));

    const fs::path target = restoreFolder("elsewhere");
    // A separate recorder for the progress, so its positions do not mix with the messages the
    // sandbox collects.
    qv::RecordingMessageService progressLog;
    auto progress = progressLog.beginProgress("Restore", false);
    // The empty password suits a database that has none.
    const RestoreResult restored = RestoreDatabaseFromZip(archive, target, "", progress.get());
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    EXPECT_EQ(restored.databasePath, target.string() + "/QvData.mdb");
    EXPECT_EQ(patientNames(restored.databasePath), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(qv::test::readFileBytes(target / "claim.qvc"), "claim template");
    EXPECT_EQ(qv::test::readFileBytes(target / "note.QVN"), "note template");
    // Names keep their upper and lower case, and neither the archive nor any work file appears in
    // the target.
    EXPECT_EQ(folderListing(target), (std::set<std::string>{"QvData.mdb", "claim.qvc", "note.QVN"}));
    ASSERT_FALSE(progressLog.progress().empty());
    // The last reported position must be 100, so a progress bar ends full after a successful
    // restore.
    EXPECT_EQ(progressLog.progress()[0].positions.back(), 100);
}

TEST_F(DatabaseBackupTest, RestoreIntoAMissingFolderMakesItOwnerOnlyAndTakesItAwayWhenNothingWasRestored) {
    const fs::path archive = folder.file("Backup.zip");
    ASSERT_TRUE(WriteBackupArchive(databasePath, {}, archive, false, nullptr).ok());
    // Neither "new" nor "data" exists, so the restore has to make two levels.
    const fs::path target = folder.file("new") / "data";
    // The folder is given with a slash at its end; the path that comes back must still have just
    // one slash before the file name.
    const RestoreResult restored = RestoreDatabaseFromZip(archive, target.string() + "/", "", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    EXPECT_EQ(restored.databasePath, target.string() + "/QvData.mdb");
    EXPECT_EQ(patientNames(restored.databasePath), (std::vector<std::string>{"Ann", "Bob"}));
    // Both new levels are for the owner only, not just the inner one.
    EXPECT_EQ(fileMode(folder.file("new")), 0700u);
    EXPECT_EQ(fileMode(target), 0700u);

    const fs::path damaged = folder.file("Damaged.zip");
    // 4096 times the letter x lacks the header every SQLite file begins with, so the database is
    // refused although the archive itself can be read.
    writeArchive(damaged, {{"QvData.mdb", std::string(4096, 'x')}, {"claim.qvc", "claim"}});
    EXPECT_EQ(RestoreDatabaseFromZip(damaged, folder.file("other") / "data", "", nullptr).status.code, kZipDamagedDatabase);
    // Checking the outer folder shows that both levels made for the failed restore are gone, not
    // just "data".
    EXPECT_FALSE(fs::exists(folder.file("other")));
    // A folder made inside one that was there goes again; the one that was there stays as it was.
    EXPECT_EQ(RestoreDatabaseFromZip(damaged, target / "deeper", "", nullptr).status.code, kZipDamagedDatabase);
    EXPECT_EQ(folderListing(target), std::set<std::string>{"QvData.mdb"});

    // The database is a file, so no folder can be made beneath it. This reaches the failure to
    // create the target.
    const RestoreResult underAFile = RestoreDatabaseFromZip(archive, databasePath / "data", "", nullptr);
    EXPECT_EQ(underAFile.status.code, kZipCannotExtract);
    // rfind with start position 0 can match only at the very beginning, so this checks that the
    // description starts with the text.
    EXPECT_EQ(underAFile.status.description.rfind("Could not make the folder " + (databasePath / "data").string(), 0), 0u)
        << underAFile.status.description;
    EXPECT_EQ(patientNames(databasePath), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(DatabaseBackupTest, RestoreOverTheCurrentDatabaseLeavesItOwnerOnlyAndDropsAStaleJournal) {
    const fs::path archive = folder.file("Backup.zip");
    ASSERT_TRUE(WriteBackupArchive(databasePath, {}, archive, false, nullptr).ok());
    // Meanwhile the data changed, and a crash left a journal beside the file.
    makeDatabase(folder.file("Newer.mdb"), {"Carol"});
    // The rename puts Carol's file in place of the one that was backed up, so finding Ann and Bob
    // at the end proves that the restore replaced it.
    fs::rename(folder.file("Newer.mdb"), databasePath);
    // Shared with the office's group, and (by an older release) readable by everyone.
    ASSERT_EQ(::chmod(databasePath.c_str(), 0664), 0);
    // SQLite looks for a journal by the database's file name. One left beside the restored file
    // could be taken for that file's own unfinished write, so it has to go.
    SettingsSandbox::writeFile(databasePath.string() + "-journal", "stale journal");

    const RestoreResult restored = RestoreDatabaseFromZip(archive, folder.path(), "", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    EXPECT_EQ(restored.databasePath, databasePath.string());
    // The wider mode of the replaced file, 0664, is not carried over to the restored one.
    EXPECT_EQ(fileMode(databasePath), 0600u);
    EXPECT_FALSE(fs::exists(databasePath.string() + "-journal"));
    EXPECT_EQ(patientNames(databasePath), (std::vector<std::string>{"Ann", "Bob"}));
}

// What a restore must refuse although it is an SQLite file with a schema level: it would be
// restored, and the program would then not start on it or would misread it.
struct UnusableDatabaseCase {
    // Says what the case is about for the reader of the list; the generated test names use the
    // case's index instead.
    const char* name;
    // Fills a newly created, empty database with the contents that the restore has to refuse.
    std::function<void(qv::Database&)> make;
    int code;
    // A piece of the description, matched anywhere in it, so the text around it may change.
    std::string says;
};
// Joins the ready-made folder and database of the fixture with one case as the parameter.
class RestoreRefusesADatabaseTheProgramCannotWorkOn : public DatabaseBackupTest,
                                                      public ::testing::WithParamInterface<UnusableDatabaseCase> {};

// Each case tries to restore an unusable database over a working one. The archive also holds a
// perfectly good template, which must be held back too: either everything is restored or nothing
// is.
TEST_P(RestoreRefusesADatabaseTheProgramCannotWorkOn, AndLeavesTheDatabaseByteForByte) {
    const fs::path made = folder.file("made.mdb");
    {
        qv::Database db;
        db.open(made, {.create = true});
        // The database is closed at the end of this block, so the bytes read into the archive next
        // are the complete file.
        GetParam().make(db);
    }
    const fs::path archive = folder.file("Crafted.zip");
    writeArchive(archive, {{"QvData.mdb", qv::test::readFileBytes(made)}, {"claim.qvc", "crafted claim"}});
    fs::remove(made);
    SettingsSandbox::writeFile(folder.file("claim.qvc"), "current claim");
    // The snapshot and the listing are taken after the last preparation, so any difference later
    // on comes from the restore.
    const std::string before = qv::test::readFileBytes(databasePath);
    const std::set<std::string> listing = folderListing(folder.path());

    const RestoreResult restored = RestoreDatabaseFromZip(archive, folder.path(), "", nullptr);
    EXPECT_EQ(restored.status.code, GetParam().code) << restored.status.description;
    EXPECT_NE(restored.status.description.find(GetParam().says), std::string::npos) << restored.status.description;
    EXPECT_NE(restored.status.description.find("Nothing was restored."), std::string::npos);
    EXPECT_TRUE(restored.databasePath.empty());
    EXPECT_EQ(qv::test::readFileBytes(databasePath), before);
    EXPECT_EQ(qv::test::readFileBytes(folder.file("claim.qvc")), "current claim");
    // The same listing before and after means that no unpacked copy, journal or set-aside file
    // remains.
    EXPECT_EQ(folderListing(folder.path()), listing);
}

// Eight cases, run as Case0 to Case7. Together they fix the order of the checks: a level that is
// too new or a missing table or column is reported even when the password is wrong too, and the
// password error appears only for a database that is otherwise usable.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreRefusesADatabaseTheProgramCannotWorkOn,
    ::testing::Values(
        UnusableDatabaseCase{"the three core tables of one column each",
                             [](qv::Database& db) {
                                 for (const char* table : {"Patient Table", "Claim Form Table", "Billing Item Table"}) {
                                     db.execute(std::string("CREATE TABLE \"") + table + "\" (\"ID\" INTEGER PRIMARY KEY)");
                                 }
                                 // Level 1 makes the restore try to bring the schema up to date.
                                 // That fails on tables with nothing but an ID, so the message
                                 // speaks of the upgrade and not of a missing column.
                                 qv::SchemaEditor(db).setStoredSchemaLevel(1);
                             },
                             kZipNotABillingDatabase, "could not be brought to this release's schema"},
        UnusableDatabaseCase{"current level without a column",
                             [](qv::Database& db) {
                                 qv::test::markAsBillingDatabase(db);
                                 // The level says the schema is current, so no upgrade would add
                                 // the column back; only a look at the columns themselves can find
                                 // the gap.
                                 db.execute("ALTER TABLE \"Patient Table\" DROP COLUMN \"PatientLastName\"");
                             },
                             kZipNotABillingDatabase,
                             "is not a billing database this program can work on: it lacks the column "
                             "'PatientLastName' of the table 'Patient Table'."},
        UnusableDatabaseCase{"a newer release's level",
                             [](qv::Database& db) {
                                 qv::test::markAsBillingDatabase(db);
                                 // Everything but the level is in order, so the level alone must
                                 // cause the refusal.
                                 qv::SchemaEditor(db).setStoredSchemaLevel(qv::test::NextSchemaLevel);
                             },
                             kZipNewerDatabase,
                             "was made by a newer release of the program (schema level " + std::to_string(qv::test::NextSchemaLevel) + "; this release knows "
                             "levels up to " + std::to_string(CurrentSchemaLevel) + ")."},
        // A password is a check of the programs, not encryption: it hides nothing from the restore.
        UnusableDatabaseCase{"a newer release's level with a password",
                             [](qv::Database& db) {
                                 qv::test::markAsBillingDatabase(db);
                                 qv::SchemaEditor(db).setStoredSchemaLevel(qv::test::NextSchemaLevel);
                                 // The restore is given an empty password, which is wrong here,
                                 // yet the newer level is what gets reported.
                                 db.setPassword("", "secret");
                             },
                             kZipNewerDatabase, "(schema level " + std::to_string(qv::test::NextSchemaLevel) + "; this release knows levels up to "},
        UnusableDatabaseCase{"only a level and a password row",
                             [](qv::Database& db) {
                                 // Sets a valid level without making any of the billing tables.
                                 qv::SchemaEditor(db).setStoredSchemaLevel(CurrentSchemaLevel);
                                 // Two statements in one string. The password row holds no real
                                 // hash, and the missing tables must be reported rather than a
                                 // wrong password.
                                 db.execute("CREATE TABLE qv_database_password (id INTEGER PRIMARY KEY, hash TEXT);"
                                            "INSERT INTO qv_database_password VALUES (1, 'junk')");
                             },
                             kZipNotABillingDatabase, "is not a billing database this program can work on: it lacks"},
        UnusableDatabaseCase{"the three core tables with a password",
                             [](qv::Database& db) {
                                 for (const char* table : {"Patient Table", "Claim Form Table", "Billing Item Table"}) {
                                     db.execute(std::string("CREATE TABLE \"") + table + "\" (\"ID\" INTEGER PRIMARY KEY)");
                                 }
                                 // The same bare tables as in the first case, but at the current
                                 // level: no upgrade is tried, and the message names what is
                                 // missing instead.
                                 qv::SchemaEditor(db).setStoredSchemaLevel(CurrentSchemaLevel);
                                 db.setPassword("", "secret");
                             },
                             kZipNotABillingDatabase, "is not a billing database this program can work on: it lacks"},
        UnusableDatabaseCase{"a whole billing database of another password",
                             [](qv::Database& db) {
                                 qv::test::markAsBillingDatabase(db);
                                 // A complete and current database, so the password is the only
                                 // thing left to refuse.
                                 db.setPassword("", "secret");
                             },
                             kZipWrongPassword, "is protected by a database password other than the one given."},
        UnusableDatabaseCase{"an older release's database of another password",
                             [](qv::Database& db) {
                                 qv::test::markAsBillingDatabase(db);
                                 // One level behind is no reason to refuse, as the next test
                                 // shows, so the password decides here as well.
                                 qv::SchemaEditor(db).setStoredSchemaLevel(CurrentSchemaLevel - 1);
                                 db.setPassword("", "secret");
                             },
                             kZipWrongPassword, "is protected by a database password other than the one given."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A backup of an older release is restored as the program will use it: brought to this
// release's schema.
TEST_F(DatabaseBackupTest, RestoreBringsAnOlderReleasesDatabaseToTheCurrentSchema) {
    const fs::path older = folder.file("Older.mdb");
    qv::test::copyInstalledDatabase(older);
    {
        qv::Database db;
        db.open(older);
        // A row to look for afterwards, which shows that the upgrade kept the data.
        db.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\") VALUES ('Eve')");
        // Only the stored number is lowered; the tables keep the shape they had in the copied
        // file.
        qv::SchemaEditor(db).setStoredSchemaLevel(CurrentSchemaLevel - 1);
    }
    const fs::path archive = folder.file("Older.zip");
    ASSERT_TRUE(WriteBackupArchive(older, {}, archive, false, nullptr).ok());
    const fs::path target = restoreFolder("target");
    const RestoreResult restored = RestoreDatabaseFromZip(archive, target, "", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    qv::Database db;
    db.open(restored.databasePath);
    // The level is read from the restored file itself, so the upgrade must have been saved there
    // before the restore returned.
    EXPECT_EQ(qv::SchemaEditor(db).storedSchemaLevel(), CurrentSchemaLevel);
    auto names = db.prepare("SELECT \"PatientLastName\" FROM \"Patient Table\"");
    ASSERT_TRUE(names.step());
    EXPECT_EQ(names.getText(0), "Eve");
}

// The database reached through a symbolic link (one on a shared folder) is restored where it
// lies; the link stays, and nothing is left beside either.
TEST_F(DatabaseBackupTest, RestoreThroughALinkReplacesTheFileItLeadsToAndKeepsTheLink) {
    const fs::path archive = folder.file("Backup.zip");
    ASSERT_TRUE(WriteBackupArchive(databasePath, {}, archive, false, nullptr).ok());
    const fs::path shared = restoreFolder("shared");
    // The shared file starts with Carol, so the names found at the end tell whether it was this
    // file that was replaced.
    makeDatabase(shared / "QvData.mdb", {"Carol"});
    const fs::path workstation = restoreFolder("workstation");
    fs::create_symlink(shared / "QvData.mdb", workstation / "QvData.mdb");

    const RestoreResult restored = RestoreDatabaseFromZip(archive, workstation, "", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    // The path returned is the one through the link, in the folder the caller chose, not the place
    // the link leads to.
    EXPECT_EQ(restored.databasePath, (workstation / "QvData.mdb").string());
    // Renaming a new file onto this path would replace the link itself and leave the shared
    // database as it was, so the link has to be followed first.
    EXPECT_TRUE(fs::is_symlink(workstation / "QvData.mdb"));
    EXPECT_EQ(patientNames(shared / "QvData.mdb"), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(fileMode(shared / "QvData.mdb"), 0600u);
    EXPECT_EQ(folderListing(workstation), std::set<std::string>{"QvData.mdb"});
    // The shared folder must not keep a work file or the replaced database either.
    EXPECT_EQ(folderListing(shared), std::set<std::string>{"QvData.mdb"});
}

struct UnsafeCase {
    const char* name;
};
class RestoreRefusesMembersOutsideTheFolder : public DatabaseBackupTest,
                                             public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(RestoreRefusesMembersOutsideTheFolder, AndWritesNothing) {
    // The target lies inside another folder that the test can watch. "../evil.qvc" would land in
    // "inner", and so would "sub/../../x.mdb", which goes down one level and up two.
    const fs::path inner = restoreFolder("inner");
    const fs::path target = inner / "target";
    fs::create_directory(target);
    const fs::path archive = folder.file("Crafted.zip");
    // The bad member stands between two good ones, so the test shows that one such name makes the
    // restore refuse the whole archive, not just skip that member.
    writeArchive(archive, {{"QvData.mdb", qv::test::readFileBytes(databasePath)},
                           {GetParam().name, "payload"},
                           {"note.qvn", "note"}});

    const RestoreResult restored = RestoreDatabaseFromZip(archive, target, "", nullptr);
    EXPECT_EQ(restored.status.code, kZipUnsafeMember);
    // Asking for the database name gives an empty answer for such an archive as well, although a
    // good QvData.mdb is its first member.
    EXPECT_EQ(DatabaseNameInArchive(archive), "");
    EXPECT_NE(restored.status.description.find(GetParam().name), std::string::npos);
    EXPECT_TRUE(restored.databasePath.empty());
    EXPECT_TRUE(folderListing(target).empty());
    // Only "target" may be in the surrounding folder; anything else would have been written
    // outside the chosen one.
    EXPECT_EQ(folderListing(inner), std::set<std::string>{"target"});
}

// Half of the names use backslashes, which are ordinary characters in a Linux file name. They are
// refused all the same, as are absolute paths and a drive letter.
INSTANTIATE_TEST_SUITE_P(Names, RestoreRefusesMembersOutsideTheFolder,
                         ::testing::Values(UnsafeCase{"../evil.qvc"}, UnsafeCase{"/tmp/QvData.mdb"},
                                           UnsafeCase{"sub/../../x.mdb"}, UnsafeCase{"..\\x.qvn"},
                                           UnsafeCase{"C:\\Data\\QvData.mdb"}, UnsafeCase{"\\Data\\x.qvc"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(DatabaseBackupTest, RestoreRefusesASymbolicLinkMember) {
    const fs::path target = restoreFolder("target");
    const fs::path archive = folder.file("Link.zip");
    // The member has a template's extension and a plain name, so its being a link is the only
    // thing that can cause the refusal. The link's target is in the contents.
    writeArchive(archive, {{"QvData.mdb", qv::test::readFileBytes(databasePath)},
                           {"note.qvn", "/etc/passwd", true}});
    EXPECT_EQ(RestoreDatabaseFromZip(archive, target, "", nullptr).status.code, kZipUnsafeMember);
    EXPECT_TRUE(folderListing(target).empty());
}

// Folders inside the archive are dropped and only the last part of each name counts, with either
// kind of slash. Extensions match in any case, while the script, the folder entry and the journal
// are left out.
TEST_F(DatabaseBackupTest, RestoreTakesOnlyTheDatabaseTemplatesAndAutoFillListsByBaseName) {
    const fs::path target = restoreFolder("target");
    const fs::path archive = folder.file("Mixed.zip");
    // Old.mdb is no database at all, so the restore would fail if it were the one opened. That it
    // succeeds shows that the later QvData.MDB was chosen.
    writeArchive(archive, {{"Program Files/Quorvia/Old.mdb", "not even a database"},
                           {"Program Files/Quorvia/QvData.MDB", qv::test::readFileBytes(databasePath)},
                           {"templates\\claim.QVC", "claim"},
                           {"AutoFill/city.DAT", "Springfield"},
                           {"run.sh", "#!/bin/sh"},
                           {"folder/", ""},
                           {"QvData.mdb-journal", "journal"}});
    // The answer is the name without its folder, spelled as in the archive, and it agrees with the
    // file the restore creates below.
    EXPECT_EQ(DatabaseNameInArchive(archive), "QvData.MDB");

    const RestoreResult restored = RestoreDatabaseFromZip(archive, target, "", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    // The last database member wins; the earlier one stays in the archive.
    EXPECT_EQ(restored.databasePath, target.string() + "/QvData.MDB");
    EXPECT_EQ(folderListing(target), (std::set<std::string>{"QvData.MDB", "claim.QVC", "city.DAT"}));
    EXPECT_EQ(qv::test::readFileBytes(target / "city.DAT"), "Springfield");
    EXPECT_EQ(patientNames(restored.databasePath), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(DatabaseBackupTest, RestoreOfAnArchiveWithoutDatabaseRestoresNothing) {
    const fs::path target = restoreFolder("target");
    const fs::path archive = folder.file("Templates.zip");
    writeArchive(archive, {{"claim.qvc", "claim"}});
    EXPECT_EQ(DatabaseNameInArchive(archive), "");
    const RestoreResult restored = RestoreDatabaseFromZip(archive, target, "", nullptr);
    // The status is ok although nothing was restored, so a caller has to look at databasePath as
    // well before switching to a database.
    EXPECT_TRUE(restored.status.ok());
    EXPECT_TRUE(restored.databasePath.empty());
    // The template is not restored by itself; without a database the target stays empty.
    EXPECT_TRUE(folderListing(target).empty());
}

TEST_F(DatabaseBackupTest, RestoreOfADamagedDatabaseReplacesNothing) {
    const fs::path archive = folder.file("Damaged.zip");
    // The template in the archive is fine and differs from the current one, so it would show if it
    // had been written before the database was checked.
    writeArchive(archive, {{"QvData.mdb", std::string(4096, 'x')}, {"claim.qvc", "new claim"}});
    SettingsSandbox::writeFile(folder.file("claim.qvc"), "current claim");

    const RestoreResult restored = RestoreDatabaseFromZip(archive, folder.path(), "", nullptr);
    EXPECT_EQ(restored.status.code, kZipDamagedDatabase);
    EXPECT_TRUE(restored.databasePath.empty());
    EXPECT_EQ(patientNames(databasePath), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(qv::test::readFileBytes(folder.file("claim.qvc")), "current claim");
    // The archive being read lies in the same folder and must also still be there.
    EXPECT_EQ(folderListing(folder.path()), (std::set<std::string>{"Damaged.zip", "QvData.mdb", "claim.qvc"}));
}

TEST_F(DatabaseBackupTest, RestoreOfAProtectedBackupTakesItsPassword) {
    // The folder is made inside the fixture's folder, before the listing is taken, so it is part
    // of both listings compared below.
    const fs::path protectedCopy = restoreFolder("elsewhere") / "QvData.mdb";
    makeDatabase(protectedCopy, {"Dora"}, "secret");
    const fs::path archive = folder.file("Locked.zip");
    // The backup needs no password: it copies the file as it is, and the protection goes along
    // with it.
    ASSERT_TRUE(WriteBackupArchive(protectedCopy, {}, archive, false, nullptr).ok());
    const std::string before = qv::test::readFileBytes(databasePath);
    const std::set<std::string> listing = folderListing(folder.path());

    // A wrong password is found before the current database is touched, so the same archive can be
    // tried again at once.
    const RestoreResult refused = RestoreDatabaseFromZip(archive, folder.path(), "other", nullptr);
    EXPECT_EQ(refused.status.code, kZipWrongPassword) << refused.status.description;
    EXPECT_EQ(qv::test::readFileBytes(databasePath), before);
    EXPECT_EQ(folderListing(folder.path()), listing);

    const RestoreResult restored = RestoreDatabaseFromZip(archive, folder.path(), "secret", nullptr);
    ASSERT_TRUE(restored.status.ok()) << restored.status.description;
    // The restored file is still protected by the backup's password, which the program needs from
    // now on.
    EXPECT_EQ(patientNames(databasePath, "secret"), std::vector<std::string>{"Dora"});
    EXPECT_EQ(folderListing(folder.path()), listing) << "the replaced database is not kept once the restored one opened";
}

// A file that is no zip archive and a file that does not exist give the same code, so a caller
// cannot tell them apart by the code alone.
TEST_F(DatabaseBackupTest, RestoreOfSomethingThatIsNotAnArchiveFails) {
    SettingsSandbox::writeFile(folder.file("plain.zip"), "just text");
    const RestoreResult restored = RestoreDatabaseFromZip(folder.file("plain.zip"), folder.path(), "", nullptr);
    EXPECT_EQ(restored.status.code, kZipCannotOpenArchive);
    EXPECT_EQ(RestoreDatabaseFromZip(folder.file("absent.zip"), folder.path(), "", nullptr).status.code,
              kZipCannotOpenArchive);
}

// The profile before the switch, the path that was restored, and what "LastDifferentDatabase" must
// hold afterwards.
struct SwitchCase {
    const char* database;        // Defaults/"Database" before
    const char* lastDifferent;   // Defaults/"LastDifferentDatabase" before
    const char* restored;
    const char* lastAfter;
};
class SwitchToRestored : public DatabaseBackupTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchToRestored, RemembersTheOldDatabaseOnlyWhenItDiffers) {
    const SwitchCase& c = GetParam();
    ASSERT_TRUE(WriteProfileString("Defaults", "Database", c.database));
    ASSERT_TRUE(WriteProfileString("Defaults", "LastDifferentDatabase", c.lastDifferent));
    ASSERT_TRUE(SwitchToRestoredDatabase(c.restored));
    // The "?" would come back only if the entry were missing, so it cannot be mistaken for an
    // expected path.
    EXPECT_EQ(GetProfileString("Defaults", "LastDifferentDatabase", "?"), c.lastAfter);
    // The hook must be called exactly once, with the path of the restored database.
    EXPECT_EQ(switchedTo, std::vector<std::string>{c.restored});
}

// First, the old path differs and is remembered. Second, the restored path is the current one, so
// /srv/x.mdb stays. Third, the restored path is already the remembered one, and the entry stays as
// it is although the old path differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchToRestored,
    ::testing::Values(SwitchCase{"/srv/old/QvData.mdb", "", "/data/QvData.mdb", "/srv/old/QvData.mdb"},
                      SwitchCase{"/data/QvData.mdb", "/srv/x.mdb", "/data/QvData.mdb", "/srv/x.mdb"},
                      SwitchCase{"/srv/old/QvData.mdb", "/data/QvData.mdb", "/data/QvData.mdb", "/data/QvData.mdb"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Without a hook nobody can carry out the switch, so the call returns false.
TEST_F(DatabaseBackupTest, SwitchWithoutTheFramesHookChangesNothing) {
    SetBackupHooks({});
    ASSERT_TRUE(WriteProfileString("Defaults", "Database", "/srv/old.mdb"));
    EXPECT_FALSE(SwitchToRestoredDatabase("/data/QvData.mdb"));
    // The old database must not have been remembered for a switch that did not happen; the default
    // coming back shows that the entry was not written.
    EXPECT_EQ(GetProfileString("Defaults", "LastDifferentDatabase", "absent"), "absent");
}

}  // namespace
