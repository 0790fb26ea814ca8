// The main program and the analyzer as a user runs them, each a process of its own, in a private
// home folder with nothing but the defaults: the main program's first start makes the billing
// database, the analyzer finds it and stages a remittance there. Without a usable database the
// analyzer still writes its whole report and says which database it looked for and why it could
// not use it. Its command line tells on the error stream, also where a display is.
#include "e2e/tests/PrivateHomeTest.h"
#include "e2e/tests/ScopedVariable.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Where the user keeps the settings and data: only HOME, as on most desktops, or XDG folders
// of their own outside the home folder.
enum class Layout { HomeOnly, XdgFolders };

// A user of their own for one test: a home folder, the XDG folders of the layout, a runtime
// folder, and a folder of files to analyze. Programs started for them see only these.
class PrivateUser {
public:
    explicit PrivateUser(Layout layout) : layout_(layout) {
        for (const fs::path& made : {home(), work()}) fs::create_directories(made);
        makeRuntimeFolder(folder_.path() / "run");
        if (layout_ == Layout::XdgFolders) {
            fs::create_directories(folder_.path() / "xdg-config");
            fs::create_directories(folder_.path() / "xdg-data");
        }
    }

    fs::path root() const { return folder_.path(); }
    fs::path home() const { return folder_.path() / "home"; }
    fs::path work() const { return folder_.path() / "work"; }
    fs::path dataFolder() const {
        return layout_ == Layout::XdgFolders ? folder_.path() / "xdg-data" : home() / ".local/share";
    }
    fs::path settingsFolder() const {
        return (layout_ == Layout::XdgFolders ? folder_.path() / "xdg-config" : home() / ".config") / "orvel-suite";
    }
    fs::path defaultDatabase() const { return dataFolder() / "orvel-suite/Quorvia/QvData.mdb"; }

    // A copy of one of the analyzer's remittance fixtures among the user's files.
    fs::path remittance(const std::string& fixture, const std::string& as) const {
        const fs::path path = work() / as;
        fs::copy_file(fs::path(QV_REMITTANCES) / fixture, path, fs::copy_options::overwrite_existing);
        return path;
    }

    // The "Database" setting as the programs read it.
    std::optional<std::string> configuredDatabase() const {
        const ScopedVariable user("QV_USER_SETTINGS_DIR", settingsFolder().string());
        const auto value = qv::SettingsStore(qv::SettingsRoot::CurrentUser).read(qv::kBillingDatabaseKey, "Database");
        if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
        return std::get<std::string>(*value);
    }
    void setDatabase(const std::string& path) const {
        const ScopedVariable user("QV_USER_SETTINGS_DIR", settingsFolder().string());
        ASSERT_TRUE(qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(qv::kBillingDatabaseKey, "Database", path));
    }

    // Runs the program with the user's environment and nothing else of ours. Unprivileged, a
    // program started by root runs as the user nobody, for whom a file's mode holds.
    Outcome run(const std::vector<std::string>& arguments, bool unprivileged = false) const {
        std::vector<std::string> environment = {"HOME=" + home().string(),
                                                "XDG_RUNTIME_DIR=" + (folder_.path() / "run").string(),
                                                "QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8"};
        if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
        if (layout_ == Layout::XdgFolders) {
            environment.push_back("XDG_CONFIG_HOME=" + (folder_.path() / "xdg-config").string());
            environment.push_back("XDG_DATA_HOME=" + (folder_.path() / "xdg-data").string());
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);

        const fs::path outputFile = folder_.path() / "output.txt";
        const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (output < 0) return {};
        const bool dropPrivileges = unprivileged && ::geteuid() == 0;
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
            const int input = ::open("/dev/null", O_RDONLY);
            if (input >= 0) ::dup2(input, STDIN_FILENO);
            if (dropPrivileges && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(126);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(output);
        Outcome outcome;
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) return outcome;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.output = qv::test::readFileBytes(outputFile);
        return outcome;
    }

    // Lets the user nobody read the user's files and write in the folder of files to analyze,
    // and gives back a copy of the analyzer that nobody may run wherever the build lies.
    fs::path openToOthers() const {
        const fs::path program = folder_.path() / "bin/ediscope";
        fs::create_directories(program.parent_path());
        fs::copy_file(QV_EDISCOPE_PROGRAM, program);
        const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(folder_.path(), readable);
        for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
            if (entry.is_directory()) {
                fs::permissions(entry.path(), readable);
            } else if (entry.path() != program) {
                fs::permissions(entry.path(), fs::perms::others_read | fs::perms::group_read, fs::perm_options::add);
            }
        }
        fs::permissions(program, readable);
        fs::permissions(work(), fs::perms::all);
        return program;
    }

private:
    Layout layout_;
    qv::test::TempFolder folder_{"qv-e2e"};
};

// The report beside the file, checked for the lines every whole report ends with.
void expectWholeReport(const fs::path& analyzed) {
    const std::string report = qv::test::readFileBytes(analyzed.string() + ".analyzed.txt");
    const std::string trailer = "----------------------------------------------------\r\nEnd of Output\r\nEDI Ediscope - Version 1.0.0\r\n";
    ASSERT_GE(report.size(), trailer.size()) << report;
    EXPECT_EQ(report.substr(report.size() - trailer.size()), trailer) << report;
}

