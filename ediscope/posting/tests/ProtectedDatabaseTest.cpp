// A billing database protected by a password, as the analyzer meets it: with the password held
// (from the environment, from "/DBPassword -" or typed at the question) a remittance is staged
// and posted exactly as into an unprotected copy; with none or a wrong one every run that needs
// the database says so once, in words, and leaves the file byte for byte.
#include "ediscope/engine/tests/EngineTestSupport.h"

#include "ediscope/engine/modMain.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "ediscope/posting/tests/BilledClaim.h"
#include "platform/db/Statement.h"
#include "platform/settings/DatabasePassword.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ediscope::testing::readBytes;

// Two tests depend on this spelling: "secret 1" differs from it only in case and must be refused,
// and the command line test searches the refusal for "Secret". A new value has to be carried to
// both.
constexpr const char* kPassword = "Secret 1";

// The connection, the held password and the installed prompt are global to the process, not
// members, so SetUp and TearDown have to bring them back to nothing around each case.
class ProtectedDatabase : public ediscope::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modOptions::CreateProgramSettings();
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
        remittance_ = folder_.write("remit.835", ediscope::testing::kBilledClaimRemittance).string();
    }
    // Also called by startOver in the middle of a test, so it has to work whether or not a
    // connection was made.
    void TearDown() override {
        if (modWriteToDB::gDBConnection()) modWriteToDB::gDBConnection()->close();
        modWriteToDB::gDBConnection().reset();
        qv::holdDatabasePassword({});
        // The prompts installed here capture the fixture or locals of a test body by reference, so
        // none may stay installed once those are gone.
        qv::installDatabasePasswordPrompt({});
        EngineTest::TearDown();
    }

    // Starts over for the next case of a table: no connection, nothing held, nothing told.
    void startOver() {
        // The calls stay paired with the framework's own: its SetUp, then TearDown and SetUp for
        // each case, then its TearDown. The new recorder lets a case count its messages from zero.
        // asked_ is not cleared here.
        TearDown();
        messages_ = std::make_shared<qv::RecordingMessageService>();
        SetUp();
    }

    // An installed database with the billed claim, protected by kPassword or not, named in the
    // settings. Each kind is made once for the test program (a password is slow to set by design).
    std::string makeDatabase(const std::string& name, bool protectedByPassword) {
        const std::string path = folder_ / name;
        // The file name tells the two prepared kinds apart, so a change to what the lambda puts
        // into one of them must not make both share a name. The test works on the copy at path,
        // never on the prepared file.
        qv::test::copyPreparedDatabase(protectedByPassword ? "billed-claim-protected.db" : "billed-claim.db",
                                       [&](const std::filesystem::path& prepared) {
                                           qv::Database db;
                                           db.open(prepared);
                                           db.execute(ediscope::testing::kBilledClaimSql);
                                           // Set last, when the claim is already in, so the
                                           // connection that fills the file needs no password.
                                           if (protectedByPassword) db.setPassword("", kPassword);
                                       },
                                       path);
        // The analysis, the posting and the import are given no database path by these tests; they
        // find it through this entry.
        modOptions::ProgramSettings()->WriteEntry("Database", path);
        return path;
    }

    // The remittance analyzed into the database and posted, as the 835 window's apply command does.
    void stageAndPost(const std::vector<std::string>& extraArguments = {}, std::istream& input = std::cin) {
        // An ASSERT that fails in this helper ends only the helper; the calling test goes on to
        // its own checks.
        std::vector<std::string> arguments = {"/File", remittance_, "/Detail", "Database"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        ASSERT_EQ(modMain::Main(arguments, input), modMain::ExitAnalyzed) << told();
        ASSERT_EQ(modApplyPayments::ApplyPayments(modApplyPayments::NoteStaging("")),
                  modApplyPayments::Outcome::Posted)
            << told();
    }

    // What the staging and the posting left, read through the analyzer's own connection.
    std::vector<std::string> stagedAndPosted() {
        // Amounts come back as stored, in ten-thousandths: 3240000 is 324.00. In SQL, joining text
        // with NULL gives NULL, hence the COALESCE around a status that may be unset. Tables with
        // several rows are ordered, so that two runs can be compared as plain lists.
        const char* const queries[] = {
            R"(SELECT "ClaimFID" || ' ' || "PaymentTraceNumber" || ' ' || "ClaimPaymentAmount" FROM "Claim Payment Table")",
            (R"(SELECT "LineItemChargeAmount" || ' ' || "LineItemProviderPaymentAmount" || ' ' || COALESCE("AppliedStatus", '-') )"
             R"(FROM "Service Line Payment Table" ORDER BY "ServicePaymentLinkID")"),
            R"(SELECT "PaymentClass" || ' ' || "PaymentAmount" FROM "Billing Item Payments Table" ORDER BY "PaymentID")",
            R"(SELECT "CPT" || ' ' || "AmountPaid" FROM "Billing Item Table" ORDER BY "BillingItemID")",
            R"(SELECT "AmountPaid" || ' ' || "BalanceDue" FROM "Claim Form Table")",
        };
        std::vector<std::string> rows;
        for (const char* sql : queries) {
            qv::Statement query = modWriteToDB::gDBConnection()->prepare(sql);
            while (query.step()) rows.push_back(query.getText(0));
        }
        return rows;
    }

    std::string told() const {
        std::string all;
        for (const std::string& text : shownTexts()) all += text + "\n";
        return all;
    }

    std::string remittance_;
    int asked_ = 0;
};

