// Argument splitting, process start and watching, and the desktop opener and print command.
#include "platform/shell/ChildProcess.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/shell/tests/ScriptFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <csignal>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace qv {
namespace {

using namespace std::chrono_literals;
using qv::testing::ScopedEnvironment;
using qv::testing::ScriptFolder;

// Long enough for any loaded machine; the tests never depend on it being short.
constexpr auto Patience = 30s;

// One row of the splitting table: a raw command line and the exact list it must yield. An empty
// list means no arguments at all, which is not the same as a list with one empty string: blank
// text gives the first, a lone pair of quotes the second.
struct SplitCase {
    const char* text;
    std::vector<std::string> arguments;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter, so it
// must stay in the namespace of SplitCase. The brackets make leading and trailing blanks visible,
// and a tab is written as \t to tell it from a space.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << '[';
    for (const char* p = c.text; *p != '\0'; ++p) {
        *out << (*p == '\t' ? std::string("\\t") : std::string(1, *p));
    }
    *out << ']';
}

class SplitArguments : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitArguments, FollowsTheWindowsCommandLineRules) {
    EXPECT_EQ(splitArguments(GetParam().text), GetParam().arguments) << "text: " << GetParam().text;
}

// Backslashes count only in front of a quote, where each pair gives one. In a\\\"b c d the three
// give one backslash and a literal quote, so no quoted stretch opens and the blanks split. In
// a\\\\"b c" the four give two backslashes and the quote opens a stretch, so "b c" stays together.
// In a\\\b no quote follows and all three remain. The last row holds characters special to a
// shell, which must come through as plain text.
INSTANTIATE_TEST_SUITE_P(
    Rules, SplitArguments,
    ::testing::Values(
        SplitCase{"", {}},
        SplitCase{" \t  ", {}},
        SplitCase{"a b\tc", {"a", "b", "c"}},
        SplitCase{"  lead  trail  ", {"lead", "trail"}},
        SplitCase{R"("a b c" d e)", {"a b c", "d", "e"}},
        SplitCase{R"("ab\"c" "\\" d)", {"ab\"c", "\\", "d"}},
        SplitCase{R"(a\\\b d"e f"g h)", {R"(a\\\b)", "de fg", "h"}},
        SplitCase{R"(a\\\"b c d)", {R"(a\"b)", "c", "d"}},
        SplitCase{R"(a\\\\"b c" d e)", {R"(a\\b c)", "d", "e"}},
        SplitCase{R"("c:\my files\in.835")", {R"(c:\my files\in.835)"}},
        SplitCase{R"(/File c:\data\in.835 /Spec Generic)", {"/File", R"(c:\data\in.835)", "/Spec", "Generic"}},
        SplitCase{R"("")", {""}},
        SplitCase{R"(a "" b)", {"a", "", "b"}},
        SplitCase{R"("a""b" c)", {"a\"b", "c"}},
        SplitCase{R"("unclosed text)", {"unclosed text"}},
        SplitCase{R"(trailing\)", {"trailing\\"}},
        SplitCase{"$HOME;rm -rf x|y", {"$HOME;rm", "-rf", "x|y"}}));

TEST(StartProcess, RunsAProgramAndCollectsItsExitCode) {
    ScriptFolder folder;
    const auto script = folder.write("exit3.sh", "#!/bin/sh\nexit 3\n", true);
    StartResult result = startProcess({script.string()});
    ASSERT_TRUE(result.started()) << result.reason;
    ASSERT_TRUE(result.process.waitForExit(Patience));
    EXPECT_FALSE(result.process.isRunning());
    EXPECT_EQ(result.process.exitCode(), 3);

    // A bare name without a slash has to be looked up in PATH, while the script above was given by
    // its full path.
    StartResult fromPath = startProcess({"true"});
    ASSERT_TRUE(fromPath.started()) << fromPath.reason;
    ASSERT_TRUE(fromPath.process.waitForExit(Patience));
    EXPECT_EQ(fromPath.process.exitCode(), 0);
}