// Patient 5 (DOE) billed claim 1001 with an office visit and a panel; charges in ten-thousandths.
void billClaim1001ToDoe(const fs::path& database, std::int64_t visit, std::int64_t panel) {
    qv::Database db;
    db.open(database);
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (5, 'DOE', 0))");
    db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
               R"(VALUES (1001, 5, ?1, 0, ?1))")
        .bind(1, visit + panel)
        .step();
    db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Charges", "AmountPaid") )"
               R"(VALUES (1001, 5, '99213', '2023-01-05', ?1, 0), (1001, 5, '80053', '2023-01-05', ?2, 0))")
        .bind(1, visit)
        .bind(2, panel)
        .step();
}

std::vector<std::string> texts(qv::Database& db, const std::string& sql) {
    std::vector<std::string> result;
    qv::Statement query = db.prepare(sql);
    while (query.step()) result.push_back(query.getText(0));
    return result;
}

class FirstStartThenAnalysis : public ::testing::TestWithParam<Layout> {};

TEST_P(FirstStartThenAnalysis, StagesTheRemittanceInTheDatabaseTheMainProgramMade) {
    const PrivateUser user(GetParam());
    const Outcome start = user.run({QV_FIRST_START_PROGRAM});
    ASSERT_EQ(start.status, 0) << start.output;
    const fs::path database = user.defaultDatabase();
    ASSERT_TRUE(fs::is_regular_file(database));
    EXPECT_EQ(user.configuredDatabase(), database.string()) << "named for the other programs";

    const fs::path remit = user.remittance("835-claim-with-service-lines.x12", "remit.835");
    const Outcome analysis = user.run({QV_EDISCOPE_PROGRAM, "/File", remit.string(), "/Detail", "1"});
    EXPECT_EQ(analysis.status, 0) << analysis.output;
    EXPECT_EQ(analysis.output, "") << "nothing to say about a sound remittance";
    expectWholeReport(remit);
    const Outcome viewed = user.run({QV_EDISCOPE_PROGRAM, "/File", remit.string() + ".analyzed.txt"});
    EXPECT_EQ(viewed.status, 0) << viewed.output;
    EXPECT_EQ(viewed.output, "") << "a report is only viewed, never taken for an analysis cut short";

    qv::Database db;
    db.open(database);
    EXPECT_EQ(texts(db, "SELECT ClaimFID || ' ' || PatientLastName FROM \"Claim Payment Table\" ORDER BY ClaimPaymentLinkID"),
              (std::vector<std::string>{"1001 DOE", "777 ROE"}));
    EXPECT_EQ(texts(db, "SELECT CompositeProcedureCode FROM \"Service Line Payment Table\" ORDER BY ServicePaymentLinkID"),
              (std::vector<std::string>{"99213", "80053", "97110"}));
}

INSTANTIATE_TEST_SUITE_P(Users, FirstStartThenAnalysis, ::testing::Values(Layout::HomeOnly, Layout::XdgFolders),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param == Layout::HomeOnly ? "HomeOnly" : "XdgFolders");
                         });

// The road of a remittance: the main program makes the database, the billed claim is there, the
// analyzer stages the 835, and the apply command (run headless by the posting driver) posts it
// once. The same remittance sent again under another check is held back whole and named: what
// the first check paid is neither paid nor adjusted again.
TEST(FirstStartAnalysisThenPosting, PostsThePaymentsIntoTheBillingTablesOnce) {
    const PrivateUser user(Layout::HomeOnly);
    const Outcome start = user.run({QV_FIRST_START_PROGRAM});
    ASSERT_EQ(start.status, 0) << start.output;
    const fs::path database = user.defaultDatabase();
    std::int64_t first = 0;
    {
        qv::Database db;
        db.open(database);
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (5, 'DOE', 0))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                   R"(VALUES (1001, 5, 5000000, 0, 5000000))");
        db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Charges", "AmountPaid", )"
                   R"("LineItemGUID") VALUES (1001, 5, '99213', '2023-01-05', 3000000, 0, '{00000000-0000-0000-0000-000000000001}'), )"
                   R"((1001, 5, '80053', '2023-01-05', 2000000, 0, '{00000000-0000-0000-0000-000000000002}'))");
        first = db.lastInsertId() - 1;
    }
    const std::string l1 = std::to_string(first), l2 = std::to_string(first + 1);
    const std::vector<std::string> rows = {l1 + " Insurance Pmt 2300000 CHK12345", l2 + " Insurance Pmt 1500000 CHK12345",
                                           l1 + " Contract Adj 200000 CHK12345", l2 + " Contract Adj 500000 CHK12345"};
    const auto expectPostedOnce = [&](const std::string& when) {
        qv::Database db;
        db.open(database);
        EXPECT_EQ(texts(db, R"(SELECT "BillingItemFID" || ' ' || "PaymentClass" || ' ' || "PaymentAmount" || ' ' || "PaymentRef1" )"
                            R"(FROM "Billing Item Payments Table" ORDER BY "PaymentID")"),
                  rows)
            << when;
        EXPECT_EQ(texts(db, R"(SELECT "AmountPaid" || ' ' || "CurrencyCol2" || ' ' || "CurrencyCol3" || ' ' || "ResponsibleParty" )"
                            R"(FROM "Billing Item Table" ORDER BY "BillingItemID")"),
                  (std::vector<std::string>{"2500000 2300000 200000 3", "2000000 1500000 500000 3"}))
            << when;
        EXPECT_EQ(texts(db, R"(SELECT "AmountPaid" || ' ' || "BalanceDue" || ' ' || "ClaimStatus" FROM "Claim Form Table")"),
                  (std::vector<std::string>{"4500000 500000 Accepted"}))
            << when;
    };
    const fs::path remit = user.remittance("835-claim-with-service-lines.x12", "remit 'one'.835");
    const Outcome analysis = user.run({QV_EDISCOPE_PROGRAM, "/File", remit.string(), "/Detail", "1"});
    ASSERT_EQ(analysis.status, 0) << analysis.output;
    for (int run = 0; run < 2; ++run) {
        const Outcome posting = user.run({QV_POSTING_DRIVER});
        ASSERT_EQ(posting.status, 0) << posting.output;
        expectPostedOnce("run " + std::to_string(run));
    }

    const fs::path resent = user.work() / "resent.835";
    {
        std::string text = qv::test::readFileBytes(remit.string());
        const std::string check = "TRN*1*CHK12345*";
        ASSERT_NE(text.find(check), std::string::npos);
        text.replace(text.find(check), check.size(), "TRN*1*CHK67890*");
        std::ofstream(resent, std::ios::binary) << text;
    }
    const Outcome again = user.run({QV_EDISCOPE_PROGRAM, "/File", resent.string(), "/Detail", "1"});
    ASSERT_EQ(again.status, 0) << again.output;
    const Outcome held = user.run({QV_POSTING_DRIVER});
    EXPECT_EQ(held.status, 1) << held.output;
    EXPECT_NE(held.output.find("patient control number 1001-AB, DOE, JOHN Q:"), std::string::npos) << held.output;
    EXPECT_NE(held.output.find("paid before by check CHK12345 of "), std::string::npos) << held.output;
    expectPostedOnce("the same remittance under another check");
}