// The unprotected run gives the yardstick, and each way of giving the password has to leave the
// same rows.
TEST_F(ProtectedDatabase, WithThePasswordHeldItIsStagedAndPostedAsAnUnprotectedOne) {
    makeDatabase("Open.db", false);
    stageAndPost();
    const std::vector<std::string> unprotected = stagedAndPosted();
    // Pinned to literal rows, so that two runs that both post nothing cannot pass as equal. The
    // money closes: 1320000 paid and 330000 adjusted make the 1650000 of 99213, 1920000 and 480000
    // the 2400000 of 97110, together 4050000 with 0 due.
    ASSERT_EQ(unprotected, (std::vector<std::string>{"1001 CHK100 3240000", "1650000 1320000 0", "2400000 1920000 0",
                                                     "Insurance Pmt 1320000", "Insurance Pmt 1920000",
                                                     "Contract Adj 330000", "Contract Adj 480000", "99213 1650000",
                                                     "97110 2400000", "4050000 0"}));

    struct Way {
        const char* name;
        std::function<void()> give;     // how the password reaches the analyzer
        std::vector<std::string> extra;  // more arguments of its command line
        std::string input;               // its standard input
    };
    // The second way ends its line in CR LF and has another line after it: only the first line
    // counts, without its line end. The third leaves the slash off the switch, which must work as
    // well.
    const Way ways[] = {
        {"held, as from the environment", [] { qv::holdDatabasePassword(kPassword); }, {}, ""},
        {"the first line of standard input", [] {}, {"/DBPassword", "-"}, std::string(kPassword) + "\r\nmore\n"},
        {"the switch as the refusal writes it", [] {}, {"DBPassword", "-"}, std::string(kPassword) + "\n"},
        {"typed at the question, once for the whole run",
         [this] {
             qv::installDatabasePasswordPrompt([this](const std::filesystem::path&, bool) {
                 ++asked_;
                 return std::optional<std::string>(kPassword);
             });
         },
         {}, ""},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        startOver();
        // startOver leaves the counter alone, so it is cleared here for each way.
        asked_ = 0;
        const std::string path = makeDatabase("Protected.db", true);
        // Has to follow startOver, whose TearDown drops any held password and prompt.
        way.give();
        std::istringstream input(way.input);
        stageAndPost(way.extra, input);
        EXPECT_EQ(stagedAndPosted(), unprotected);
        // However it was given, the password ends up held exactly, with no CR and nothing of the
        // second input line.
        EXPECT_EQ(qv::heldDatabasePassword(), kPassword);
        // Staging and posting both need the database, yet the question may come only once. The
        // first three ways install no prompt and stay at 0.
        EXPECT_LE(asked_, 1);
        EXPECT_EQ(told().find("modWriteToDB"), std::string::npos) << told();
        std::filesystem::remove(path);
    }
}