TEST(StartProcess, PassesEveryArgumentUnchangedWithoutAShell) {
    ScriptFolder folder;
    const auto recorder = folder.argumentRecorder("record.sh", "args.txt");
    // A shell would split, expand, glob or drop most of these. The empty string is recorded as an
    // empty line, so losing it would shorten the list that is compared.
    const std::vector<std::string> passed = {"with blank", "\"quoted\"", "$HOME", "a;b|c", "*", "", "-x"};
    // The program comes first, as in argv. The recorder loops over "$@", which starts after the
    // program, so the expected lines are `passed` alone.
    std::vector<std::string> arguments = {recorder.string()};
    arguments.insert(arguments.end(), passed.begin(), passed.end());
    StartResult result = startProcess(arguments);
    ASSERT_TRUE(result.started()) << result.reason;
    ASSERT_TRUE(result.process.waitForExit(Patience));
    EXPECT_EQ(folder.lines("args.txt"), passed);
}

TEST(StartProcess, RunsInTheWorkingFolderWithEmptyInput) {
    ScriptFolder folder;
    std::filesystem::create_directory(folder / "work");
    // The cat appends whatever standard input holds. Inherited input would add lines to the file
    // or keep cat waiting, so a single line in where.txt proves that input was at its end from the
    // start.
    const auto script = folder.write(
        "where.sh", "#!/bin/sh\npwd -P > '" + (folder / "where.txt").string() + "'\ncat >> '" +
                        (folder / "where.txt").string() + "'\n",
        true);
    StartResult result = startProcess({script.string()}, folder / "work");
    ASSERT_TRUE(result.started()) << result.reason;
    ASSERT_TRUE(result.process.waitForExit(Patience));
    // pwd -P prints the path with symbolic links resolved, so the expected path must be canonical
    // too; the temporary root may itself lie behind a link.
    EXPECT_EQ(folder.lines("where.txt"),
              std::vector<std::string>{std::filesystem::canonical(folder / "work").string()});
}