// A remittance that contradicts itself: one adjustment keyed ten times too large. The analyzer's
// report says the claim does not balance, and posting holds it back whole, names it, and ends
// with a failing exit status; nothing of the money changes.
TEST(FirstStartAnalysisThenPosting, AClaimThatDoesNotBalanceIsHeldBackAndNamed) {
    const PrivateUser user(Layout::HomeOnly);
    const Outcome start = user.run({QV_FIRST_START_PROGRAM});
    ASSERT_EQ(start.status, 0) << start.output;
    const fs::path database = user.defaultDatabase();
    billClaim1001ToDoe(database, 3000000, 2000000);
    const fs::path remit = user.work() / "remit.835";
    {
        std::string text = qv::test::readFileBytes((fs::path(QV_REMITTANCES) / "835-claim-with-service-lines.x12").string());
        const std::string keyed = "CAS*CO*45*50~", mistyped = "CAS*CO*45*500~";
        ASSERT_NE(text.find(keyed), std::string::npos);
        text.replace(text.find(keyed), keyed.size(), mistyped);
        std::ofstream(remit, std::ios::binary) << text;
    }
    const Outcome analysis = user.run({QV_EDISCOPE_PROGRAM, "/File", remit.string(), "/Detail", "1"});
    ASSERT_EQ(analysis.status, 0) << analysis.output;
    const std::string report = qv::test::readFileBytes(remit.string() + ".analyzed.txt");
    EXPECT_NE(report.find("THE CLAIM DOES NOT BALANCE: it is held back from posting."), std::string::npos) << report;
    EXPECT_NE(report.find("service line 2 (80053): charge less payment (SVC02 - SVC03) against its adjustments (CAS): "
                          "50.00 against 500.00, a difference of -450.00"),
              std::string::npos)
        << report;

    const Outcome posting = user.run({QV_POSTING_DRIVER});
    EXPECT_EQ(posting.status, 1) << posting.output;
    EXPECT_NE(posting.output.find("patient control number 1001-AB, DOE, JOHN Q:"), std::string::npos) << posting.output;
    qv::Database db;
    db.open(database);
    EXPECT_EQ(texts(db, R"(SELECT COUNT(*) || '' FROM "Billing Item Payments Table")"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(texts(db, R"(SELECT "AmountPaid" || ' ' || "BalanceDue" FROM "Claim Form Table")"),
              (std::vector<std::string>{"0 5000000"}));
}

// One claim's prior authorization (REF*G1) longer than its staging column: the command line names
// that claim, its segment and element on the error stream and in the report, and stages the other,
// which then posts to the cent while the posting names the claim set aside.
TEST(FirstStartAnalysisThenPosting, AClaimWithAnElementTooLongIsSetAsideAndTheOtherPosts) {
    const PrivateUser user(Layout::HomeOnly);
    const Outcome start = user.run({QV_FIRST_START_PROGRAM});
    ASSERT_EQ(start.status, 0) << start.output;
    const fs::path database = user.defaultDatabase();
    billClaim1001ToDoe(database, 3000000, 2000000);
    const fs::path remit = user.work() / "remit.835";
    const std::string authorization(31, '4');
    {
        std::string text = qv::test::readFileBytes((fs::path(QV_REMITTANCES) / "835-claim-with-service-lines.x12").string());
        const std::string given = "REF*G1*AUTH42~";
        ASSERT_NE(text.find(given), std::string::npos);
        text.replace(text.find(given), given.size(), "REF*G1*" + authorization + "~");
        std::ofstream(remit, std::ios::binary) << text;
    }
    const std::string problem = "REF*G1, element REF02: \"" + authorization + "\" has 31 characters, more than the 30 the staging keeps";
    const Outcome analysis = user.run({QV_EDISCOPE_PROGRAM, "/File", remit.string(), "/Detail", "1"});
    ASSERT_EQ(analysis.status, 0) << analysis.output;
    EXPECT_NE(analysis.output.find("NOTICE: 1 of the claims in the 835 file was set aside whole and not staged"), std::string::npos)
        << analysis.output;
    EXPECT_NE(analysis.output.find("patient control number Z000777Z99, ROE, JANE:"), std::string::npos) << analysis.output;
    EXPECT_NE(analysis.output.find(problem), std::string::npos) << analysis.output;
    EXPECT_EQ(analysis.output.find("modWriteToDB"), std::string::npos) << analysis.output;
    const std::string report = qv::test::readFileBytes(remit.string() + ".analyzed.txt");
    EXPECT_NE(report.find("Patient Control Number: Z000777Z99 (ROE, JANE)\r\n    " + problem), std::string::npos) << report;

    // The posting, a process of its own, names the claim set aside from the staging: money of the
    // remittance is left unposted, so it fails.
    const Outcome posting = user.run({QV_POSTING_DRIVER});
    EXPECT_EQ(posting.status, 1) << posting.output;
    EXPECT_TRUE(has(posting.output, "patient control number Z000777Z99, ROE, JANE:")) << posting.output;
    EXPECT_TRUE(has(posting.output, problem)) << posting.output;
    qv::Database db;
    db.open(database);
    EXPECT_EQ(texts(db, R"(SELECT "PaymentClass" || ' ' || "PaymentAmount" FROM "Billing Item Payments Table" ORDER BY "PaymentID")"),
              (std::vector<std::string>{"Insurance Pmt 2300000", "Insurance Pmt 1500000", "Contract Adj 200000",
                                        "Contract Adj 500000"}));
    EXPECT_EQ(texts(db, R"(SELECT "AmountPaid" || ' ' || "BalanceDue" FROM "Claim Form Table")"),
              (std::vector<std::string>{"4500000 500000"}));
}

// Two workstations analyze two remittances before either posts, and the staging holds the later
// one. Posting the first analysis tells whose analysis replaced it and what to do, posts nothing
// and fails; the later one posts its own claim; the first file analyzed again then posts too.
TEST(FirstStartAnalysisThenPosting, TwoAnalysesAtOnceEachPostTheirOwnOrAreToldWhatReplacedThem) {
    const PrivateUser user(Layout::HomeOnly);
    const Outcome start = user.run({QV_FIRST_START_PROGRAM});
    ASSERT_EQ(start.status, 0) << start.output;
    const fs::path database = user.defaultDatabase();
    billClaim1001ToDoe(database, 3000000, 2000000);
    {
        qv::Database db;
        db.open(database);
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                   R"(VALUES (1002, 5, 5000000, 0, 5000000))");
        db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Charges", "AmountPaid") )"
                   R"(VALUES (1002, 5, '99213', '2023-01-05', 3000000, 0), (1002, 5, '80053', '2023-01-05', 2000000, 0))");
    }
    const fs::path first = user.remittance("835-claim-with-service-lines.x12", "first.835");
    const fs::path second = user.work() / "second.835";
    {
        std::string text = qv::test::readFileBytes(first.string());
        for (const auto& [given, other] : {std::pair<std::string, std::string>{"CLP*1001-AB*", "CLP*1002-AB*"},
                                           std::pair<std::string, std::string>{"TRN*1*CHK12345*", "TRN*1*CHK67890*"}}) {
            ASSERT_NE(text.find(given), std::string::npos) << given;
            text.replace(text.find(given), given.size(), other);
        }
        std::ofstream(second, std::ios::binary) << text;
    }
    // The key the analysis staged under, as its window would note it.
    const auto analyze = [&](const fs::path& remit) {
        const Outcome analysis = user.run({QV_EDISCOPE_PROGRAM, "/File", remit.string(), "/Detail", "1"});
        EXPECT_EQ(analysis.status, 0) << analysis.output;
        qv::Database db;
        db.open(database);
        EXPECT_EQ(texts(db, R"(SELECT "FileName" FROM "Remittance Staging Table")"), std::vector<std::string>{remit.string()});
        const std::vector<std::string> keys = texts(db, R"(SELECT "StagingKey" FROM "Remittance Staging Table")");
        return keys.empty() ? std::string() : keys.front();
    };
    const auto posted = [&] {
        qv::Database db;
        db.open(database);
        return texts(db, R"(SELECT "ClaimFID" || ' ' || "PaymentRef1" || ' ' || COUNT(*) FROM "Billing Item Payments Table" )"
                         R"(GROUP BY "ClaimFID", "PaymentRef1" ORDER BY "ClaimFID")");
    };
    const std::string firstKey = analyze(first);
    const std::string secondKey = analyze(second);
    ASSERT_FALSE(firstKey.empty());
    ASSERT_NE(firstKey, secondKey);

    const Outcome replaced = user.run({QV_POSTING_DRIVER, firstKey});
    EXPECT_EQ(replaced.status, 1) << replaced.output;
    EXPECT_TRUE(has(replaced.output, "The remittance shown here is no longer staged: the analysis of \"" +
                                         second.string() + "\" by "))
        << replaced.output;
    EXPECT_TRUE(has(replaced.output, "replaced it.  Nothing was posted.  Analyze the file again, then post it.")) << replaced.output;
    EXPECT_FALSE(has(replaced.output, "nothing new")) << replaced.output;
    EXPECT_EQ(posted(), std::vector<std::string>{});

    const Outcome own = user.run({QV_POSTING_DRIVER, secondKey});
    EXPECT_EQ(own.status, 0) << own.output;
    EXPECT_EQ(posted(), std::vector<std::string>{"1002 CHK67890 4"});

    const Outcome again = user.run({QV_POSTING_DRIVER, analyze(first)});
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(posted(), (std::vector<std::string>{"1001 CHK12345 4", "1002 CHK67890 4"}));
}

