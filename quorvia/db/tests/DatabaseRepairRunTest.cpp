// One compact-and-repair run on a sound database: its steps, the lock it holds throughout, the
// safety copy, and a refusal that changes nothing.
#include "quorvia/db/DatabaseRepair.h"

#include "platform/db/Database.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds a password-protected database with much free space in a temporary folder, runs
// RunDatabaseRepair on it and compares the files with what was there before. SetUp makes the
// database, and patients() reopens it with the password, so a count also shows that the file still
// opens under it. One test watches a successful run from inside its step callback, where a second
// connection tries to write; the other passes no callback and checks runs that are refused.
class RepairRun : public ::testing::Test {
protected:
    void SetUp() override {
        qv::Database db;
        qv::OpenOptions options;
        options.create = true;
        db.open(path(), options);
        db.execute("CREATE TABLE \"Patient Table\" (\"PatientID\" INTEGER PRIMARY KEY, \"Name\" TEXT)");
        // The 3000 names of 300 characters take about 900,000 bytes. Deleting all but 20 rows
        // leaves most of the file as free pages, so a compacted copy, with about 6,000 bytes of
        // names, falls far below a quarter of the size.
        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                   "INSERT INTO \"Patient Table\" SELECT i, printf('%.300c', 'x') FROM n");
        db.execute("DELETE FROM \"Patient Table\" WHERE \"PatientID\" > 20");
        db.setPassword("", "pw");
    }
    fs::path path() const { return folder.file("Office Data.mdb"); }
    std::int64_t patients() {
        qv::Database db;
        qv::OpenOptions options;
        options.password = "pw";
        db.open(path(), options);
        auto count = db.prepare("SELECT count(*) FROM \"Patient Table\"");
        count.step();
        return count.getInt64(0);
    }
    qv::test::TempFolder folder{"qv-repair-run"};
    qv::test::TempFolder temp{"qv-repair-temp"};
};

TEST_F(RepairRun, CompactsASoundDatabaseWhileHoldingItAndKeepsASafetyCopy) {
    const std::string original = qv::test::readFileBytes(path());
    const auto before = original.size();
    std::vector<RepairStep> steps;
    std::vector<bool> othersRefused;
    const RepairRunResult run = RunDatabaseRepair(path().string(), "pw", [&](RepairStep step) {
        steps.push_back(step);
        // Hold is recorded but not probed, so othersRefused gets five entries for the six steps.
        if (step == RepairStep::Hold) return;
        qv::Database other;
        qv::OpenOptions options;
        options.password = "pw";
        // The run waits for this callback to return, so its lock cannot be freed while the probe
        // waits; with no busy time the refusal comes at once.
        options.busyTimeout = std::chrono::milliseconds(0);
        try {
            other.open(path(), options);
            // Refused four times, this succeeds at the last step, Clean, and empties the table,
            // which is why patients() gives 0 below.
            other.execute("DELETE FROM \"Patient Table\"");
            othersRefused.push_back(false);
        } catch (const qv::DbError&) {
            othersRefused.push_back(true);
        }
    }, temp.path());
    ASSERT_TRUE(run.ok) << run.description;
    EXPECT_FALSE(run.rebuilt);
    EXPECT_EQ(steps, (std::vector<RepairStep>{RepairStep::Hold, RepairStep::Copy, RepairStep::Compact, RepairStep::BackUp,
                                              RepairStep::Replace, RepairStep::Clean}));
    // Until the replacement, no other program could write; after it the new file is free.
    EXPECT_EQ(othersRefused, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_LT(fs::file_size(path()), before / 4);
    EXPECT_EQ(patients(), 0);   // the write after the replacement landed in the compacted file
    // The safety copy is the database as it was, not the compacted result.
    EXPECT_TRUE(qv::test::readFileBytes(folder.file("QvData.bak")) == original)
        << fs::file_size(folder.file("QvData.bak")) << " bytes kept of " << before;
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("QvData.bak").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(path().string() + "-journal"));
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(RepairRun, RefusalsLeaveTheDatabaseAsItWas) {
    struct Case {
        const char* name;
        std::string password;
        bool holdElsewhere;
        RepairStep failed;
    };
    const Case cases[] = {
        {"held by another program", "pw", true, RepairStep::Hold},
        {"wrong password", "nope", false, RepairStep::Hold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<qv::Database> holder;
        if (c.holdElsewhere) {
            qv::OpenOptions options;
            options.exclusive = true;
            options.password = "pw";
            holder.emplace().open(path(), options);
        }
        const auto size = fs::file_size(path());
        const RepairRunResult run = RunDatabaseRepair(path().string(), c.password, {}, temp.path());
        // The exclusive holder must let go before the checks, or patients() could not open the
        // database.
        holder.reset();
        EXPECT_FALSE(run.ok);
        // A wrong password is reported as a failed Hold, just as a lock held elsewhere is, so the
        // run ends before the step that makes the safety copy.
        EXPECT_EQ(run.failed, c.failed);
        EXPECT_FALSE(run.description.empty());
        EXPECT_EQ(fs::file_size(path()), size);
        EXPECT_FALSE(fs::exists(folder.file("QvData.bak")));
        EXPECT_EQ(patients(), 20);
        EXPECT_TRUE(fs::is_empty(temp.path()));
    }
}

}  // namespace
