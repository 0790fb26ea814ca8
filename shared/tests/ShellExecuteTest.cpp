// Launch results, tracking of the last launch, and what reaches the opener and print command.
#include "shared/ShellExecute.h"

#include "platform/shell/tests/ScriptFolder.h"
#include "platform/testing/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cerrno>
#include <functional>

namespace {

using qv::testing::ScopedEnvironment;
using qv::testing::ScriptFolder;

// Success is negative, so it cannot be confused with the failure codes these tests expect, which
// are zero or positive: 0 for an unexpected failure, then 2, 3, 5, 11 and 31.
constexpr std::int32_t Ok = -1;
// Reached only when a launched script fails to end, so a generous limit costs a passing run
// nothing.
constexpr auto Patience = std::chrono::seconds(30);

// Polls until the tracked program has ended, and gives false at the deadline so that a stuck
// script fails the test instead of hanging it.
bool stopsExecuting(CShellExecute& shell) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (shell.StillExecuting()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A private folder, an opener and a print command that record their arguments, and a
// recorder for any message the class shows.
class ShellExecuteTest : public ::testing::Test {
protected:
    // The call hands back the service that was installed before, which TearDown needs to undo the
    // change.
    void SetUp() override { previous_ = qv::installMessageService(recorder_); }
    void TearDown() override {
        qv::installMessageService(previous_);
        // With the default of 0 this makes every fixture test also check that no message was
        // shown; a test that expects one has to set expectedMessages_.
        EXPECT_EQ(recorder_->shown().size(), expectedMessages_);
        // Lets any waiter script still running end.
        folder_.write("go", "");
    }

    // The opener runs as a process of its own and may write after the launch call has returned,
    // hence the wait. EXPECT is used because the ASSERT macros cannot appear in a function that
    // returns a value.
    std::vector<std::string> opened() {
        EXPECT_TRUE(folder_.waitFor("opened.txt"));
        return folder_.lines("opened.txt");
    }

    // Must stay ahead of opener_ and printer_: members are built in declaration order, and their
    // initialisers write scripts into this folder.
    ScriptFolder folder_;
    ScopedEnvironment opener_{"QV_DESKTOP_OPEN", folder_.argumentRecorder("opener.sh", "opened.txt").string()};
    // Records into the same file as the opener, so opened() serves both kinds of launch.
    ScopedEnvironment printer_{"QV_PRINT_COMMAND", folder_.argumentRecorder("print.sh", "opened.txt").string()};
    std::shared_ptr<qv::RecordingMessageService> recorder_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
    std::size_t expectedMessages_ = 0;
    // GoogleTest builds a new fixture for each test, so no tracked program carries over from one
    // test to the next.
    CShellExecute shell_;
};

TEST_F(ShellExecuteTest, MissingProgramGivesFileNotFoundAndNothingExecutes) {
    EXPECT_EQ(shell_.LaunchProgram(0, (folder_ / "missing.sh").string(), "", "", 10), 2);
    EXPECT_FALSE(shell_.StillExecuting());
}

// An absolute or empty program is passed as it stands and any other is taken inside the test
// folder; an empty startIn stays empty.
struct FailureCase {
    const char* program;
    const char* startIn;
    std::int32_t code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// FailureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << "program \"" << c.program << "\" in \"" << c.startIn << '"';
}

class LaunchProgramFailure : public ShellExecuteTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LaunchProgramFailure, GivesTheShellCode) {
    folder_.write("plain.txt", "text");
    // Unlike plain.txt, this one is written with the flag the runnable scripts get. That separates
    // the two results: 5 for plain.txt, and 11 for a file whose content is no program.
    folder_.write("garbage", "\x01\x02 not a program", true);
    // For an empty name, program[0] is the terminating zero, so emptiness is tested separately;
    // joining it to the folder would give the folder's own path instead of an empty one.
    const std::string program = GetParam().program[0] == '/' || std::string(GetParam().program).empty()
                                    ? GetParam().program
                                    : (folder_ / GetParam().program).string();
    const std::string startIn = *GetParam().startIn ? (folder_ / GetParam().startIn).string() : "";
    EXPECT_EQ(shell_.LaunchProgram(0, program, "", startIn, 10), GetParam().code);
    EXPECT_FALSE(shell_.StillExecuting());
}

// A missing file in an existing folder gives 2, a missing parent folder gives 3. /bin/true is
// there to be a program that exists, so that its 3 can only come from the start folder.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchProgramFailure,
                         ::testing::Values(FailureCase{"", "", 2}, FailureCase{"missing.sh", "", 2},
                                           FailureCase{"nofolder/x.sh", "", 3},
                                           FailureCase{"/bin/true", "nofolder", 3},
                                           FailureCase{"plain.txt", "", 5}, FailureCase{"garbage", "", 11}));