// A Medicare crossover as an office receives it: Medicare pays first and forwards the claim, the
// Medigap plan's 835 restates Medicare's adjudication (OA-23) and pays the coinsurance. Both post
// with the options as shipped, the claim is paid to the cent, and posting the plan's file again
// changes nothing.
TEST(FirstStartAnalysisThenPosting, AMedigapCrossoverPostsAfterMedicareToTheCent) {
    const PrivateUser user(Layout::HomeOnly);
    const Outcome start = user.run({QV_FIRST_START_PROGRAM});
    ASSERT_EQ(start.status, 0) << start.output;
    const fs::path database = user.defaultDatabase();
    billClaim1001ToDoe(database, 1100000, 1650000);
    const auto remittance = [&](const std::string& name, const std::string& check, const std::string& total,
                                const std::string& claim) {
        const fs::path path = user.work() / name;
        std::ofstream(path, std::ios::binary)
            << "ISA*00*          *00*          *ZZ*PAYERID        *ZZ*RECEIVERID     *230301*0900*^*00501*000000010*0*P*:~"
               "GS*HP*PAYERID*RECEIVERID*20230301*0900*10*X*005010X221A1~ST*835*1001~BPR*I*" +
                   total + "*C*CHK************20230301~TRN*1*" + check + "*1111111111~N1*PR*PAYER*XV*AAA~"
                   "N1*PE*GOOD CLINIC*XX*1234567893~LX*1~" + claim + "SE*20*1001~GE*1*10~IEA*1*000000010~";
        const Outcome analysis = user.run({QV_EDISCOPE_PROGRAM, "/File", path.string(), "/Detail", "1"});
        EXPECT_EQ(analysis.status, 0) << analysis.output;
    };
    remittance("medicare.835", "MCR100", "176",
               "CLP*1001-AB*19*275*176*44*MB*ICN1~NM1*QC*1*DOE*JOHN~"
               "SVC*HC:99213*110*70.4**1~DTM*472*20230105~CAS*CO*45*22~CAS*PR*2*17.6~"
               "SVC*HC:80053*165*105.6**1~DTM*472*20230105~CAS*CO*45*33~CAS*PR*2*26.4~");
    const Outcome primary = user.run({QV_POSTING_DRIVER});
    ASSERT_EQ(primary.status, 0) << primary.output;
    remittance("medigap.835", "MG200", "44",
               "CLP*1001-AB*2*275*44*0*12*ICN9~NM1*QC*1*DOE*JOHN~"
               "SVC*HC:99213*110*17.6**1~DTM*472*20230105~CAS*OA*23*92.4~"
               "SVC*HC:80053*165*26.4**1~DTM*472*20230105~CAS*OA*23*138.6~");
    for (int run = 0; run < 2; ++run) {
        const Outcome secondary = user.run({QV_POSTING_DRIVER});
        EXPECT_EQ(secondary.status, 0) << secondary.output;
        qv::Database db;
        db.open(database);
        EXPECT_EQ(texts(db, R"(SELECT "CPT" || ' ' || "PaymentClass" || ' ' || "PaymentAmount" || ' ' || "PaymentRef1" )"
                            R"(FROM "Billing Item Payments Table" JOIN "Billing Item Table" ON "BillingItemID" = "BillingItemFID" )"
                            R"(ORDER BY "PaymentID")"),
                  (std::vector<std::string>{"99213 Insurance Pmt 704000 MCR100", "80053 Insurance Pmt 1056000 MCR100",
                                            "99213 Contract Adj 220000 MCR100", "80053 Contract Adj 330000 MCR100",
                                            "99213 Sec Ins Pmt 176000 MG200", "80053 Sec Ins Pmt 264000 MG200"}))
            << "run " << run;
        EXPECT_EQ(texts(db, R"(SELECT "AmountPaid" || ' ' || "BalanceDue" FROM "Claim Form Table")"),
                  (std::vector<std::string>{"2750000 0"}))
            << "run " << run;
    }
}

