// An office whose billing database is protected by a password, each program a process of its
// own in a private home folder: Quorvia, given the password, starts the analyzer that ships with
// its own Tools command, and the analyzer stages and posts a remittance to the cent, neither
// program's environment showing the password once read; the analyzer's command line takes the
// password from its standard input; Vaultry sets, changes and removes it; every program refuses
// one written on its command line. The password is never an argument.
#include "e2e/tests/PrivateDisplay.h"
#include "e2e/tests/PrivateHomeTest.h"
#include "ediscope/posting/tests/BilledClaim.h"
#include "platform/db/Database.h"
#include "platform/db/tests/HeldDatabase.h"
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

// The environment block a running program was started with, as /proc shows it to its owner.
std::string startingEnvironment(const std::string& pid) {
    return qv::test::readFileBytes(fs::path("/proc") / pid / "environ");
}

// The Quorvia that ships, its Tools, Ediscope Analyzer starting the analyzer that ships beside
// it, with a clerk at both programs' windows (e2e/clerk, loaded by Qt as an input plugin), on a
// display of their own: the password reaches the analyzer only through what Quorvia gives it, and
// neither program's environment shows it once read.
TEST_F(ProtectedDatabaseDay, QuorviaStartsTheAnalyzerWhichStagesAndPostsTheRemittance) {
    const fs::path database = protectedDatabase();
    const fs::path clerk = work() / "clerk";
    fs::create_directories(clerk);
    // The analyzer opens its windows only where a person could see them.
    const PrivateDisplay display(work());
    ASSERT_FALSE(display.name().empty()) << qv::test::readFileBytes(work() / "xvfb.txt");
    ScopedVariable onTheDisplay("DISPLAY", display.name());
    ScopedVariable drawnThere("QT_QPA_PLATFORM", std::nullopt);
    ScopedVariable plugins("QT_PLUGIN_PATH", std::string(QV_E2E_PLUGINS));
    ScopedVariable clerkPlugin("QT_QPA_GENERIC_PLUGINS", std::string("analyzer_clerk"));
    ScopedVariable clerkFolder("QV_CLERK_FOLDER", clerk.string());
    ScopedVariable clerkRemittance("QV_CLERK_REMITTANCE", remittance().string());

    const fs::path log = work() / "quorvia.txt";
    qv::StartResult quorvia =
        qv::startProcess({QV_QUORVIA_PROGRAM}, {}, {log, log}, qv::databasePasswordEnvironment(kPassword));
    ASSERT_TRUE(quorvia.started()) << quorvia.reason;
    const bool analyzerUp = eventually([&] { return fs::exists(clerk / "ready"); }, std::chrono::seconds(180));
    if (analyzerUp) {
        std::string analyzer = qv::test::readFileBytes(clerk / "ready");
        analyzer.erase(analyzer.find_last_not_of('\n') + 1);
        EXPECT_EQ(fs::read_symlink(fs::path("/proc") / analyzer / "exe"), fs::canonical(QV_EDISCOPE_PROGRAM));
        for (const std::string& pid : {analyzer, std::to_string(quorvia.process.pid())}) {
            const std::string environment = startingEnvironment(pid);
            EXPECT_TRUE(has(environment, "QV_CLERK_FOLDER=")) << "the environment of " << pid << " was read";
            EXPECT_FALSE(has(environment, qv::kDatabasePasswordVariable)) << pid;
            EXPECT_FALSE(has(environment, kPassword)) << pid;
        }
        std::ofstream(clerk / "go") << "go\n";
    }
    const bool ended = quorvia.process.waitForExit(std::chrono::seconds(240));
    ASSERT_TRUE(analyzerUp && ended) << qv::test::readFileBytes(log);
    EXPECT_EQ(quorvia.process.exitCode(), 0) << qv::test::readFileBytes(log);
    EXPECT_TRUE(has(qv::test::readFileBytes(clerk / "told.txt"), "Claims posted: 1")) << qv::test::readFileBytes(log);
    EXPECT_FALSE(has(qv::test::readFileBytes(log), "password")) << "never asked, never refused";
    EXPECT_EQ(posted(database), kPosted);
}