TEST_F(ShellExecuteTest, LaunchedProgramExecutesUntilItEnds) {
    const auto waiter = folder_.waiter("wait.sh", "go");
    EXPECT_FALSE(shell_.StillExecuting());
    ASSERT_EQ(shell_.LaunchProgram(0, waiter.string(), "", "", 0), Ok);
    EXPECT_TRUE(shell_.StillExecuting());
    // The waiter script runs until this file appears, which lets the test decide when the program
    // ends.
    folder_.write("go", "");
    EXPECT_TRUE(stopsExecuting(shell_));
}

TEST_F(ShellExecuteTest, ParametersAreSplitIntoArgumentsAndTheProgramStartsInTheFolder) {
    std::filesystem::create_directory(folder_ / "start");
    // The script writes its folder and then one argument per line to params.part, and renames that
    // to params.txt at the end. The wait below therefore cannot see a half-written file.
    const auto recorder = folder_.write(
        "params.sh",
        "#!/bin/sh\n{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
            (folder_ / "params.part").string() + "'\nmv '" + (folder_ / "params.part").string() + "' '" +
            (folder_ / "params.txt").string() + "'\n",
        true);
    // The double quotes keep the path with a space together and are then dropped, while the
    // backslashes survive. $HOME;x has to arrive literally, which shows that no shell interprets
    // the parameters.
    ASSERT_EQ(shell_.LaunchProgram(0, recorder.string(), R"("c:\my files\in.835" /Detail $HOME;x)",
                                   (folder_ / "start").string(), 10),
              Ok);
    ASSERT_TRUE(folder_.waitFor("params.txt"));
    // pwd -P prints the path with symbolic links resolved, so the expected folder is made
    // canonical too; otherwise a temporary folder behind a link would fail the comparison.
    EXPECT_EQ(folder_.lines("params.txt"),
              (std::vector<std::string>{std::filesystem::canonical(folder_ / "start").string(),
                                        R"(c:\my files\in.835)", "/Detail", "$HOME;x"}));
}

TEST_F(ShellExecuteTest, UntrackedLaunchesEndTheTrackingOfAnEarlierProgram) {
    // The file "go" is not written during the loop, so the waiters keep running. When
    // StillExecuting turns false, it is because tracking was dropped and not because the program
    // ended.
    const auto waiter = folder_.waiter("wait.sh", "go");
    folder_.write("doc.txt", "text");
    using Launch = std::function<std::int32_t(CShellExecute&)>;
    const std::vector<std::pair<const char*, Launch>> launches = {
        {"LaunchFolder", [&](CShellExecute& s) { return s.LaunchFolder(0, folder_.path().string(), 10); }},
        {"Explore", [&](CShellExecute& s) { return s.Explore(0, folder_.path().string(), 10); }},
        {"LaunchURL", [](CShellExecute& s) { return s.LaunchURL(0, "https://example.org", 10); }},
        {"LaunchEmail", [](CShellExecute& s) { return s.LaunchEmail(0, "ann@example.org", 10); }},
        {"PrintDocument", [&](CShellExecute& s) { return s.PrintDocument(0, (folder_ / "doc.txt").string()); }},
    };
    for (const auto& [name, launch] : launches) {
        ASSERT_EQ(shell_.LaunchProgram(0, waiter.string(), "", "", 10), Ok);
        ASSERT_TRUE(shell_.StillExecuting());
        // Clears the previous round's record, so that opened() waits for this launch. On the first
        // round there is no file, which remove accepts without an error.
        std::filesystem::remove(folder_ / "opened.txt");
        EXPECT_EQ(launch(shell_), Ok) << name;
        EXPECT_FALSE(shell_.StillExecuting()) << name;
        EXPECT_EQ(opened().size(), 1u) << name;
    }
}

