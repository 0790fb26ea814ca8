/*
 * Checks how start-up finds, opens and judges the billing database. Most tests put a file at
 * databasePath, store that path in the main program's settings and call FindBillingDatabase, then
 * compare its DatabaseCheck result with the messages shown and the global state left behind. The
 * database cases include a current file, a missing one, one without the payments table,
 * unreadable, protected, newer and locked ones. OpenDB's reuse of an open connection and a few
 * text helpers are tested at the end.
 */
#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/testing/FileBytes.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/modMain.h"
#include "qvlink/core/tests/QvLinkFixture.h"
#include "quorvia/db/tests/NextSchemaLevel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using qvlink::test::QvLinkFixture;
using modMain::DatabaseCheck;

class Startup : public QvLinkFixture {};

TEST_F(Startup, SettingsObjectsNameTheTwoKeys) {
    EXPECT_EQ(gQBSettings().RootKey(), 0x80000001u);
    EXPECT_EQ(gQBSettings().Program(), "QvQuickBooks");
    EXPECT_EQ(gQBSettings().Section(), "Settings");
    EXPECT_EQ(gDefaultsSettings().Program(), "Quorvia");
    EXPECT_EQ(gDefaultsSettings().Section(), "Defaults");
    EXPECT_EQ(gDefaultsSettings().RegBase(), "Orvel Consulting");
}

TEST_F(Startup, CurrentDatabaseIsReadyAndClosedAgain) {
    MakeBillingDatabase();
    EXPECT_EQ(modMain::FindBillingDatabase(), DatabaseCheck::Ready);
    EXPECT_EQ(gDatabasePath(), databasePath);
    EXPECT_EQ(gDatabaseFolder(), sandbox.folder().string() + "/");
    // The fixture sets this to false, so true can only come from the check itself.
    EXPECT_TRUE(gHasPaymentsTable());
    EXPECT_FALSE(gDatabase().isOpen()) << "the first window opens it afresh";
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Startup, NoStoredPathUsesTheMainProgramsDefaultAndEndsWhenItIsMissing) {
    EXPECT_EQ(modMain::FindBillingDatabase(), DatabaseCheck::Missing);
    // The fixture had put databasePath here, so the default path shows that start-up replaced it.
    EXPECT_EQ(gDatabasePath(), qv::defaultBillingDatabasePath().string());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "Could not find the Quorvia database at '" + qv::defaultBillingDatabasePath().string() +
                                   "', exiting program");
}

TEST_F(Startup, DatabaseWithoutThePaymentsTableEnds) {
    {
        // The inner block closes this connection before start-up opens the file. It is a valid
        // database, so the result is NoPaymentsTable and not CannotOpen. SQLite itself ignores
        // letter case in table names, which is why the check has to compare the stored name
        // exactly.
        qv::Database database;
        qv::OpenOptions options;
        options.create = true;
        database.open(databasePath, options);
        // Letter case counts: this is not the table QvLink needs.
        database.execute("CREATE TABLE \"billing item payments table\" (x INTEGER)");
    }
    gDefaultsSettings().WriteEntry("Database", databasePath);
    EXPECT_EQ(modMain::FindBillingDatabase(), DatabaseCheck::NoPaymentsTable);
    EXPECT_FALSE(gHasPaymentsTable());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].text.find("version 7 or higher"), std::string::npos);
}

struct UnusableCase {
    const char* name;
    // Puts the unusable file at the given path; a plain function pointer, so a case's lambda
    // cannot capture anything.
    void (*make)(const std::string& path);
};

class UnusableDatabase : public QvLinkFixture, public ::testing::WithParamInterface<UnusableCase> {};