// The main program's check of an exported claim file: the analyzer checks the 837 against the
// generic rule set that ships beside it and leaves each finding, under its claim's number, in
// the database the main program made.
TEST(FirstStartThenClaimCheck, WritesEachFindingUnderItsClaimInClaimResponseTable) {
    const PrivateUser user(Layout::HomeOnly);
    const Outcome start = user.run({QV_FIRST_START_PROGRAM});
    ASSERT_EQ(start.status, 0) << start.output;
    const fs::path claims = user.work() / "claims.837";
    std::ofstream(claims, std::ios::binary)
        << "ISA*00*          *00*          *ZZ*SUB1           *ZZ*RECV1          *240315*0905*U*00401*000000042*1*T*:~"
           "GS*HC*SUB1*RECV1*20240315*0905*8*X*004010X098A1~ST*837*0001~BHT*0019*00*43*20240315*0905*CH~"
           "NM1*41*2*MAIN STREET CLINIC*****46*SUB1~PER*IC*ANN SMITH*TE*5551234567~NM1*40*2*BIG PAYER*****46*RECV1~"
           "HL*1**20*1~NM1*85*2*MAIN STREET CLINIC*****XX*1234567893~N3*1 MAIN ST~N4*COLUMBUS*OH*43215~"
           "HL*2*1*22*0~SBR*X*18*******CI~NM1*IL*1*SMITH*PAT****MI~N3*12 ELM ST~N4*COLUMBUS*OH*43215~"
           "DMG*D8*19480506*M~NM1*PR*2*ACME HEALTH*****PI*ACME9~CLM*1001-ACC12*75.5***11::5*Y*A*Y*Y~HI*BK:25000~"
           "LX*1~SV1*HC:99213*75*UN*1***1~DTP*472*D8*20240301~SE*23*0001~GE*1*8~IEA*1*000000042~";

    // The export format has no rule set of its own: the generic one is used.
    const Outcome check =
        user.run({QV_EDISCOPE_PROGRAM, "/File", claims.string(), "/Spec", "\"Acme Medicaid\"", "/Detail", "Database"});
    EXPECT_EQ(check.status, 0) << check.output;
    expectWholeReport(claims);
    const std::string report = qv::test::readFileBytes(claims.string() + ".analyzed.txt");
    EXPECT_NE(report.find("Rule set requested: Acme Medicaid Rules.txt\r\nRule set used during analysis: Generic ANSI 837 "
                          "Rules.txt\r\n"),
              std::string::npos);

    qv::Database db;
    db.open(user.defaultDatabase());
    EXPECT_EQ(texts(db, "SELECT ExportFID || '|' || ClaimFieldName || '|' || ClaimFieldValue || '|' || Severity || '|' || "
                        "ANSILoopSegField FROM \"Claim Response Table\" ORDER BY ClaimResponseID"),
              (std::vector<std::string>{"1001|Payer Responsibility Sequenc|X|6|2000B-SBR-1",
                                        "1001|Subscriber Primary Identifie|Blank|6|2010BA-NM1-9",
                                        "1001|Claim Frequency Type Code|11::5|6|2300-CLM-5"}));
}

