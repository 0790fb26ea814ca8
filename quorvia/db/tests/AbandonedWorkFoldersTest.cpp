// What a restore, backup or compact killed before its end leaves beside the database (a whole
// copy of it in a private work folder) is removed by the next restore, compact or start; nothing
// else there is touched, and no run still alive loses its folder.
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include "platform/zip/Zip.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/DatabaseBackup.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/DatabaseRepair.h"

#include <gtest/gtest.h>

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

TEST_P(AbandonedWorkFolders, AreRemovedAndNothingElse) {
    for (const char* name : {".qvrestore-Ab12Cd", ".qvbackup-Zz99Yy", "quorvia-repair-Qq11Ww"}) folderWithACopy(name);
    // Not ours to remove: other names, a link of a work folder's name, the folder of a live run.
    for (const char* name : {".qvrestore-longer1", "qvrestore-Ab12Cd", "Notes"}) folderWithACopy(name);
    fs::create_directory(elsewhere.file("linked"));
    fs::create_directory_symlink(elsewhere.file("linked"), folder.file(".qvrestore-Lk12Lk"));
    const qv::zip::PrivateFolder live(folder.path(), ".qvrestore-");
    ASSERT_TRUE(live.made());

    ASSERT_TRUE(GetParam().run(path(), elsewhere.file("Backup.zip")));
    std::set<std::string> kept{"billing.db", ".qvrestore-longer1", "qvrestore-Ab12Cd", "Notes", ".qvrestore-Lk12Lk",
                               live.path().filename().string()};
    if (GetParam().leaves != nullptr) kept.insert(GetParam().leaves);
    EXPECT_EQ(listing(), kept);
    EXPECT_TRUE(fs::is_directory(elsewhere.file("linked")));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AbandonedWorkFolders,
    ::testing::Values(
        Trigger{"Restore",
                [](const fs::path& database, const fs::path& archive) {
                    return RestoreDatabaseFromZip(archive, database.parent_path(), "", nullptr).status.ok();
                },
                "QvData.mdb"},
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
