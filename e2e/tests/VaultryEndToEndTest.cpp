// The database utilities in their own process on the database a first start of the main
// program made, found through the main program's settings: refused while another process holds
// the database, done once it is free, and the result still the main program's database.
#include "platform/db/Database.h"
#include "platform/db/tests/HeldDatabase.h"
#include "platform/settings/DatabasePassword.h"
#include "e2e/tests/PrivateHomeTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Drives the database utilities as separate processes and judges them by exit status, by the text
// captured in output_ and by the rows and files they leave behind. Three of the tests first run
// the main program to create the database, plant rows through a connection of their own, and try
// each utility twice: inside a block where a holder keeps the database exclusively, then after
// that block has ended. The refused try must change nothing, and a last start of the main program
// must accept the result. The helpers open a new connection for each call, so they belong outside
// the holder's blocks.
class VaultryOnTheMainProgramsDatabase : public PrivateHomeTest {
protected:
    VaultryOnTheMainProgramsDatabase() : PrivateHomeTest("qv-e2e-vaultry") {}

    // The table name is quoted but the condition goes into the SQL as written, so callers quote
    // its columns and text themselves. The default condition 1 is true for every row and counts
    // the whole table. A count query yields one row even for an empty table, hence the single
    // step.
    std::int64_t rows(const std::string& table, const std::string& where = "1") {
        qv::Database db;
        db.open(mainDatabase());
        auto count = db.prepare("SELECT count(*) FROM " + qv::quoteIdentifier(table) + " WHERE " + where);
        count.step();
        return count.getInt64(0);
    }
    void execute(const std::string& sql) {
        qv::Database db;
        db.open(mainDatabase());
        db.execute(sql);
    }
};

TEST_F(VaultryOnTheMainProgramsDatabase, ClearsLocksOnlyWhenFreeAndCompactsWhatTheMainProgramStillOpens) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    ASSERT_TRUE(fs::is_regular_file(mainDatabase()));
    {
        qv::Database db;
        db.open(mainDatabase());
        db.execute(R"(INSERT INTO "Record Lock Table" ("lngPatientFID", "strUserName") VALUES (12, 'AB12'), (-1, 'AB12'))");
        db.execute(R"(INSERT INTO "User Table" ("ProgID", "ComputerName", "ComputerID") VALUES ('Quorvia', 'desk', 'AB12'))");
    }
    // Counted rather than assumed to be 1, so the later comparison holds whatever rows the first
    // start left in this table.
    const std::int64_t workstations = rows("User Table");

    {
        // The holder lives to the end of this block, so both refusals happen under the same lock
        // and the later runs of the same commands differ only in its absence.
        qv::Database holder = qvtest::holdExclusively(mainDatabase());
        EXPECT_EQ(run({QV_VAULTRY_DRIVER, "clear"}), 1);
        EXPECT_NE(output_.find("Opening Database: The database '"), std::string::npos) << output_;
        EXPECT_EQ(run({QV_VAULTRY_DRIVER, "compact"}), 1);
        EXPECT_NE(output_.find("The database file is currently in use:"), std::string::npos) << output_;
    }
    EXPECT_EQ(rows("Record Lock Table"), 2);
    EXPECT_EQ(rows("User Table"), workstations);
    // The backup copy appears only with a compaction that went through, so a refused one must
    // leave none.
    EXPECT_FALSE(fs::exists(mainDatabase().parent_path() / "QvData.bak"));

    EXPECT_EQ(run({QV_VAULTRY_DRIVER, "clear"}), 0) << output_;
    EXPECT_NE(output_.find("All patient and user locks have been cleared."), std::string::npos) << output_;
    EXPECT_EQ(rows("Record Lock Table"), 0);
    EXPECT_EQ(rows("User Table"), 0);

    EXPECT_EQ(run({QV_VAULTRY_DRIVER, "compact"}), 0) << output_;
    EXPECT_TRUE(fs::is_regular_file(mainDatabase().parent_path() / "QvData.bak"));
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
}