TEST(AnalysisWithoutDatabase, WritesTheWholeReportAndNamesTheDatabaseItLookedFor) {
    const PrivateUser user(Layout::HomeOnly);
    const fs::path remit = user.remittance("835-two-interchanges.x12", "remit.835");
    const std::string missing = "The billing database \"" + user.defaultDatabase().string() + "\" does not exist.";

    const Outcome summary = user.run({QV_EDISCOPE_PROGRAM, "/File", remit.string(), "/Detail", "1"});
    EXPECT_EQ(summary.status, 0) << summary.output;
    EXPECT_NE(summary.output.find("Nothing was staged for Quorvia in this run."), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find(missing), std::string::npos) << summary.output;
    expectWholeReport(remit);
    EXPECT_FALSE(fs::exists(user.defaultDatabase())) << "only the main program makes a database";

    const Outcome databaseMode = user.run({QV_EDISCOPE_PROGRAM, "/File", remit.string(), "/Detail", "Database"});
    EXPECT_EQ(databaseMode.status, 1) << databaseMode.output;
    EXPECT_NE(databaseMode.output.find(missing), std::string::npos) << databaseMode.output;
    EXPECT_NE(databaseMode.output.find("ediscope: the results were not staged in the billing database."), std::string::npos)
        << databaseMode.output;
    expectWholeReport(remit);
}

// A billing database of the minimal schema the analyzer accepts.
void makeSmallDatabase(const fs::path& path, const std::string& sql) {
    fs::create_directories(path.parent_path());
    qv::Database db;
    qv::OpenOptions create;
    create.create = true;
    db.open(path, create);
    db.execute(sql);
}

const char* const kStagingTable = "CREATE TABLE \"Claim Payment Table\" (ClaimPaymentID INTEGER PRIMARY KEY, "
                                  "ClaimFID INTEGER, PayeeName TEXT);";

// A billing database of the minimal schema, protected by kGuarded's password.
const char* const kGuarded = "front desk 7";
fs::path protectedSmallDatabase(const fs::path& path) {
    makeSmallDatabase(path, kStagingTable);
    qv::Database db;
    db.open(path);
    db.setPassword("", kGuarded);
    return path;
}

// A database that does not exist leaves the report as the run's whole result (exit status 0); one
// that is there but refuses the run fails it (1), so that a scheduled run knows nothing was staged.
struct UnusableCase {
    const char* name;
    std::function<fs::path(const PrivateUser&)> make;  // what the "Database" setting names
    const char* why;                                   // follows the quoted path in the message (nullptr: says)
    bool unprivileged;                                 // run the analyzer as a user the file's mode binds
    int status = 1;
    const char* says = nullptr;     // a part of the message that does not follow the path
    const char* password = nullptr; // given as "DBPassword -" on standard input
    bool held = false;              // another program holds the file exclusively during the run
};

class UnusableDatabase : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableDatabase, IsNamedWithWhyAndTheReportIsWrittenWhole) {
    const UnusableCase& c = GetParam();
    const PrivateUser user(Layout::HomeOnly);
    const fs::path database = c.make(user);
    user.setDatabase(database.string());
    const std::optional<std::string> before = fs::is_regular_file(database) ? std::optional(qv::test::readFileBytes(database)) : std::nullopt;
    const fs::path remit = user.remittance("835-two-interchanges.x12", "remit.835");
    const fs::path program = c.unprivileged && ::geteuid() == 0 ? user.openToOthers() : fs::path(QV_EDISCOPE_PROGRAM);
    std::vector<std::string> arguments{program.string(), "/File", remit.string(), "/Detail", "1"};
    if (c.password != nullptr) {
        const fs::path input = user.work() / "password.txt";
        std::ofstream(input) << c.password << "\n";
        // The shell only connects the file to standard input; the paths are its positional arguments.
        arguments = {"/bin/sh", "-c", "exec \"$0\" /File \"$1\" /Detail 1 DBPassword - < \"$2\"", program.string(),
                     remit.string(), input.string()};
    }
    qv::Database holder;
    if (c.held) holder.open(database, {.exclusive = true});

