// QvLink in its own process on the database a first start of the main program made, found
// through the main program's settings: it refuses to start without that database, and with it
// reaches its first connection attempt, which without the accounting program's request
// processor gives the general connection message.
#include "e2e/tests/PrivateHome.h"
#include "platform/shell/ChildProcess.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class QvLinkOnTheMainProgramsDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home());
        fs::create_directories(folder_ / "run");
        fs::permissions(folder_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
    fs::path home() const { return folder_ / "home"; }
    fs::path database() const { return home() / ".local/share/orvel-suite/Quorvia/QvData.mdb"; }

    int run(const std::vector<std::string>& arguments) {
        const fs::path log = folder_ / "output.txt";
        qv::StartResult started = qv::startProcess(arguments, {}, {log, log});
        EXPECT_TRUE(started.started()) << started.reason;
        if (!started.started() || !started.process.waitForExit(std::chrono::seconds(120))) return -1;
        std::ifstream in(log, std::ios::binary);
        output_ = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return started.process.exitCode().value_or(-1);
    }

    qv::test::TempFolder folder_{"qv-e2e-qvlink"};
    PrivateHome environment_{folder_.path(), home()};
    std::string output_;
};

TEST_F(QvLinkOnTheMainProgramsDatabase, RefusesWithoutTheDatabaseAndConnectsOnlyThroughTheProcessor) {
    EXPECT_EQ(run({QV_QVLINK_PROGRAM}), 1) << output_;
    EXPECT_NE(output_.find("Could not find the Quorvia database at '" + database().string() + "', exiting program"),
              std::string::npos)
        << output_;

    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    ASSERT_TRUE(fs::exists(database()));
    EXPECT_EQ(run({QV_QVLINK_PROGRAM}), 2) << output_;
    EXPECT_NE(output_.find("Error trying to connect to QB company file:"), std::string::npos) << output_;
    EXPECT_NE(output_.find("modUtilities: ConnectToQB: "), std::string::npos) << output_;
    EXPECT_EQ(output_.find("exiting program"), std::string::npos) << output_;
}

TEST_F(QvLinkOnTheMainProgramsDatabase, AnswersHelp) {
    EXPECT_EQ(run({QV_QVLINK_PROGRAM, "--help"}), 0);
    EXPECT_NE(output_.find("Usage: qvlink"), std::string::npos) << output_;
}

}  // namespace
