// The main program's first start in its own process on a private home folder: the setup wizard
// (Program Setup, then Provider Information) is shown once, and a second start goes straight on.
#include "e2e/tests/PrivateHomeTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

}  // namespace