    const Outcome outcome = user.run(arguments, c.unprivileged);
    holder.close();
    EXPECT_EQ(outcome.status, c.status) << outcome.output;
    const std::string named = c.why != nullptr ? "\"" + database.string() + "\"" + c.why : std::string(c.says);
    EXPECT_NE(outcome.output.find(named), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("Nothing was staged for Quorvia in this run."), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("ediscope: the results were not staged in the billing database.") != std::string::npos,
              c.status != 0)
        << outcome.output;
    expectWholeReport(remit);
    if (before) {
        EXPECT_EQ(qv::test::readFileBytes(database), *before) << "nothing staged, nothing changed";
    } else {
        EXPECT_FALSE(fs::is_regular_file(database)) << "no database made";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnusableDatabase,
    ::testing::Values(
        UnusableCase{"AFolder",
                     [](const PrivateUser& user) {
                         fs::create_directories(user.root() / "shared");
                         return user.root() / "shared";
                     },
                     " is a folder, not a database file.", false},
        UnusableCase{"AMissingFile", [](const PrivateUser& user) { return user.root() / "shared/QvData.mdb"; },
                     " does not exist.  It is the file Quorvia's \"Database\" setting names.", false, 0},
        UnusableCase{"NoSQLiteFile",
                     [](const PrivateUser& user) {
                         const fs::path path = user.root() / "QvData.mdb";
                         std::ofstream(path) << "Standard Jet DB, or a letter to the office: no SQLite database.";
                         return path;
                     },
                     " is not a Quorvia database: it is no SQLite database file, or a damaged one.", false},
        UnusableCase{"AnotherSchema",
                     [](const PrivateUser& user) {
                         const fs::path path = user.root() / "Other.mdb";
                         makeSmallDatabase(path, "CREATE TABLE \"Patient Table\" (PatientID INTEGER PRIMARY KEY);");
                         return path;
                     },
                     " is of another schema: it has no \"Claim Payment Table\" with the column \"PayeeName\"", false},
        UnusableCase{"ReadOnly",
                     [](const PrivateUser& user) {
                         const fs::path path = user.root() / "shared/QvData.mdb";
                         makeSmallDatabase(path, kStagingTable);
                         fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                         return path;
                     },
                     " is read-only for this user: the analyzer stores its results in it.", true},
        UnusableCase{"NoPasswordGiven",
                     [](const PrivateUser& user) { return protectedSmallDatabase(user.root() / "QvData.mdb"); },
                     " is protected by a database password, and no password was given.", false},
        UnusableCase{"AWrongPassword",
                     [](const PrivateUser& user) { return protectedSmallDatabase(user.root() / "QvData.mdb"); },
                     " is protected by a database password, and the password given is not the right one.", false, 1,
                     nullptr, "front desk 8"},
        UnusableCase{"ANewerRelease",
                     [](const PrivateUser& user) {
                         const fs::path path = user.root() / "QvData.mdb";
                         makeSmallDatabase(path, kStagingTable);
                         qv::Database db;
                         db.open(path);
                         qv::SchemaEditor(db).setStoredSchemaLevel(999);
                         return path;
                     },
                     nullptr, false, 1, "was made by a newer release of the program (schema level 999;"},
        UnusableCase{"HeldByAnotherProgram",
                     [](const PrivateUser& user) {
                         const fs::path path = user.root() / "QvData.mdb";
                         makeSmallDatabase(path, kStagingTable);
                         return path;
                     },
                     " could not be opened.  Another workstation, or another program on this one, is writing to the "
                     "billing database (or backing it up), and held it for longer than this program waits.",
                     false, 1, nullptr, nullptr, true}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// A claim file's road: the main program makes the database, the export run writes the claims
// into an 837 file and marks them, and the analyzer, a process of its own, reads the file and
// writes its report. The analysis run then starts the analyzer itself and reads its findings.
TEST(FirstStartExportThenAnalysis, TheAnalyzerReadsTheClaimFileTheExportWrote) {
    const PrivateUser user(Layout::HomeOnly);
    const Outcome start = user.run({QV_FIRST_START_PROGRAM});
    ASSERT_EQ(start.status, 0) << start.output;
    const fs::path database = user.defaultDatabase();
    {
        qv::Database db;
        db.open(database);
        db.execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerID") VALUES (1, 'Acme Health', 'ACME9'))");
        db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterName_NM103", )"
                   R"("SubmitterID_NM109", "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109") )"
                   R"(VALUES (1, 'Acme', 'Acme Billing', 'S100', '6145550142', 'Acme Health', 'ACME9'))");
        db.execute(R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyLastName", )"
                   R"("PhyNPI") VALUES (1, '2', 'Clinic', 'Clinic', '1234567893'))");
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientRel", )"
                   R"("PrimaryPayerFKey", "BillingProviderFID", "InsuredIDNo", "ContractID", "InsuredDOB", "PatientBirthDate", )"
                   R"("AcceptAssignment") VALUES (1, 'O''Neil*~:', 'Kim', 1, 1, 1, 'W1', 0, '1980-02-03', '1980-02-03', 1))");
        db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "ContractID") )"
                   R"(VALUES (10, 1, 'Unbilled', '7242', 0))");
        db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT", )"
                   R"("Charges", "fDays", "PrintLineItem") VALUES (10, 1, '2024-03-01', '2024-03-01', '11', '97110', )"
                   R"(500000, 1, '-1'))");
    }
    const fs::path claims = user.work() / "claims one.txt";
    const Outcome exported = user.run({QV_EXPORT_DRIVER, "export", "ANSI 837 w/~", claims.string()});
    ASSERT_EQ(exported.status, 0) << exported.output;
    const std::string file = qv::test::readFileBytes(claims);
    ASSERT_EQ(file.substr(0, 4), "ISA*");
    // Separators in a name never reach the file: the subscriber's name stays two elements.
    const std::size_t subscriber = file.find("NM1*IL*1*");
    ASSERT_NE(subscriber, std::string::npos);
    const std::string segment = file.substr(subscriber, file.find('~', subscriber) - subscriber);
    EXPECT_EQ(segment.substr(0, 20), "NM1*IL*1*O'NEIL*KIM*") << segment;
    {
        qv::Database db;
        db.open(database);
        EXPECT_EQ(texts(db, R"(SELECT "strFileName" FROM "Claim Form Table")"), std::vector<std::string>{"claims one.txt"});
    }

    // The analyzer checks the file the export wrote against the generic rule set (there is no
    // rule file of this format's own) and reaches its end.
    const Outcome analysis =
        user.run({QV_EDISCOPE_PROGRAM, "/File", claims.string(), "/Spec", "ANSI 837 w/~", "/Detail", "Database"});
    EXPECT_EQ(analysis.status, 0) << analysis.output;
    EXPECT_NE(qv::test::readFileBytes(claims.string() + ".analyzed.txt").find("Transaction Set: 837"), std::string::npos);

    // Analyze: validate.txt beside the database, the real analyzer started from the folder the
    // programs are built into, then its findings read; nothing is marked. The claim loses its
    // birth date first, which the export would have refused and the analyzer is to find.
    {
        qv::Database db;
        db.open(database);
        db.execute(R"(UPDATE "Patient Table" SET "InsuredDOB" = NULL, "PatientBirthDate" = NULL)");
    }
    const fs::path programs = fs::path(QV_EDISCOPE_PROGRAM).parent_path();
    const Outcome analyzed = user.run({QV_EXPORT_DRIVER, "analyze", "ANSI 837 w/~", programs.string()});
    EXPECT_EQ(analyzed.status, 0) << analyzed.output;
    const fs::path validate = database.parent_path() / "validate.txt";
    EXPECT_EQ(qv::test::readFileBytes(validate).substr(0, 4), "ISA*");
    EXPECT_TRUE(fs::exists(validate.string() + ".analyzed.txt"));
    // The analyzer's findings for this claim (it has no birth date) were stored and read; the
    // analyzer report is found beside the programs, and the driver, which has no report window,
    // says so instead of showing it.
    qv::Database db;
    db.open(database);
    const std::vector<std::string> findings = texts(db, R"(SELECT "ANSILoopSegField" || ': ' || "AnalyzerText" FROM "Claim Response Table")");
    EXPECT_NE(std::find(findings.begin(), findings.end(),
                        "2010BA-DMG-2: Missing Data in field: Patient/Insured Info - Insured Birth Date"),
              findings.end());
    EXPECT_EQ(analyzed.output.find("Could not find the analzyer report"), std::string::npos) << analyzed.output;
    EXPECT_NE(analyzed.output.find("Reports are not available yet."), std::string::npos) << analyzed.output;
    EXPECT_EQ(texts(db, R"(SELECT "strFileName" FROM "Claim Form Table")"), std::vector<std::string>{"claims one.txt"});
}

