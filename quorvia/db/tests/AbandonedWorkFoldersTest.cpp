// What a restore, backup or compact killed before its end leaves beside the database (a whole
// copy of it in a private work folder, or the database a restore set aside) is removed by the next
// restore, compact or start, unless it is the only copy of its data; nothing else there is
// touched, and no run still alive loses its folder.
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include "platform/testing/FileBytes.h"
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