TEST(StartProcess, EnvironmentEntriesReachTheProgramAloneAndReplaceOurs) {
    ScriptFolder folder;
    const auto script = folder.write(
        "env.sh", "#!/bin/sh\nprintf '%s\\n' \"$QV_TEST_SECRET\" \"$QV_TEST_KEPT\" > '" + (folder / "env.txt").string() + "'\n",
        true);
    ::setenv("QV_TEST_SECRET", "ours", 1);
    ::setenv("QV_TEST_KEPT", "kept", 1);
    // Only one of the two variables is overridden. The script prints both, which shows that the
    // entry wins over the inherited value and that the rest of the environment is still passed on.
    StartResult result = startProcess({script.string()}, {}, {}, {"QV_TEST_SECRET=for the child"});
    ASSERT_TRUE(result.started()) << result.reason;
    ASSERT_TRUE(result.process.waitForExit(Patience));
    EXPECT_EQ(folder.lines("env.txt"), (std::vector<std::string>{"for the child", "kept"}));
    // The entry must be applied for the child only; changing this process's own environment would
    // show here.
    EXPECT_STREQ(std::getenv("QV_TEST_SECRET"), "ours");
    ::unsetenv("QV_TEST_SECRET");
    ::unsetenv("QV_TEST_KEPT");
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// When both streams name one file, outputLines holds the lines of both and errorLines is not
// looked at.
struct StreamCase {
    const char* name;
    const char* output;   // file names in the folder; empty: not redirected
    const char* error;
    std::vector<std::string> outputLines;
    std::vector<std::string> errorLines;
};

class StartProcessStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StartProcessStreams, GoIntoOwnerOnlyFilesThatStartEmpty) {
    ScriptFolder folder;
    const auto script = folder.write("talk.sh", "#!/bin/sh\necho out\necho err >&2\n", true);
    const StreamCase& c = GetParam();
    StandardStreams streams;
    if (*c.output != '\0') streams.output = folder / c.output;
    if (*c.error != '\0') streams.error = folder / c.error;
    // The old text is longer than what the script prints, so a file opened without truncation
    // would keep some of it and fail the comparison.
    folder.write("out.txt", "old text that must go\nold\n");
    StartResult result = startProcess({script.string()}, {}, streams);
    ASSERT_TRUE(result.started()) << result.reason;
    ASSERT_TRUE(result.process.waitForExit(Patience));
    if (*c.output != '\0') {
        EXPECT_EQ(folder.lines(c.output), c.outputLines);
        if (std::string(c.output) != "out.txt") {   // a file made here is the owner's alone
            // The mask leaves just the permission bits, which must be 0600. The file out.txt is
            // excluded because the test itself created it above, with whatever mode the umask
            // gave.
            EXPECT_EQ(std::filesystem::status(folder / c.output).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
    }
    // With one shared file the check above has already covered both streams, expecting "out" and
    // then "err". Two separate descriptors, each starting at offset 0, would let the second line
    // overwrite the first and leave only "err".
    if (*c.error != '\0' && std::string(c.error) != c.output) {
        EXPECT_EQ(folder.lines(c.error), c.errorLines);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, StartProcessStreams,
    ::testing::Values(StreamCase{"OutputOnly", "out.txt", "", {"out"}, {}},
                      StreamCase{"ErrorOnly", "", "err.txt", {}, {"err"}},
                      StreamCase{"Separate", "new-out.txt", "err.txt", {"out"}, {"err"}},
                      StreamCase{"OneFile", "both.txt", "both.txt", {"out", "err"}, {}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(StartProcess, LineBecomesInputAndOutputWhileErrorsGoElsewhere) {
    ScriptFolder folder;
    const auto script = folder.write("echo.sh", "#!/bin/sh\nread word\necho \"got $word\"\necho err >&2\n", true);
    // The test keeps ends[0] and hands ends[1] to the program as its line. SOCK_CLOEXEC stops the
    // original descriptors from leaking into the started program.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    StandardStreams streams;
    streams.line = ends[1];
    streams.error = folder / "err.txt";
    StartResult result = startProcess({script.string()}, {}, streams);
    ::close(ends[1]);
    ASSERT_TRUE(result.started()) << result.reason;
    // The newline matters: the script's read returns only at a line end or at the end of input,
    // and this side stays open.
    ASSERT_EQ(::write(ends[0], "modem\n", 6), 6);
    std::string heard;
    char buffer[64];
    // The loop ends at end of file, which comes once no copy of ends[1] is open. The test closed
    // its own copy right after the start and the program's copies go when it exits; without that
    // close, read would block forever.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) heard.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    ASSERT_TRUE(result.process.waitForExit(Patience));
    EXPECT_EQ(heard, "got modem\n");
    EXPECT_EQ(folder.lines("err.txt"), std::vector<std::string>{"err"});
}

TEST(StartProcess, StreamFileThatCannotBeOpenedFailsTheStart) {
    ScriptFolder folder;
    StandardStreams streams;
    // The parent folder does not exist, so the file cannot be created. The program itself is fine,
    // which leaves the redirection as the only cause of the failure.
    streams.output = folder / "missing" / "log.txt";
    StartResult result = startProcess({"true"}, {}, streams);
    EXPECT_FALSE(result.started());
    EXPECT_EQ(result.error, StartError::PathNotFound);
    EXPECT_NE(result.reason.find("log.txt"), std::string::npos);
}

TEST(StartProcess, WatchesARunningProgramUntilItEnds) {
    StartResult result = startProcess({"/bin/sleep", "30"});
    ASSERT_TRUE(result.started()) << result.reason;
    EXPECT_TRUE(result.process.isRunning());
    EXPECT_FALSE(result.process.exitCode().has_value());
    // A wait that runs out returns false and leaves the program running, so it can still be
    // signalled and waited for below.
    EXPECT_FALSE(result.process.waitForExit(1ms));

    ASSERT_EQ(::kill(result.process.pid(), SIGTERM), 0);
    ASSERT_TRUE(result.process.waitForExit(Patience));
    // Death by signal is reported the way a shell does it, as 128 plus the signal number: SIGTERM
    // is 15, so the code is 143.
    EXPECT_EQ(result.process.exitCode(), 128 + SIGTERM);
    // Collected, so no zombie is left behind.
    EXPECT_NE(::kill(result.process.pid(), 0), 0);
}

// Polls /proc until the entry of `pid` disappears, which happens only after the process has both
// ended and been collected. Returns false if it is still there when Patience runs out.
bool processGone(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!std::filesystem::exists("/proc/" + std::to_string(pid))) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(StartProcess, ProgramNobodyWatchesIsReapedWhenItEnds) {
    pid_t pid = -1;
    {
        // The result goes out of scope without any wait, so the reaping has to happen with no
        // further call from this test. The pid is copied out first because the handle is gone by
        // then.
        StartResult result = startProcess({"/bin/true"});
        ASSERT_TRUE(result.started()) << result.reason;
        pid = result.process.pid();
    }
    // A zombie would keep its /proc entry until reaped.
    EXPECT_TRUE(processGone(pid));
}

TEST(StartProcess, ReplacingAWatchedProgramLetsTheOldOneRunAndReapsIt) {
    StartResult first = startProcess({"/bin/sleep", "30"});
    ASSERT_TRUE(first.started()) << first.reason;
    const pid_t pid = first.process.pid();
    // Assigning an empty ChildProcess drops the watched one while its program still sleeps.
    first.process = ChildProcess();
    // Signal 0 delivers nothing and only asks whether the pid exists.
    EXPECT_EQ(::kill(pid, 0), 0) << "an unwatched program must not be killed";
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_TRUE(processGone(pid));
}

// The name is either a path below the fixture's folder or one of the labels that the test body
// turns into a special setup.
struct StartFailureCase {
    const char* name;
    StartError expected;
};

void PrintTo(const StartFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class StartFailures : public ::testing::TestWithParam<StartFailureCase> {
protected:
    // The file plain.txt serves three cases: a program without the execute bit, a path that runs
    // through something that is no folder, and a working folder that is none.
    void SetUp() override {
        folder_.write("plain.txt", "not a program\n");
        folder_.write("garbage", "\x01\x02\x03 no format at all\n", true);
        // For a missing interpreter execve reports ENOENT, the same error as for a missing script.
        // The expected InvalidExecutable therefore requires telling the two apart.
        folder_.write("orphan.sh", "#!/no/such/interpreter\nexit 0\n", true);
        std::filesystem::create_directory(folder_ / "sub");
    }
    ScriptFolder folder_;
};

TEST_P(StartFailures, ReportTheReasonClass) {
    const std::string name = GetParam().name;
    std::vector<std::string> arguments;
    std::filesystem::path working;
    if (name == "no program") {
        arguments = {};
    } else if (name == "not in PATH") {
        arguments = {"qv-no-such-program-anywhere"};
    } else if (name == "missing working folder") {
        arguments = {"/bin/true"};
        working = folder_ / "missing";
    } else if (name == "working folder is a file") {
        arguments = {"/bin/true"};
        working = folder_ / "plain.txt";
    } else {
        // Any name that is not a label above is taken as a path in the folder, so a new row with a
        // new label needs its own branch or it will be tested as a missing file.
        arguments = {(folder_ / name).string()};
    }
    StartResult result = startProcess(arguments, working);
    EXPECT_FALSE(result.started());
    EXPECT_EQ(result.error, GetParam().expected) << name << ": " << result.reason;
    EXPECT_FALSE(result.reason.empty());
    EXPECT_FALSE(result.process.valid());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailures,
    ::testing::Values(StartFailureCase{"missing.sh", StartError::FileNotFound},
                      StartFailureCase{"nofolder/missing.sh", StartError::PathNotFound},
                      StartFailureCase{"plain.txt/below", StartError::PathNotFound},
                      StartFailureCase{"not in PATH", StartError::FileNotFound},
                      StartFailureCase{"no program", StartError::FileNotFound},
                      StartFailureCase{"plain.txt", StartError::AccessDenied},
                      StartFailureCase{"sub", StartError::AccessDenied},
                      StartFailureCase{"garbage", StartError::InvalidExecutable},
                      StartFailureCase{"orphan.sh", StartError::InvalidExecutable},
                      StartFailureCase{"missing working folder", StartError::PathNotFound},
                      StartFailureCase{"working folder is a file", StartError::PathNotFound}),
    [](const ::testing::TestParamInfo<StartFailureCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and the results must be
        // unique. "nofolder/missing.sh" becomes "nofolder_missing_sh". The cast is needed because
        // isalnum is undefined for negative char values.
        std::string name;
        for (const char c : std::string(info.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(MissingPathError, TellsAMissingFileFromAMissingFolder) {
    ScriptFolder folder;
    folder.write("here.txt", "x");
    EXPECT_EQ(missingPathError(folder / "here.txt"), StartError::None);
    // The parent decides the class: here it exists and only the file is missing, while on the next
    // line the folder "gone" is missing as well.
    EXPECT_EQ(missingPathError(folder / "gone.txt"), StartError::FileNotFound);
    EXPECT_EQ(missingPathError(folder / "gone" / "x.txt"), StartError::PathNotFound);
    EXPECT_EQ(folderError(folder.path()), StartError::None);
    EXPECT_EQ(folderError(folder / "here.txt"), StartError::PathNotFound);
}

class DesktopOpen : public ::testing::Test {
protected:
    ScriptFolder folder_;
    // The initializer uses folder_, so folder_ must stay declared before this member; members are
    // constructed in declaration order.
    std::filesystem::path opener_ = folder_.argumentRecorder("opener.sh", "opened.txt");
};

TEST_F(DesktopOpen, StartsTheOpenerWithTheTargetAlone) {
    ScopedEnvironment open("QV_DESKTOP_OPEN", opener_.string());
    EXPECT_EQ(desktopOpener(), opener_.string());
    // The blank, the question mark and the ampersand would break the address apart in a shell. One
    // recorded line shows it arrived as a single argument.
    StartResult result = openWithDesktop("https://example.org/a b?x=1&y=2", folder_.path());
    ASSERT_TRUE(result.started()) << result.reason;
    ASSERT_TRUE(result.process.waitForExit(Patience));
    EXPECT_EQ(folder_.lines("opened.txt"), std::vector<std::string>{"https://example.org/a b?x=1&y=2"});
}

TEST_F(DesktopOpen, TargetThatLooksLikeAnOptionIsPassedAsAPath) {
    ScopedEnvironment open("QV_DESKTOP_OPEN", opener_.string());
    StartResult result = openWithDesktop("-report.txt");
    ASSERT_TRUE(result.started()) << result.reason;
    ASSERT_TRUE(result.process.waitForExit(Patience));
    // The leading "./" names the same file but no longer starts with a dash, so the opener cannot
    // read it as an option.
    EXPECT_EQ(folder_.lines("opened.txt"), std::vector<std::string>{"./-report.txt"});
}

TEST_F(DesktopOpen, FailuresSayWhetherTheOpenerOrTheFolderIsMissing) {
    {
        // The inner scope puts the variable back before the next override is made, so the two
        // openers do not mix.
        ScopedEnvironment open("QV_DESKTOP_OPEN", (folder_ / "no-opener").string());
        EXPECT_EQ(openWithDesktop("/tmp").error, StartError::NoOpener);
    }
    ScopedEnvironment open("QV_DESKTOP_OPEN", opener_.string());
    EXPECT_EQ(openWithDesktop("/tmp", folder_ / "missing").error, StartError::PathNotFound);
    // The opener is valid here, so the error comes from the empty target alone.
    EXPECT_EQ(openWithDesktop("").error, StartError::FileNotFound);
}

TEST_F(DesktopOpen, UnsetOrEmptyVariablesFallBackToTheStandardPrograms) {
    // Both variables are set to an empty value rather than removed, so an empty value has to count
    // as no choice.
    ScopedEnvironment open("QV_DESKTOP_OPEN", "");
    ScopedEnvironment print("QV_PRINT_COMMAND", "");
    EXPECT_EQ(desktopOpener(), "xdg-open");
    EXPECT_EQ(printCommand(), "lp");
}

TEST_F(DesktopOpen, PrintDocumentGivesThePrintCommandTheAbsolutePath) {
    ScopedEnvironment print("QV_PRINT_COMMAND", opener_.string());
    // The test never creates this document, so the start must succeed without it; what matters is
    // that the relative path is made absolute against the current folder.
    StartResult result = printDocument("relative/claims.txt");
    ASSERT_TRUE(result.started()) << result.reason;
    ASSERT_TRUE(result.process.waitForExit(Patience));
    EXPECT_EQ(folder_.lines("opened.txt"),
              std::vector<std::string>{(std::filesystem::current_path() / "relative/claims.txt").string()});

    // This overrides the same variable a second time. Destruction runs in reverse, so `missing`
    // restores the opener's path first and `print` then restores the value from before the test.
    ScopedEnvironment missing("QV_PRINT_COMMAND", (folder_ / "no-lp").string());
    EXPECT_EQ(printDocument("/tmp/x.txt").error, StartError::NoOpener);
}

}  // namespace
}  // namespace qv
