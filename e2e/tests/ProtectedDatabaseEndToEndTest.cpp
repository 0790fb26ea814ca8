// An office whose billing database is protected by a password, each program a process of its
// own in a private home folder: Quorvia, given the password, starts the analyzer with its own
// Tools command, and the analyzer stages and posts a remittance to the cent; the analyzer's
// command line takes the password from its standard input. The password is never an argument.
#include "e2e/tests/PrivateHomeTest.h"
#include "ediscope/posting/tests/BilledClaim.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "Secret 1";

class ProtectedDatabaseDay : public PrivateHomeTest {
protected:
    ProtectedDatabaseDay() : PrivateHomeTest("qv-e2e-protected") { fs::create_directories(work()); }

    fs::path work() const { return folder_ / "work"; }

    // The database of Quorvia's first start, with a patient's claim billed, then protected as
    // Quorvia protects it.
    fs::path protectedDatabase() {
        EXPECT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
        const fs::path database = mainDatabase();
        qv::Database db;
        db.open(database);
        db.execute(ediscope::testing::kBilledClaimSql);
        db.setPassword("", kPassword);
        return database;
    }

    fs::path remittance() const {
        const fs::path path = work() / "remit.835";
        std::ofstream(path, std::ios::binary) << ediscope::testing::kBilledClaimRemittance;
        return path;
    }

    // What the posting left in the database, read with its password.
    static std::vector<std::string> posted(const fs::path& database) {
        qv::Database db;
        qv::OpenOptions options;
        options.password = kPassword;
        db.open(database, options);
        std::vector<std::string> rows;
        for (const char* sql : {R"(SELECT b."CPT" || ' ' || p."PaymentClass" || ' ' || p."PaymentAmount" )"
                                R"(FROM "Billing Item Payments Table" AS p JOIN "Billing Item Table" AS b )"
                                R"(ON b."BillingItemID" = p."BillingItemFID" ORDER BY p."PaymentID")",
                                R"(SELECT "AmountPaid" || ' ' || "BalanceDue" FROM "Claim Form Table")"}) {
            qv::Statement query = db.prepare(sql);
            while (query.step()) rows.push_back(query.getText(0));
        }
        return rows;
    }
};

const std::vector<std::string> kPosted = {"99213 Insurance Pmt 1320000", "97110 Insurance Pmt 1920000",
                                          "99213 Contract Adj 330000", "97110 Contract Adj 480000", "4050000 0"};

// Quorvia's Tools, Ediscope Analyzer starts the analyzer found in the program folder. In place
// of the analyzer's bare windows, which nobody could work in here, the program folder holds a
// stand-in that runs the analyzer's windows with a clerk at the keyboard (ediscope_day_driver)
// and records its exit status: the password reaches it only through what Quorvia gives it.
TEST_F(ProtectedDatabaseDay, QuorviaStartsTheAnalyzerWhichStagesAndPostsTheRemittance) {
    const fs::path database = protectedDatabase();
    const fs::path remit = remittance();
    const fs::path programs = folder_ / "programs";
    const fs::path analyzerLog = work() / "analyzer.txt";
    const fs::path done = work() / "analyzer-status";
    fs::create_directories(programs);
    std::ofstream(programs / "ediscope") << "#!/bin/sh\n\"" << QV_EDISCOPE_DAY_DRIVER << "\" \"" << remit.string()
                                         << "\" > \"" << analyzerLog.string() << "\" 2>&1\necho $? > \""
                                         << done.string() << "\"\n";
    fs::permissions(programs / "ediscope", fs::perms::owner_all, fs::perm_options::replace);

    const fs::path log = work() / "quorvia.txt";
    qv::StartResult quorvia = qv::startProcess({QV_QUORVIA_DAY_DRIVER, "analyzer", programs.string(), done.string()}, {},
                                               {log, log}, qv::databasePasswordEnvironment(kPassword));
    ASSERT_TRUE(quorvia.started()) << quorvia.reason;
    ASSERT_TRUE(quorvia.process.waitForExit(std::chrono::seconds(240))) << qv::test::readFileBytes(log);
    EXPECT_EQ(quorvia.process.exitCode(), 0) << qv::test::readFileBytes(log);

    const std::string analyzer = qv::test::readFileBytes(analyzerLog);
    EXPECT_EQ(qv::test::readFileBytes(done), "0\n") << analyzer;
    EXPECT_TRUE(has(analyzer, "message: Import Complete.")) << analyzer;
    EXPECT_TRUE(has(analyzer, "Claims posted: 1")) << analyzer;
    EXPECT_FALSE(has(analyzer, "password")) << "never asked, never refused: " << analyzer;
    EXPECT_EQ(posted(database), kPosted);
}

// The analyzer's command line: "DBPassword -" and the password on standard input stage the
// remittance; without the password the run says how to give it and leaves the file as it was.
TEST_F(ProtectedDatabaseDay, TheAnalyzersCommandLineTakesThePasswordFromStandardInput) {
    const fs::path database = protectedDatabase();
    const fs::path remit = remittance();
    const std::string before = qv::test::readFileBytes(database);

    EXPECT_EQ(run({QV_EDISCOPE_PROGRAM, "/File", remit.string(), "/Detail", "Database"}), 1) << output_;
    EXPECT_TRUE(has(output_, qv::databasePasswordRefusal(database, false))) << output_;
    EXPECT_FALSE(has(output_, "modWriteToDB")) << output_;
    EXPECT_EQ(qv::test::readFileBytes(database), before);

    const fs::path input = work() / "password.txt";
    std::ofstream(input) << kPassword << "\n";
    // The shell only connects the file to the analyzer's standard input; the paths are its
    // positional arguments, never part of its command text.
    EXPECT_EQ(run({"/bin/sh", "-c", "exec \"$0\" /File \"$1\" /Detail Database DBPassword - < \"$2\"", QV_EDISCOPE_PROGRAM,
                   remit.string(), input.string()}),
              0)
        << output_;
    qv::Database db;
    qv::OpenOptions options;
    options.password = kPassword;
    db.open(database, options);
    qv::Statement staged = db.prepare(R"(SELECT "PaymentTraceNumber" || ' ' || "ClaimPaymentAmount" FROM "Claim Payment Table")");
    ASSERT_TRUE(staged.step()) << output_;
    EXPECT_EQ(staged.getText(0), "CHK100 3240000");
}

}  // namespace
