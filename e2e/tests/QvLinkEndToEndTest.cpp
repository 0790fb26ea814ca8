// QvLink in its own process on the database a first start of the main program made, found
// through the main program's settings: it refuses to start without that database, and with it
// reaches its first connection attempt, which without the accounting program's request
// processor says in plain words that it is missing; with no display at all it does the same on
// the console.
#include "e2e/tests/PrivateHomeTest.h"
#include "e2e/tests/ScopedVariable.h"
#include "platform/db/Database.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

class QvLinkOnTheMainProgramsDatabase : public PrivateHomeTest {
protected:
    QvLinkOnTheMainProgramsDatabase() : PrivateHomeTest("qv-e2e-qvlink") {}
    std::filesystem::path database() const { return mainDatabase(); }
};

TEST_F(QvLinkOnTheMainProgramsDatabase, RefusesWithoutTheDatabaseAndConnectsOnlyThroughTheProcessor) {
    EXPECT_EQ(run({QV_QVLINK_PROGRAM}), 1) << output_;
    EXPECT_NE(output_.find("Could not find the Quorvia database at '" + database().string() + "', exiting program"),
              std::string::npos)
        << output_;

    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    ASSERT_TRUE(std::filesystem::exists(database()));
    EXPECT_EQ(run({QV_QVLINK_PROGRAM}), 2) << output_;
    EXPECT_NE(output_.find("request processor, through which QvLink reaches the accounting program, is not available "
                           "on this machine."),
              std::string::npos)
        << output_;
    EXPECT_EQ(output_.find("ActiveX"), std::string::npos) << output_;
    EXPECT_EQ(output_.find("exiting program"), std::string::npos) << output_;
}

TEST_F(QvLinkOnTheMainProgramsDatabase, RunsItsStartUpChecksOnTheConsoleWithNoDisplayAtAll) {
    auto runWithNoDisplay = [this] {
        ScopedVariable display("DISPLAY", std::nullopt);
        ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
        ScopedVariable platform("QT_QPA_PLATFORM", std::nullopt);
        return run({QV_QVLINK_PROGRAM});
    };
    EXPECT_EQ(runWithNoDisplay(), 1) << output_;
    EXPECT_NE(output_.find("Could not find the Quorvia database at '" + database().string() + "', exiting program"),
              std::string::npos)
        << output_;

    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    EXPECT_EQ(runWithNoDisplay(), 2) << output_;
    EXPECT_NE(output_.find("is not available on this machine."), std::string::npos) << output_;
    EXPECT_NE(output_.find("qvlink: the main window needs a display."), std::string::npos) << output_;
}

// A protected billing database with no display (so no prompt): the password in the environment,
// as the main program hands it over, or on standard input gets start-up through to the
// connection attempt; without it, with a wrong one or written on the command line, start-up ends
// with one message saying how to give it, and the file stays as it was.
TEST_F(QvLinkOnTheMainProgramsDatabase, StartsOnAProtectedDatabaseWithThePasswordHandedOver) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    {
        qv::Database db;
        db.open(database());
        db.setPassword("", "Secret 1");
    }
    const std::string before = qv::test::readFileBytes(database());
    ScopedVariable display("DISPLAY", std::nullopt);
    ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedVariable platform("QT_QPA_PLATFORM", std::nullopt);
    const std::string refusal =
        "The billing database \"" + database().string() + "\" is protected by a database password, and ";

    EXPECT_EQ(run({QV_QVLINK_PROGRAM}), 1) << output_;
    EXPECT_NE(output_.find(refusal + "no password was given."), std::string::npos) << output_;
    EXPECT_EQ(output_.find("3031"), std::string::npos) << output_;
    EXPECT_EQ(output_.find("Could not update the database."), std::string::npos) << output_;
    {
        ScopedVariable wrong("QUORVIA_DBPASSWORD", std::string("secret 1"));
        EXPECT_EQ(run({QV_QVLINK_PROGRAM}), 1) << output_;
        EXPECT_NE(output_.find(refusal + "the password given is not the right one."), std::string::npos) << output_;
    }
    EXPECT_EQ(run({QV_QVLINK_PROGRAM, "DBPassword", "Secret 1"}), qv::kPasswordOnCommandLineStatus) << output_;
    EXPECT_NE(output_.find("never taken from the command line"), std::string::npos) << output_;
    EXPECT_EQ(output_.find("Secret 1"), std::string::npos) << output_;
    EXPECT_EQ(qv::test::readFileBytes(database()), before);

    {
        ScopedVariable handedOver("QUORVIA_DBPASSWORD", std::string("Secret 1"));
        EXPECT_EQ(run({QV_QVLINK_PROGRAM}), 2) << output_;
        EXPECT_NE(output_.find("is not available on this machine."), std::string::npos) << output_;
    }
    std::ofstream(folder_ / "password.txt") << "Secret 1\n";
    EXPECT_EQ(run({"/bin/sh", "-c", "exec \"$0\" DBPassword - < \"$1\"", QV_QVLINK_PROGRAM,
                   (folder_ / "password.txt").string()}),
              2)
        << output_;
    EXPECT_NE(output_.find("is not available on this machine."), std::string::npos) << output_;
    EXPECT_EQ(output_.find("protected by a database password"), std::string::npos) << output_;
}

TEST_F(QvLinkOnTheMainProgramsDatabase, AnswersHelp) {
    EXPECT_EQ(run({QV_QVLINK_PROGRAM, "--help"}), 0);
    EXPECT_NE(output_.find("Usage: qvlink"), std::string::npos) << output_;
}

}  // namespace
