// What a restore, backup or compact killed before its end leaves beside the database, beside an
// archive or in a restore's target folder (a whole copy of it in a private work folder, or the
// database a restore set aside) is removed by the next backup, restore, compact or start, unless
// it is the only copy of its data; nothing else there is touched, and no run still alive loses
// its folder.
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include "platform/testing/FileBytes.h"
#include "platform/zip/Zip.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/DatabaseBackup.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/DatabaseRepair.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;

struct Trigger {
    const char* name;
    std::function<bool(const fs::path& database, const fs::path& archive)> run;
    const char* leaves;   // the file the run itself leaves beside the database, if any
};

class AbandonedWorkFolders : public qvtest::BillingDatabaseTest, public ::testing::WithParamInterface<Trigger> {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        Program() = ProgramState{};
        db.close();
        SetDatabasePathInMemory(path().string());
        fs::copy_file(path(), elsewhere.file("QvData.mdb"));
        ASSERT_TRUE(WriteBackupArchive(elsewhere.file("QvData.mdb"), {}, elsewhere.file("Backup.zip"), false, nullptr).ok());
    }
    void TearDown() override { Program() = ProgramState{}; }

    void folderWithACopy(const std::string& name) {
        fs::create_directory(folder.file(name));
        std::ofstream(folder.file(name) / "QvData.mdb") << "a whole copy of the database";
    }
    std::set<std::string> listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
        return names;
    }

    qv::test::TempFolder elsewhere;
};

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The one entry of folder, a work folder of prefix, and what it holds.
std::set<std::string> workFolderHolding(const fs::path& folder, const std::string& prefix) {
    const std::set<std::string> names = namesIn(folder);
    if (names.size() != 1 || names.begin()->rfind(prefix, 0) != 0) return {"not one work folder: " + std::to_string(names.size())};
    return namesIn(folder / *names.begin());
}

// Stops its process dead, as a kill would, once the run has come to the given position.
class KillAt final : public qv::Progress {
public:
    explicit KillAt(std::int64_t position) : position_(position) {}
    void setStatus(const std::string&) override {}
    void setRange(std::int64_t) override {}
    bool setPosition(std::int64_t done) override {
        if (done >= position_) ::raise(SIGKILL);
        return true;
    }
    bool cancelled() const override { return false; }

private:
    std::int64_t position_;
};