// A command line where a display works (a scheduled check on a desktop) tells on the error
// stream and ends: no message box waits for an OK nobody is there to give.
class AnalyzerCommandLineWhereADisplayIs : public PrivateHomeTest {
protected:
    AnalyzerCommandLineWhereADisplayIs() : PrivateHomeTest("qv-e2e-analyzer-display") {}
};

TEST_F(AnalyzerCommandLineWhereADisplayIs, TellsOnTheErrorStreamAndEnds) {
    const fs::path missing = folder_ / "no such remit.835";
    ScopedVariable display("DISPLAY", std::string(":97"));
    ScopedVariable platform("QT_QPA_PLATFORM", std::string("vnc:port=0"));
    const fs::path out = folder_ / "out.txt";
    const fs::path err = folder_ / "err.txt";
    qv::StartResult started =
        qv::startProcess({QV_EDISCOPE_PROGRAM, "/File", missing.string(), "/Detail", "Database"}, {}, {out, err});
    ASSERT_TRUE(started.started()) << started.reason;
    // A bound, not a speed figure: a run left waiting for a person is ended here, not left behind.
    if (!started.process.waitForExit(std::chrono::seconds(60))) {
        ::kill(started.process.pid(), SIGKILL);
        started.process.waitForExit(std::chrono::seconds(10));
        FAIL() << "the analyzer was still waiting after a minute: " << qv::test::readFileBytes(err);
    }
    const std::string errors = qv::test::readFileBytes(err);
    EXPECT_EQ(started.process.exitCode(), 1) << errors;
    EXPECT_NE(errors.find("Could not find the file '" + missing.string() + "' given on the command line."),
              std::string::npos)
        << errors;
}

}  // namespace
