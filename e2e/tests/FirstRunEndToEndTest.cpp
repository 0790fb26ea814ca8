// The main program's first start in its own process on a private home folder: the setup wizard
// (Program Setup, then Provider Information) is shown once, and a second start goes straight on.
#include "platform/shell/ChildProcess.h"
#include "platform/testing/TempFolder.h"
#include "e2e/tests/PrivateHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home());
        fs::create_directories(folder_ / "run");
        fs::permissions(folder_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
    fs::path home() const { return folder_ / "home"; }

    // Starts the main program's start-up to its end; its exit status, and what it wrote in output_.
    int start() {
        const fs::path log = folder_ / "output.txt";
        qv::StartResult started = qv::startProcess({QV_FIRST_START_PROGRAM}, {}, {log, log});
        EXPECT_TRUE(started.started()) << started.reason;
        if (!started.started() || !started.process.waitForExit(std::chrono::seconds(120))) return -1;
        std::ifstream in(log);
        output_ = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return started.process.exitCode().value_or(-1);
    }

    qv::test::TempFolder folder_{"qv-e2e-first-run"};
    PrivateHome environment_{folder_.path(), home()};
    std::string output_;
};

TEST_F(FirstRun, TheSetupWizardIsShownOnceAndNotOnTheNextStart) {
    ASSERT_EQ(start(), 0) << output_;
    EXPECT_NE(output_.find("Setup wizard \"Quorvia\": Program Setup, Provider Information; cancelled"), std::string::npos)
        << output_;
    ASSERT_EQ(start(), 0) << output_;
    EXPECT_EQ(output_.find("Setup wizard"), std::string::npos) << output_;
}

}  // namespace