TEST_F(VaultryOnTheMainProgramsDatabase, BacksUpAndRestoresOnlyWhenFreeAndTheMainProgramStartsOnTheResult) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    // The doubled quote stores O'Neil, so the name also carries an apostrophe through backup and
    // restore.
    execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName") VALUES (1, 'O''Neil'))");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the backup reads the folder.
    std::ofstream(mainDatabase().parent_path() / "claim.qvc") << "memorized claim";
    const fs::path archive = home() / "Backup.zip";
    const fs::path folder = mainDatabase().parent_path();
    {
        qv::Database holder = qvtest::holdExclusively(mainDatabase());
        EXPECT_EQ(run({QV_VAULTRY_DRIVER, "backup", archive.string()}), 1);
        EXPECT_NE(output_.find("Checking for database availability"), std::string::npos) << output_;
    }
    EXPECT_FALSE(fs::exists(archive));
    ASSERT_EQ(run({QV_VAULTRY_DRIVER, "backup", archive.string()}), 0) << output_;

    // Row and file are both removed so that finding them again can only be the work of the
    // restore.
    execute(R"(DELETE FROM "Payer Table")");
    fs::remove(folder / "claim.qvc");
    {
        qv::Database holder = qvtest::holdExclusively(mainDatabase());
        EXPECT_EQ(run({QV_VAULTRY_DRIVER, "restore", archive.string(), folder.string()}), 1);
    }
    // Still 0 after the refused restore; the same table holds the row again once the restore
    // succeeds.
    EXPECT_EQ(rows("Payer Table"), 0);
    ASSERT_EQ(run({QV_VAULTRY_DRIVER, "restore", archive.string(), folder.string()}), 0) << output_;
    EXPECT_EQ(rows("Payer Table", "\"PayerName\" = 'O''Neil'"), 1);
    EXPECT_TRUE(fs::is_regular_file(folder / "claim.qvc"));
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
}

// Started by hand, each says what it is; a password typed on its command line, where every
// account can read it, is refused before any window opens, and not repeated.
TEST_F(VaultryOnTheMainProgramsDatabase, UtilitiesAnswerHelpAndRefuseAPasswordOnTheirCommandLine) {
    for (const char* program : {QV_VAULTRY_PROGRAM, QV_FENNICK_PROGRAM, QV_BRENLOW_PROGRAM, QV_QVMONITOR_PROGRAM}) {
        EXPECT_EQ(run({program, "--help"}), 0) << program;
        EXPECT_NE(output_.find("Usage: "), std::string::npos) << output_;
        // The status is the shared constant, which tells this refusal apart from an ordinary
        // failure.
        EXPECT_EQ(run({program, "DBPassword", "Secret 1"}), qv::kPasswordOnCommandLineStatus) << program;
        EXPECT_NE(output_.find("never taken from the command line"), std::string::npos) << output_;
        EXPECT_NE(output_.find("\"DBPassword -\""), std::string::npos) << output_;
        EXPECT_EQ(output_.find("Secret 1"), std::string::npos) << output_;
    }
}

TEST_F(VaultryOnTheMainProgramsDatabase, FennickAndBrenlowMergeOnlyWhenFreeAndTheMainProgramStartsOnTheResult) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    // Record 1 of each table is the one to be merged into record 2, and the patient and every
    // contract point at 1 beforehand.
    execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName") VALUES (1, 'Acme'), (2, 'ACME Inc');
               INSERT INTO "Physician Library Table" ("PhyRecID", "PhyName") VALUES (1, 'Dr O''Neil'), (2, 'O''Neil MD');
               INSERT INTO "Patient Table" ("PatientID", "ContractID", "bLockRecord", "PrimaryPayerFKey", "FacilityFID")
                   VALUES (1, 0, 0, 1, 1);
               UPDATE "Contract Table" SET "DfltBillingPhyFID" = 1;)");
    const struct {
        const char* program;
        const char* remaining;
    } cases[] = {{"Fennick", "Payer Table"}, {"Brenlow", "Physician Library Table"}};
    for (const auto& c : cases) {
        {
            // Taken anew for each utility and released before its second run, which needs the
            // database free.
            qv::Database holder = qvtest::holdExclusively(mainDatabase());
            EXPECT_EQ(run({QV_MERGE_DRIVER, c.program, "1", "2"}), 1) << c.program;
            EXPECT_NE(output_.find("This utility requires exclusive access to the Quorvia database"), std::string::npos)
                << output_;
            EXPECT_NE(output_.find("Could not open the database."), std::string::npos) << output_;
        }
        EXPECT_EQ(rows(c.remaining), 2) << c.program;
        ASSERT_EQ(run({QV_MERGE_DRIVER, c.program, "1", "2"}), 0) << output_;
        EXPECT_EQ(rows(c.remaining), 1) << c.program;
    }
    // Checked after both merges: the patient's references began as 1 and 1 and must now be 2 and
    // 2, so no reference is left on a removed record.
    EXPECT_EQ(rows("Patient Table", "\"PrimaryPayerFKey\" = 2 AND \"FacilityFID\" = 2"), 1);
    // The update above had no condition and set every contract to 1, so a count of 0 means none
    // still names the merged physician.
    EXPECT_EQ(rows("Contract Table", "\"DfltBillingPhyFID\" = 1"), 0);
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
}

}  // namespace