// Three ways to lack the password times two kinds of run, each on a fresh protected copy.
TEST_F(ProtectedDatabase, WithoutTheRightPasswordEachRunIsToldOnceAndTheFileIsLeftByteForByte) {
    struct Case {
        const char* name;
        const char* held;        // nullptr: none
        bool questionCancelled;  // the program has windows and the person cancels the question
    };
    const Case cases[] = {
        {"no password", nullptr, false},
        {"a wrong password", "secret 1", false},
        {"the question cancelled", nullptr, true},
    };
    struct Run {
        const char* name;
        std::string fixture;  // a file of the engine's fixtures; empty: the remittance
        int status;
    };
    // Staging was asked for in the 835 run, so its refusal changes the exit status. The 278 run
    // still counts as analyzed, although it meets the same refusal.
    const Run runs[] = {
        {"835 staged in database mode", "", modMain::ExitNotAnalyzed},
        {"278 for the authorization import", "278-subscriber-dependent-two-services.x12", modMain::ExitAnalyzed},
    };
    for (const Case& c : cases) {
        for (const Run& run : runs) {
            SCOPED_TRACE(std::string(c.name) + ", " + run.name);
            startOver();
            const std::string path = makeDatabase("Protected.db", true);
            // Taken after the password is set and before the run, so any byte the refused attempt
            // writes shows up at the end.
            const std::string before = readBytes(path);
            if (c.held != nullptr) qv::holdDatabasePassword(c.held);
            int asked = 0;
            if (c.questionCancelled) {
                // An empty optional means cancelled, which is not the same as an answer holding an
                // empty password.
                qv::installDatabasePasswordPrompt([&asked](const std::filesystem::path&, bool) {
                    ++asked;
                    return std::optional<std::string>();
                });
            }
            // The posting tests have no data folder of their own: the engine's fixtures are beside it.
            const std::string file =
                run.fixture.empty()
                    ? remittance_
                    : folder_.write(run.fixture, readBytes((std::filesystem::path(QV_TEST_DATA) / "../../../engine/tests/data" /
                                                            run.fixture).lexically_normal())).string();
            std::vector<std::string> arguments = {"/File", file};
            // The 278 run gets no database switch, and still comes to the database by itself.
            if (run.fixture.empty()) arguments.insert(arguments.end(), {"/Detail", "Database"});
            EXPECT_EQ(modMain::Main(arguments), run.status) << told();

            // The second argument picks the wording: true when a password was held and did not
            // fit, false when there was none, which includes the cancelled question.
            const std::string refusal = qv::databasePasswordRefusal(path, c.held != nullptr);
            EXPECT_EQ(modWriteToDB::gDatabaseProblem(), refusal);
            // An ASSERT, because the next check reads element 0.
            ASSERT_EQ(shownTexts().size(), 1u) << told();
            EXPECT_EQ(shownTexts()[0], "Nothing was staged for Quorvia in this run.\r\n\r\n" + refusal +
                                           "\r\n\r\nThe report and the log are written all the same.");
            EXPECT_EQ(asked, c.questionCancelled ? 1 : 0);
            // The report must be complete, down to its last line, even where the exit status says
            // not analyzed.
            EXPECT_NE(readBytes(file + ".analyzed.txt").find("End of Output"), std::string::npos);
            EXPECT_FALSE(modWriteToDB::gDBConnection());
            EXPECT_EQ(readBytes(path), before);
            std::filesystem::remove(path);
        }
    }
}