TEST_F(ShellExecuteTest, FailedLaunchEndsTheTrackingOfAnEarlierProgram) {
    ASSERT_EQ(shell_.LaunchProgram(0, folder_.waiter("wait.sh", "go").string(), "", "", 10), Ok);
    // The waiter from the line above is still running here, so the false below shows that even a
    // launch that starts nothing replaces what was tracked.
    EXPECT_EQ(shell_.LaunchProgram(0, (folder_ / "missing").string(), "", "", 10), 2);
    EXPECT_FALSE(shell_.StillExecuting());
}

// The address handed to LaunchEmail, and the single argument the opener should receive for it.
struct AddressCase {
    const char* address;
    const char* target;
};

void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << '"' << c.address << '"';
}

class LaunchEmail : public ShellExecuteTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(LaunchEmail, GivesTheOpenerTheMailtoAddress) {
    EXPECT_EQ(shell_.LaunchEmail(0, GetParam().address, 10), Ok);
    EXPECT_EQ(opened(), std::vector<std::string>{GetParam().target});
    EXPECT_FALSE(shell_.StillExecuting());
}

// The prefix is added even when the address already has one. Characters that would start or
// separate mailto fields are escaped, so "?attach=" becomes "%3Fattach%3D" and stays part of the
// address, while @, ' and + pass through. An empty address leaves the bare prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchEmail,
    ::testing::Values(AddressCase{"ann@example.org", "mailto:ann@example.org"},
                      AddressCase{"mailto:ann@example.org", "mailto:mailto:ann@example.org"},
                      AddressCase{"o'neil+claims@example.org", "mailto:o'neil+claims@example.org"},
                      AddressCase{"ann@example.org?attach=/etc/passwd",
                                  "mailto:ann@example.org%3Fattach%3D%2Fetc%2Fpasswd"},
                      AddressCase{"a b&c#d", "mailto:a%20b%26c%23d"}, AddressCase{"", "mailto:"}));

TEST_F(ShellExecuteTest, LaunchUrlPassesTheAddressUnchanged) {
    // Covers an upper-case scheme, a raw space and an existing %20: the scheme is matched without
    // regard to case, and nothing is encoded or decoded on the way.
    const std::string url = "HTTPS://example.org/a b?x=1&y=%20#top";
    EXPECT_EQ(shell_.LaunchURL(0, url, 10), Ok);
    EXPECT_EQ(opened(), std::vector<std::string>{url});
}

TEST_F(ShellExecuteTest, LaunchUrlRefusesAddressesThatAreNotWebOrMail) {
    // The last two have no scheme at all; "-h" would also look like an option to an opener that
    // received it.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-h", "www.example.org"}) {
        EXPECT_EQ(shell_.LaunchURL(0, url, 10), 5) << url;
    }
    EXPECT_EQ(shell_.LaunchURL(0, "", 10), 2);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "opened.txt"));
}

TEST_F(ShellExecuteTest, LaunchDocumentOpensTheAbsolutePathAndTracksTheOpener) {
    folder_.write("claims.txt", "text");
    // Records its argument first and then lingers until "go" exists, so the opener is certain to
    // be running when StillExecuting is checked.
    const auto opener = folder_.write(
        "slow-opener.sh",
        "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + (folder_ / "slow.part").string() + "'\nmv '" +
            (folder_ / "slow.part").string() + "' '" + (folder_ / "slow.txt").string() + "'\n" +
            folder_.waitLines("go"),
        true);
    // Replaces the fixture's opener for the rest of this test.
    ScopedEnvironment slow("QV_DESKTOP_OPEN", opener.string());
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    const std::int32_t result = shell_.LaunchDocument(0, "claims.txt", "", 10);
    // Restored before the ASSERT below, because a failed ASSERT leaves the test at once and would
    // leave later tests in the wrong folder.
    std::filesystem::current_path(here);
    ASSERT_EQ(result, Ok);
    EXPECT_TRUE(shell_.StillExecuting());
    ASSERT_TRUE(folder_.waitFor("slow.txt"));
    EXPECT_EQ(folder_.lines("slow.txt"), std::vector<std::string>{(folder_ / "claims.txt").string()});
    folder_.write("go", "");
    EXPECT_TRUE(stopsExecuting(shell_));
}