// Runs the work in a child process of its own, killed at the position; true when it died so.
bool killedPartWay(const std::function<void(qv::Progress&)>& work, std::int64_t position) {
    const pid_t child = ::fork();
    if (child == 0) {
        KillAt killer(position);
        work(killer);
        ::_exit(3);   // ran to its end: not what the test asked for
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_P(AbandonedWorkFolders, AreRemovedAndNothingElse) {
    for (const char* name : {".qvrestore-Ab12Cd", ".qvbackup-Zz99Yy", "quorvia-repair-Qq11Ww"}) folderWithACopy(name);
    // Not ours to remove: other names, a link of a work folder's name, the folder of a live run.
    for (const char* name : {".qvrestore-longer1", "qvrestore-Ab12Cd", "Notes"}) folderWithACopy(name);
    fs::create_directory(elsewhere.file("linked"));
    fs::create_directory_symlink(elsewhere.file("linked"), folder.file(".qvrestore-Lk12Lk"));
    const qv::zip::PrivateFolder live(folder.path(), ".qvrestore-");
    ASSERT_TRUE(live.made());
    // The live restore may still need the database it set aside.
    fs::create_hard_link(path(), folder.file("billing.db.replaced-20261216-094500"));

    ASSERT_TRUE(GetParam().run(path(), elsewhere.file("Backup.zip")));
    std::set<std::string> kept{"billing.db", ".qvrestore-longer1", "qvrestore-Ab12Cd", "Notes", ".qvrestore-Lk12Lk",
                               live.path().filename().string(), "billing.db.replaced-20261216-094500"};
    if (GetParam().leaves != nullptr) kept.insert(GetParam().leaves);
    EXPECT_EQ(listing(), kept);
    EXPECT_TRUE(fs::is_directory(elsewhere.file("linked")));
}

TEST_P(AbandonedWorkFolders, SetAsideDatabasesGoWhenTheDatabaseInPlaceHoldsTheirDataAndStayWhenTheOnlyCopy) {
    // Killed before the restored file took the name: a second name of the database, or (where
    // the file system has no hard links) a copy of its bytes.
    fs::create_hard_link(path(), folder.file("billing.db.replaced-20261216-094500"));
    fs::copy_file(path(), folder.file("billing.db.replaced-20261216-094500-1"));
    // Killed after it: the earlier data exists nowhere else.
    const std::string earlier = "the billing data as it was before the restore";
    std::ofstream(folder.file("billing.db.replaced-20261215-170000")) << earlier;
    std::ofstream(folder.file("Gone.mdb.replaced-20261214-080000")) << earlier;
    std::ofstream(folder.file("billing.db.replaced-notes")) << "not a restore's name";

    ASSERT_TRUE(GetParam().run(path(), elsewhere.file("Backup.zip")));
    std::set<std::string> kept{"billing.db", "billing.db.replaced-20261215-170000", "Gone.mdb.replaced-20261214-080000",
                               "billing.db.replaced-notes"};
    if (GetParam().leaves != nullptr) kept.insert(GetParam().leaves);
    EXPECT_EQ(listing(), kept);
    EXPECT_EQ(qv::test::readFileBytes(folder.file("billing.db.replaced-20261215-170000")), earlier);

    std::vector<std::string> told;
    for (const qv::Message& message : shown()) {
        if (message.text.find("stopped before its end") != std::string::npos) told.push_back(message.text);
    }
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "A restore that was stopped before its end left the database as it was before that restore "
                       "in\n\n" + folder.file("Gone.mdb.replaced-20261214-080000").string() +
                       "\n\nThere is no database " + folder.file("Gone.mdb").string() +
                       " in its place, and it is the only copy of that data, so it is kept.  Once you are sure you no "
                       "longer need that data, delete the file.");
    EXPECT_NE(told[1].find(folder.file("billing.db.replaced-20261215-170000").string() +
                           "\n\nIt differs from the database in use, " + path().string() + ", and is the only copy"),
              std::string::npos)
        << told[1];
}

// A backup killed while it deflated the database leaves that copy beside its archive, and a
// restore killed after it extracted the database leaves it in the target folder: neither is the
// database's folder, and the next run or start removes each all the same.
TEST_P(AbandonedWorkFolders, WhatKilledBackupsAndRestoresLeftInOtherFoldersIsRemoved) {
    const fs::path database = path();
    const fs::path archive = elsewhere.file("Backup.zip");
    struct Killed {
        const char* prefix;
        const char* copy;   // what the work folder holds when the run is killed
        std::int64_t at;    // the progress position it is killed at
        std::function<void(const fs::path& folder, qv::Progress&)> run;
    };
    const Killed killedRuns[] = {
        {".qvbackup-", "database.deflated", 1,
         [&](const fs::path& folder, qv::Progress& progress) {
             WriteBackupArchive(database, {}, folder / "Friday.zip", false, &progress);
         }},
        {".qvrestore-", "QvData.mdb", 95,
         [&](const fs::path& folder, qv::Progress& progress) { RestoreDatabaseFromZip(archive, folder, "", &progress); }},
    };
    for (const Killed& killed : killedRuns) {
        const qv::test::TempFolder other;
        ASSERT_TRUE(killedPartWay([&](qv::Progress& progress) { killed.run(other.path(), progress); }, killed.at));
        ASSERT_EQ(workFolderHolding(other.path(), killed.prefix), std::set<std::string>{killed.copy});

        ASSERT_TRUE(GetParam().run(database, archive));
        EXPECT_EQ(namesIn(other.path()), std::set<std::string>{}) << killed.prefix;
        for (const std::string& name : GetProfileValueNames("Work Folders")) {
            EXPECT_NE(GetProfileString("Work Folders", name), other.path().string()) << "no longer noted";
        }
    }
}

// A folder noted by a killed run that cannot be reached now (a drive taken away) stays noted, and
// the first run that finds it again removes what is left there.
TEST_P(AbandonedWorkFolders, AFolderOutOfReachIsCleanedOnceItIsBack) {
    const qv::test::TempFolder drive;
    const fs::path archives = drive.file("backups");
    fs::create_directory(archives);
    const fs::path database = path();
    ASSERT_TRUE(killedPartWay(
        [&](qv::Progress& progress) { WriteBackupArchive(database, {}, archives / "Friday.zip", false, &progress); }, 1));
    fs::rename(archives, drive.file("unplugged"));

    ASSERT_TRUE(GetParam().run(database, elsewhere.file("Backup.zip")));
    fs::rename(drive.file("unplugged"), archives);
    ASSERT_EQ(workFolderHolding(archives, ".qvbackup-"), std::set<std::string>{"database.deflated"});
    ASSERT_TRUE(GetParam().run(database, elsewhere.file("Backup.zip")));
    EXPECT_EQ(namesIn(archives), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AbandonedWorkFolders,
    ::testing::Values(
        Trigger{"Restore",
                [](const fs::path& database, const fs::path& archive) {
                    return RestoreDatabaseFromZip(archive, database.parent_path(), "", nullptr).status.ok();
                },
                "QvData.mdb"},
        Trigger{"Backup",
                [](const fs::path& database, const fs::path& archive) {
                    return WriteBackupArchive(database, {}, archive.parent_path() / "Next.zip", true, nullptr).ok();
                },
                nullptr},
        Trigger{"Compact",
                [](const fs::path& database, const fs::path&) {
                    return RunDatabaseRepair(database.string(), "", {}, database.parent_path()).ok;
                },
                "QvData.bak"},
        Trigger{"Start",
                [](const fs::path& database, const fs::path&) {
                    DatabaseVerifyHooks hooks;
                    hooks.locate = [database] { return database.string(); };
                    return OpenAndVerifyDatabase(hooks);
                },
                nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