// Every program that takes the database password refuses one written on its command line, in
// every spelling of the switch, before it opens anything, with the same words and the same exit
// status, and does not repeat it.
TEST_F(ProtectedDatabaseDay, EveryProgramRefusesAPasswordOnItsCommandLineInEverySpelling) {
    for (const char* program : {QV_VAULTRY_PROGRAM, QV_FENNICK_PROGRAM, QV_BRENLOW_PROGRAM, QV_QVMONITOR_PROGRAM,
                                QV_QVLINK_PROGRAM, QV_QVIMPEXP_PROGRAM, QV_EDISCOPE_PROGRAM, QV_PORTAVA_PROGRAM}) {
        for (const char* spelling : {"DBPassword", "dbpassword", "/DBPASSWORD", "-DBPassword"}) {
            SCOPED_TRACE(std::string(program) + " " + spelling);
            EXPECT_EQ(run({program, spelling, kPassword}), qv::kPasswordOnCommandLineStatus) << output_;
            EXPECT_TRUE(has(output_, qv::passwordOnCommandLineRefusal())) << output_;
            EXPECT_FALSE(has(output_, kPassword)) << output_;
        }
    }
}

// Vaultry's command line sets, changes and removes the password, the passwords on standard input
// (the old one also from "DBPassword -" or QUORVIA_DBPASSWORD), and refuses while another program
// holds the database.
TEST_F(ProtectedDatabaseDay, VaultrysCommandLineSetsChangesAndRemovesThePassword) {
    EXPECT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    const fs::path database = mainDatabase();
    const auto vaultry = [&](const std::vector<std::string>& arguments, const std::string& input) {
        const fs::path typed = work() / "typed.txt";
        std::ofstream(typed) << input;
        // The shell only connects the file to Vaultry's standard input; the paths are its
        // positional arguments, never part of its command text.
        std::vector<std::string> command{"/bin/sh", "-c", "f=$1; shift; exec \"$@\" < \"$f\"", "sh", typed.string(),
                                         QV_VAULTRY_PROGRAM};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return run(command);
    };
    const auto opensWith = [&](const std::string& password) {
        qv::Database db;
        try {
            db.open(database, {.readOnly = true, .password = password});
        } catch (const qv::DbError&) {
            return false;
        }
        return true;
    };

    EXPECT_EQ(vaultry({"/ChangePassword"}, std::string(kPassword) + "\n" + kPassword + "\n"), 0) << output_;
    EXPECT_TRUE(has(output_, "The database password has been set.")) << output_;
    EXPECT_FALSE(opensWith("")) << "protected";
    EXPECT_TRUE(opensWith(kPassword));

    // Read only while nothing holds it: closing any file of this process drops its locks there.
    const std::string before = qv::test::readFileBytes(database);
    {
        qv::Database holder = qvtest::holdExclusively(database, kPassword);
        EXPECT_EQ(vaultry({"/ChangePassword"}, std::string(kPassword) + "\nOther 2\nOther 2\n"), 1) << output_;
        EXPECT_TRUE(has(output_, "Changing the database password:")) << output_;
    }
    EXPECT_EQ(qv::test::readFileBytes(database), before);

    EXPECT_EQ(vaultry({"dbpassword", "-", "/changepassword"}, std::string(kPassword) + "\nOther 2\nOther 2\n"), 0)
        << output_;
    EXPECT_TRUE(has(output_, "The database password has been changed.")) << output_;
    EXPECT_TRUE(opensWith("Other 2"));
    EXPECT_FALSE(opensWith(kPassword));

    {
        ScopedVariable given(qv::kDatabasePasswordVariable, std::string("Other 2"));
        EXPECT_EQ(vaultry({"/ChangePassword"}, "\n\n"), 0) << output_;
    }
    EXPECT_TRUE(has(output_, "The database password has been removed.")) << output_;
    EXPECT_TRUE(opensWith("anything"));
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