// The 278 window's import after an analysis the database refused asks for the password again:
// cancelled, it says which database refused and how to give the password; answered, it imports.
TEST_F(ProtectedDatabase, TheAuthorizationImportAfterARefusedRunAsksAgain) {
    const std::string path = makeDatabase("Protected.db", true);
    const std::string before = readBytes(path);
    // The prompt captures this variable by reference: empty it cancels, and once assigned below,
    // the same installed prompt answers.
    std::optional<std::string> answer;
    qv::installDatabasePasswordPrompt([&answer](const std::filesystem::path&, bool) { return answer; });
    const std::string file = folder_.write("auths.x12", readBytes((std::filesystem::path(QV_TEST_DATA) /
                                                                  "../../../engine/tests/data/278-subscriber-dependent-two-services.x12")
                                                                     .lexically_normal()))
                                 .string();
    ASSERT_EQ(modMain::Main({"/File", file}), modMain::ExitAnalyzed) << told();
    ASSERT_FALSE(modWriteToDB::gDBConnection());
    // The refused run has already told its own message, so the import's message is counted from
    // here.
    const std::size_t toldByTheRun = shownTexts().size();

    EXPECT_FALSE(modWriteToDB::Write278Records());
    ASSERT_EQ(shownTexts().size(), toldByTheRun + 1) << told();
    EXPECT_EQ(shownTexts().back(), qv::databasePasswordRefusal(path, false));
    EXPECT_EQ(readBytes(path), before);

    // No second analysis is made: the import succeeds on what the refused run left, so a refusal
    // must not discard those records.
    answer = kPassword;
    EXPECT_TRUE(modWriteToDB::Write278Records()) << told();
    ASSERT_TRUE(modWriteToDB::gDBConnection());
    EXPECT_EQ(told().find("no open connection"), std::string::npos) << told();
}

TEST_F(ProtectedDatabase, PostingOnItsOwnIsRefusedWithTheSameWords) {
    const std::string path = makeDatabase("Protected.db", true);
    const std::string before = readBytes(path);
    qv::holdDatabasePassword("wrong");
    EXPECT_FALSE(modWriteToDB::ConnectToDB(false));
    // ConnectToDB reports by its return value and leaves the words in gDatabaseProblem. The
    // argument is true because a password, though a wrong one, was held.
    EXPECT_EQ(modWriteToDB::gDatabaseProblem(), qv::databasePasswordRefusal(path, true));
    EXPECT_TRUE(shownTexts().empty()) << "the caller tells it, once: " << told();
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(ProtectedDatabase, APasswordWrittenOnTheCommandLineIsRefusedUnrepeatedAndNothingIsAnalyzed) {
    const std::string path = makeDatabase("Protected.db", true);
    const std::string before = readBytes(path);
    // Three wrong forms: the password itself in place of "-", a further word after "-", and the
    // switch with nothing after it.
    for (const std::vector<std::string>& password : {std::vector<std::string>{"/DBPassword", kPassword},
                                                     std::vector<std::string>{"/DBPassword", "-", "Secret"},
                                                     std::vector<std::string>{"/DBPassword"}}) {
        startOver();
        std::vector<std::string> arguments = {"/File", remittance_, "/Detail", "Database"};
        arguments.insert(arguments.end(), password.begin(), password.end());
        // The right password waits on standard input, so a run that read it anyway would be caught
        // by the check that nothing is held.
        std::istringstream input(std::string(kPassword) + "\n");
        // The argument count names the failing form: 2, 3 or 1.
        EXPECT_EQ(modMain::Main(arguments, input), modMain::ExitUsage) << password.size();
        ASSERT_EQ(shownTexts().size(), 1u) << told();
        EXPECT_EQ(shownTexts()[0], qv::passwordOnCommandLineRefusal());
        // "Secret" is in both forms that carry a password or part of one, so this one search
        // covers them.
        EXPECT_EQ(shownTexts()[0].find("Secret"), std::string::npos) << shownTexts()[0];
        EXPECT_EQ(qv::heldDatabasePassword(), "");
        // The refusal comes before the analysis starts, so not even a report is written.
        EXPECT_FALSE(std::filesystem::exists(remittance_ + ".analyzed.txt"));
    }
    EXPECT_EQ(readBytes(path), before);
}

}  // namespace
