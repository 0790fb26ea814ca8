// Vaultry's compact: sizes in KB of 1000 bytes, the status of each step and the messages of a
// refused run.
#include "utilities/vaultry/core/CompactRepair.h"

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(CompactSizes, AreWholeKilobytesOfAThousandBytes) {
    qv::test::TempFolder folder("qv-vaultry-size");
    const std::pair<std::size_t, long> cases[] = {{999, 0}, {1999, 1}, {2500000, 2500}};
    for (const auto& [bytes, kilobytes] : cases) {
        const fs::path file = folder.write("f" + std::to_string(bytes), std::string(bytes, 'x'));
        EXPECT_EQ(vaultry::FileSizeKB(file.string()), kilobytes) << bytes;
    }
    EXPECT_EQ(vaultry::FileSizeKB((folder.path() / "missing.mdb").string()), 0);
    EXPECT_EQ(vaultry::FileSizeText(1200), "File Size: 1200 KB");
    EXPECT_EQ(vaultry::CompactedText(2500, 1200, true),
              "Before Compacting: 2500 KB\nAfter Compacting: 1200 KB\n\nDatabase has been successfully compacted and repaired.");
    EXPECT_EQ(vaultry::CompactedText(2500, 1200, false),
              "Before Compacting: 2500 KB\nAfter Compacting: 1200 KB\n\nDatabase has been successfully compacted.");
}

class VaultryCompact : public ::testing::Test {
protected:
    fs::path makeDatabase(const std::string& name) {
        const fs::path path = sandbox_.folder() / name;
        qvtest::createDatabase(path, "CREATE TABLE \"Payer Table\" (\"PayerKey\" INTEGER PRIMARY KEY, \"PayerName\" TEXT);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO \"Payer Table\" SELECT i, printf('%.500c', 'p') FROM n;"
                   "DELETE FROM \"Payer Table\" WHERE \"PayerKey\" > 5;");
        return path;
    }
    std::vector<std::string> texts() const {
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
    EXPECT_LT(*after, before);
    EXPECT_EQ(*after, vaultry::FileSizeKB(path.string()));
    EXPECT_EQ(statuses_, (std::vector<std::string>{"Copying current database to temporary location",
                                                   "Repairing/Compacting Database", "Deleting temporary database",
                                                   "Backing up current database",
                                                   "Copying repaired database to original location",
                                                   "Deleting temporary database"}));
    // The safety copy keeps its fixed name whatever the database is called.
    EXPECT_TRUE(fs::exists(sandbox_.folder() / "QvData.bak"));
    EXPECT_TRUE(texts().empty());
}

TEST_F(VaultryCompact, RefusedRunsSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<fs::path()> setUp;
        std::vector<std::string> shown;   // with <path> for the database path
    };
    std::optional<qv::Database> holder;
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
         {"Not a valid password.",
          "Database File: <path>\n\nCould not repair/compact the database.\n\nYour current database has not been modified."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.setUp();
        const std::size_t size = path.empty() ? 0 : fs::file_size(path);
        const std::size_t before = texts().size();
        EXPECT_FALSE(vaultry::CompactAndRepair(path.string(), status_).has_value());
        holder.reset();
        std::vector<std::string> expected;
        for (std::string text : c.shown) {
            if (const auto at = text.find("<path>"); at != std::string::npos) text.replace(at, 6, path.string());
            expected.push_back(text);
        }
        const std::vector<std::string> all = texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), expected);
        if (!path.empty()) EXPECT_EQ(fs::file_size(path), size);
        EXPECT_FALSE(fs::exists(sandbox_.folder() / "QvData.bak"));
    }
}

}  // namespace