// OpenDB reports the cause first, then start-up adds its own general message, hence two in this
// order. A refused password gives only one.
TEST_P(UnusableDatabase, IsToldTwiceAndEndsTheProgram) {
    GetParam().make(databasePath);
    gDefaultsSettings().WriteEntry("Database", databasePath);
    EXPECT_EQ(modMain::FindBillingDatabase(), DatabaseCheck::CannotOpen);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "OpenDB");
    EXPECT_EQ(shown[0].text.rfind("Error: ", 0), 0u);
    EXPECT_EQ(shown[1].caption, "QvLink Program");
    EXPECT_EQ(shown[1].text, "Could not update the database.  Make sure Quorvia is not open and no one else is using "
                             "the Quorvia Database (QvData.mdb).");
    EXPECT_FALSE(gDatabase().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableDatabase,
    ::testing::Values(
        UnusableCase{"NotADatabase",
                     [](const std::string& path) { std::ofstream(path) << "these are not the rows you look for"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A protected billing database: the password the program holds (from the environment or
// standard input) or its prompt's answer opens it at start-up and for the windows after; without
// it start-up ends after one message saying how to give it, and the file stays as it was.
struct PasswordCase {
    const char* name;
    const char* held;
    std::vector<std::optional<std::string>> answers;   // the prompt's, in turn; none: no prompt (no display)
    bool opens;
    // Selects the expected refusal text, so it is read only when opens is false: true for
    // WrongPassword, false for NoPassword and PromptCancelled.
    bool passwordGiven;   // of the refusal
};

class ProtectedDatabase : public QvLinkFixture, public ::testing::WithParamInterface<PasswordCase> {
protected:
    // The held password and the prompt outlive a test and would reach the next one. The prompt
    // also captures locals of the test body by reference, so it must not stay installed after the
    // test has ended.
    ~ProtectedDatabase() override {
        qv::holdDatabasePassword({});
        qv::installDatabasePasswordPrompt({});
    }
    static std::int64_t Contracts(qv::Database& database) {
        qv::Statement count = database.prepare("SELECT COUNT(*) FROM \"Contract Table\"");
        count.step();
        return count.getInt64(0);
    }
};

TEST_P(ProtectedDatabase, OpensWithThePasswordOrEndsStartUpWithOneMessage) {
    MakeBillingDatabase();
    std::int64_t contracts = 0;
    {
        // The contracts are counted before the password is set, to compare with what is read
        // through it later. The block closes the connection before the file's bytes are read.
        qv::Database database;
        database.open(databasePath);
        contracts = Contracts(database);
        database.setPassword("", "Secret 1");
    }
    // Read after the password was set, so the comparison below is with the protected file.
    const std::string before = qv::test::readFileBytes(databasePath);
    qv::holdDatabasePassword(GetParam().held);
    std::size_t questions = 0;
    if (!GetParam().answers.empty()) {
        qv::installDatabasePasswordPrompt([&](const std::filesystem::path& database, bool) -> std::optional<std::string> {
            EXPECT_EQ(database, std::filesystem::path(databasePath));
            // Past the last scripted answer the prompt acts as if cancelled, so the vector is not
            // read beyond its end.
            return questions < GetParam().answers.size() ? GetParam().answers[questions++] : std::nullopt;
        });
    }
    if (GetParam().opens) {
        EXPECT_EQ(modMain::FindBillingDatabase(), DatabaseCheck::Ready);
        EXPECT_TRUE(gHasPaymentsTable());
        // A window's later open is not asked again.
        ASSERT_TRUE(modDAODatabase::OpenDB(gDatabasePath(), false, false));
        EXPECT_EQ(Contracts(gDatabase()), contracts);
        EXPECT_TRUE(Shown().empty());
    } else {
        EXPECT_EQ(modMain::FindBillingDatabase(), DatabaseCheck::CannotOpen);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].caption, "QvLink");
        EXPECT_EQ(Shown()[0].text, qv::databasePasswordRefusal(databasePath, GetParam().passwordGiven));
        EXPECT_FALSE(gDatabase().isOpen());
        EXPECT_EQ(qv::test::readFileBytes(databasePath), before);
    }
    // The scripted answers were all used: in PromptAnsweredAfterAWrongTry the wrong "Secret" leads
    // to a second question, which "Secret 1" answers.
    EXPECT_EQ(questions, GetParam().answers.size());
}

// WrongPassword differs from the real one only in its first letter's case, so case has to count.
// PromptCancelled has one answer, nullopt, which installs a prompt; an empty list installs none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedDatabase,
    ::testing::Values(PasswordCase{"HeldPassword", "Secret 1", {}, true, true},
                      PasswordCase{"NoPassword", "", {}, false, false},
                      PasswordCase{"WrongPassword", "secret 1", {}, false, true},
                      PasswordCase{"PromptAnsweredAfterAWrongTry", "", {"Secret", "Secret 1"}, true, true},
                      PasswordCase{"PromptCancelled", "", {std::nullopt}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, NewerReleasesDatabaseIsRefusedNamingBothLevelsAndStaysByteForByte) {
    MakeBillingDatabase();
    {
        qv::Database database;
        database.open(databasePath);
        qv::SchemaEditor(database).setStoredSchemaLevel(qv::test::NextSchemaLevel);
    }
    // Taken after the raised level is stored and the connection closed. Equal bytes at the end
    // mean that the level is refused before anything is written to the file.
    const std::string before = qv::test::readFileBytes(databasePath);
    EXPECT_EQ(modMain::FindBillingDatabase(), DatabaseCheck::CannotOpen);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown()[0].caption, "OpenDB");
    EXPECT_NE(Shown()[0].text.find("(schema level " + std::to_string(qv::test::NextSchemaLevel) + "; this release knows levels up to "), std::string::npos)
        << Shown()[0].text;
    EXPECT_FALSE(gDatabase().isOpen());
    EXPECT_EQ(qv::test::readFileBytes(databasePath), before);
}

TEST_F(Startup, DatabaseHeldExclusivelyIsToldAndEnds) {
    MakeBillingDatabase();
    // Has to stay open across the call, since its exclusive hold is what makes start-up's open
    // fail. The outcome matches an unreadable file: CannotOpen and two messages.
    qv::Database holder;
    qv::OpenOptions exclusive;
    exclusive.exclusive = true;
    holder.open(databasePath, exclusive);
    EXPECT_EQ(modMain::FindBillingDatabase(), DatabaseCheck::CannotOpen);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].caption, "OpenDB");
}

// Callers can open without asking whether another did so before, but to change files they must
// close gDatabase first. The second call succeeds even with a path that does not exist, and path()
// still names the first file.
TEST_F(Startup, OpenDBHandsTheOpenConnectionToEveryLaterCaller) {
    MakeBillingDatabase();
    ASSERT_TRUE(modDAODatabase::OpenDB(databasePath, false, false));
    // Another path and exclusive access are not looked at once the database is open.
    EXPECT_TRUE(modDAODatabase::OpenDB("/nowhere/else.mdb", true, true));
    EXPECT_EQ(gDatabase().path(), std::filesystem::path(databasePath));
}

// The result is text, so zeros keep their place: "(555) 010-0199" gives "5550100199". A missing
// value gives the same empty text as one without digits.
TEST(GetNumbers, KeepsTheDigitsInOrder) {
    EXPECT_EQ(modMain::GetNumbers(std::string("12-AB 3")), "123");
    EXPECT_EQ(modMain::GetNumbers(std::string("(555) 010-0199")), "5550100199");
    EXPECT_EQ(modMain::GetNumbers(std::string("none")), "");
    EXPECT_EQ(modMain::GetNumbers(std::nullopt), "");
}

TEST(ProgramTexts, CaptionAndSplashShowMajorAndRevision) {
    EXPECT_EQ(modMain::MainCaption(), "QvLink - Version 7.11");
    EXPECT_EQ(modMain::SplashVersion(), "Version 7.11");
}

}  // namespace
