// Every way the program makes a database file (first start, the upgrade's safety backup,
// backup, repair, restore) leaves it, the template files it restores and the folders it made
// readable by the owner only, also under a umask that would let everyone read a plain new file.
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/DatabaseBackup.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/DatabaseRepair.h"
#include "quorvia/db/UpdateDB.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <ios>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the upgrade step saw of the engine's journal while its change was still open.
std::string journalSeen;
mode_t journalMode = 0;

void changeWithJournalOpen(UpgradeRun& run) {
    run.db.execute("CREATE TABLE \"Mode Probe\" (\"Key\" INTEGER)");
    journalSeen = run.db.path().string() + "-journal";
    struct stat info {};
    journalMode = ::stat(journalSeen.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

const UpgradeStep ProbeStep[] = {{1, "UpdateDB Mode Probe", &changeWithJournalOpen}};

struct Entry {
    ino_t inode;
    mode_t mode;
    bool folder;
};

// Every file and folder under root, by path.
std::map<fs::path, Entry> entriesUnder(const fs::path& root) {
    std::map<fs::path, Entry> entries;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        if (::lstat(item.path().c_str(), &info) != 0) continue;
        entries[item.path()] = {info.st_ino, static_cast<mode_t>(info.st_mode & 07777), S_ISDIR(info.st_mode)};
    }
    return entries;
}

class DatabaseFileModes : public ::testing::Test {
protected:
    void SetUp() override {
        savedMask = ::umask(022);
        saved = Program();
    }
    void TearDown() override {
        Program() = saved;
        ::umask(savedMask);
    }

    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder root{"qv-modes"};
    mode_t savedMask = 0;
    ProgramState saved;
};

TEST_F(DatabaseFileModes, EveryFileAndFolderMadeForTheDatabaseIsOwnerOnly) {
    const fs::path database = root.path() / "data" / "orvel-suite" / "Quorvia" / "QvData.mdb";
    const fs::path folder = database.parent_path();
    const fs::path archive = root.path() / "Backup.zip";
    const fs::path restoreFolder = root.path() / "restored";
    const fs::path tempFolder = root.path() / "tmp";
    fs::create_directory(restoreFolder);
    fs::create_directory(tempFolder);
    // A claim template as an editor leaves it under the umask; a restore brings it back owner-only.
    const fs::path templates = root.path() / "templates";
    fs::create_directory(templates);
    std::ofstream(templates / "Claim.qvc", std::ios::binary) << "claim for Doe, Jane";
    ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", templates.string()));
    fs::path upgradeArchive;

    struct Stage {
        const char* name;
        std::function<bool()> run;
        std::vector<fs::path> made;   // what the stage must leave new or replaced
    };
    const Stage stages[] = {
        {"first start", [&] { return CreateDefaultDatabase(database); },
         {root.path() / "data", root.path() / "data" / "orvel-suite", folder, database}},
        {"upgrade with its safety backup",
         [&] {
             SetDatabasePathInMemory(database.string());
             WriteProfileInt("Defaults", "DBUpdated", 0);
             UpdateDBSettings settings;
             settings.databasePath = database;
             settings.backupDatabaseToZip = [&](std::string& name) {
                 const bool made = BackupDatabaseToZip(name);
                 upgradeArchive = name;
                 return made;
             };
             return UpdateDB(settings, ProbeStep);
         },
         {}},   // the archive's name holds the day; it is looked for below
        {"backup", [&] { return BackupDatabaseTo(archive.string(), false, nullptr).ok(); }, {archive}},
        {"repair", [&] { return RepairDatabase(database.string(), tempFolder); },
         {database, folder / "QvData.bak"}},
        {"restore into an empty folder",
         [&] { return !RestoreDatabaseFromZip(archive, restoreFolder, "", nullptr).databasePath.empty(); },
         {restoreFolder / "QvData.mdb", restoreFolder / "Claim.qvc"}},
        {"restore over the database",
         [&] { return !RestoreDatabaseFromZip(archive, folder, "", nullptr).databasePath.empty(); },
         {database, folder / "Claim.qvc"}},
    };

    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        const auto before = entriesUnder(root.path());
        ASSERT_TRUE(stage.run());
        const auto after = entriesUnder(root.path());
        for (const fs::path& path : stage.made) {
            const auto found = after.find(path);
            ASSERT_NE(found, after.end()) << path;
            const auto earlier = before.find(path);
            EXPECT_TRUE(earlier == before.end() || earlier->second.inode != found->second.inode) << path;
        }
        int changed = 0;
        for (const auto& [path, entry] : after) {
            const auto earlier = before.find(path);
            if (earlier != before.end() && earlier->second.inode == entry.inode && earlier->second.mode == entry.mode) {
                continue;
            }
            ++changed;
            EXPECT_EQ(entry.mode, entry.folder ? 0700u : 0600u) << path << " has mode " << std::oct << entry.mode;
        }
        EXPECT_GE(changed, 1);
    }
    EXPECT_EQ(upgradeArchive.parent_path(), folder);
    EXPECT_TRUE(fs::is_regular_file(upgradeArchive)) << upgradeArchive;
    // The upgrade's journal takes its mode from the database file.
    EXPECT_EQ(journalSeen, database.string() + "-journal");
    EXPECT_EQ(journalMode, 0600u);
}

}  // namespace
