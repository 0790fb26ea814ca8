// The main program's first start in its own process on a private home folder: the setup wizard
// (Program Setup, then Provider Information) is shown once, and a second start goes straight on.
// A second workstation pointed at that database joins it as it is: no update, no backup, no
// wizard for the practice already set up.
#include "e2e/tests/PrivateHomeTest.h"
#include "e2e/tests/ScopedVariable.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FirstRun : public PrivateHomeTest {
protected:
    FirstRun() : PrivateHomeTest("qv-e2e-first-run") {}

    // Starts the main program's start-up to its end; its exit status, and what it wrote in output_.
    int start() { return run({QV_FIRST_START_PROGRAM}); }
};

TEST_F(FirstRun, TheSetupWizardIsShownOnceAndNotOnTheNextStart) {
    ASSERT_EQ(start(), 0) << output_;
    EXPECT_NE(output_.find("Setup wizard \"Quorvia\": Program Setup, Provider Information; cancelled"), std::string::npos)
        << output_;
    ASSERT_EQ(start(), 0) << output_;
    EXPECT_EQ(output_.find("Setup wizard"), std::string::npos) << output_;
}

// The schema and every row of the database but those of the workstations' own [User Table].
std::string contentsBesideTheWorkstationRows(const fs::path& database) {
    qv::Database db;
    qv::OpenOptions readOnly;
    readOnly.readOnly = true;
    db.open(database, readOnly);
    std::string dump;
    std::vector<std::string> tables;
    qv::Statement schema = db.prepare("SELECT type, name, COALESCE(sql, '') FROM sqlite_master ORDER BY type, name");
    while (schema.step()) {
        dump += schema.getText(0) + " " + schema.getText(1) + ": " + schema.getText(2) + "\n";
        if (schema.getText(0) == "table" && schema.getText(1) != "User Table") tables.push_back(schema.getText(1));
    }
    for (const std::string& table : tables) {
        std::string values;
        qv::Statement columns = db.prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
        columns.bind(1, table);
        while (columns.step()) values += (values.empty() ? "quote(" : " || ' ' || quote(") + qv::quoteIdentifier(columns.getText(0)) + ")";
        qv::Statement rows = db.prepare("SELECT " + values + " FROM " + qv::quoteIdentifier(table) + " ORDER BY rowid");
        while (rows.step()) {
            const std::string row = rows.getText(0);
            if (table == "sqlite_sequence" && row.rfind("'User Table'", 0) == 0) continue;
            dump += table + ": " + row + "\n";
        }
    }
    return dump;
}

std::set<std::string> folderListing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST_F(FirstRun, ASecondWorkstationJoinsTheSharedDatabaseAsItIs) {
    ASSERT_EQ(start(), 0) << output_;
    const fs::path shared = mainDatabase();
    {
        // The first workstation set the practice up.
        qv::Database db;
        db.open(shared);
        db.execute("UPDATE \"Contract Table\" SET \"Box33Pin\" = '1234567893' WHERE \"ContractID\" = 0");
    }
    const std::string before = contentsBesideTheWorkstationRows(shared);
    const std::set<std::string> files = folderListing(shared.parent_path());

    // The second workstation: another user's home, whose "Database" setting names the shared file.
    const fs::path second = folder_ / "second";
    fs::create_directories(second / ".config/orvel-suite");
    std::ofstream(second / ".config/orvel-suite/registry.ini")
        << "[Software\\Orvel Consulting\\Quorvia\\Defaults]\n\"Database\"=\"" << shared.string() << "\"\n";
    const ScopedVariable secondHome("HOME", second.string());
    ASSERT_EQ(start(), 0) << output_;

    EXPECT_EQ(output_.find("The database is about to be updated"), std::string::npos) << output_;
    EXPECT_EQ(output_.find("Setup wizard"), std::string::npos) << output_;
    EXPECT_EQ(folderListing(shared.parent_path()), files) << "no backup beside the shared database";
    EXPECT_EQ(contentsBesideTheWorkstationRows(shared), before);
}

}  // namespace