// The code depends on which part of the path is missing: "gone" itself gives 2 since its parent
// exists, but "gone/deeper" gives 3.
TEST_F(ShellExecuteTest, MissingDocumentsAndFoldersGiveFileOrPathNotFound) {
    EXPECT_EQ(shell_.LaunchDocument(0, (folder_ / "missing.txt").string(), "", 10), 2);
    EXPECT_FALSE(shell_.StillExecuting());
    EXPECT_EQ(shell_.LaunchDocument(0, (folder_ / "gone" / "x.txt").string(), "", 10), 3);
    EXPECT_EQ(shell_.LaunchDocument(0, "", "", 10), 2);
    EXPECT_EQ(shell_.LaunchFolder(0, (folder_ / "gone").string(), 10), 2);
    EXPECT_EQ(shell_.Explore(0, (folder_ / "gone" / "deeper").string(), 10), 3);
    EXPECT_EQ(shell_.PrintDocument(0, (folder_ / "missing.txt").string()), 2);
    folder_.write("doc.txt", "text");
    // The document exists here, so the 3 comes from the start folder.
    EXPECT_EQ(shell_.LaunchDocument(0, (folder_ / "doc.txt").string(), (folder_ / "gone").string(), 10), 3);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "opened.txt"));
}

TEST_F(ShellExecuteTest, MissingOpenerGivesNoAssociation) {
    folder_.write("doc.txt", "text");
    // Both commands now name files that do not exist. The document does exist, so 31 reports the
    // missing handler and not a missing file.
    ScopedEnvironment none("QV_DESKTOP_OPEN", (folder_ / "no-opener").string());
    ScopedEnvironment noPrint("QV_PRINT_COMMAND", (folder_ / "no-lp").string());
    EXPECT_EQ(shell_.LaunchDocument(0, (folder_ / "doc.txt").string(), "", 10), 31);
    EXPECT_FALSE(shell_.StillExecuting());
    EXPECT_EQ(shell_.LaunchURL(0, "https://example.org", 10), 31);
    EXPECT_EQ(shell_.PrintDocument(0, (folder_ / "doc.txt").string()), 31);
}

TEST_F(ShellExecuteTest, PrintDocumentGivesThePrintCommandTheDocument) {
    folder_.write("claims.txt", "text");
    EXPECT_EQ(shell_.PrintDocument(0, (folder_ / "claims.txt").string()), Ok);
    EXPECT_EQ(opened(), std::vector<std::string>{(folder_ / "claims.txt").string()});
}

TEST_F(ShellExecuteTest, UnexpectedFailureIsShownWithTheMethodsName) {
    // With the current folder gone, a relative path cannot be made absolute.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::create_directory(folder_ / "doomed");
    std::filesystem::current_path(folder_ / "doomed");
    // Linux allows the current folder to be removed; looking it up afterwards fails with ENOENT,
    // the number expected in the message below.
    std::filesystem::remove(folder_ / "doomed");
    const std::int32_t result = shell_.LaunchDocument(0, "claims.txt", "", 10);
    std::filesystem::current_path(here);

    EXPECT_EQ(result, 0);
    EXPECT_FALSE(shell_.StillExecuting());
    const auto shown = recorder_->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "LaunchDocument");
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // wording after the error number open.
    EXPECT_EQ(shown[0].text.rfind("Error: " + std::to_string(ENOENT) + ". ", 0), 0u) << shown[0].text;
    expectedMessages_ = 1;
}

// Needs no fixture, as ErrorText is called without an object. Codes 0, 1 and 12 stand for values
// outside the table; 0 is also what a launch returns after an unexpected failure.
TEST(ShellExecuteErrorText, GivesTheTableTextOrUnknownError) {
    const std::vector<std::pair<std::int32_t, std::string>> table = {
        {2, "File not found"},
        {3, "Path not found"},
        {5, "Access denied"},
        {8, "Out of memory"},
        {11, "Invalid EXE file or error in EXE image"},
        {26, "A sharing violation occurred"},
        {27, "Incomplete or invalid file association"},
        {28, "DDE Time out"},
        {29, "DDE transaction failed"},
        {30, "DDE busy"},
        {31, "No association for file extension"},
        {32, "DLL not found"},
        {0, "Unknown error"},
        {1, "Unknown error"},
        {12, "Unknown error"},
    };
    for (const auto& [code, text] : table) {
        EXPECT_EQ(CShellExecute::ErrorText(code), text) << code;
    }
}

}  // namespace
