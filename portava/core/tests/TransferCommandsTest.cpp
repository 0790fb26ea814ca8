// The transfer commands against a stand-in tool: the argument vectors, the outcomes judged
// from the tool's output, the password rule and the runner's own guarantees.
#include "portava/core/AppVersion.h"
#include "portava/core/TransferCommands.h"
#include "portava/core/tests/PortavaTestSupport.h"

#include "platform/shell/ProgramFolder.h"

namespace {

using portava::test::PortavaTest;
using portava::test::RecordingWindow;
using portava::test::StandInTool;
using Args = std::vector<std::string>;

constexpr const char* Ok = "Transfer ... Command Succeeded\n";
// Holds the success text as well as the demand, so only the order of the checks separates it from
// Ok.
constexpr const char* Demand = "Command Succeeded\nAccount Requires Password Change\n";
constexpr const char* NoFiles = "No Files Available for Download\n";
constexpr const char* Failed = "Login failed\n";

class TransferCommandsTest : public PortavaTest {
protected:
    // The values carry blanks, quotes, a percent sign and an ampersand on purpose: if an argument
    // were split or read by a shell, the recorded vector would differ. Each setter reports whether
    // it took the value, and a failed ASSERT here keeps the test body from running with
    // half-filled options. The claims and reports folders are set without a final slash.
    void SetUp() override {
        PortavaTest::SetUp();
        ASSERT_TRUE(options_.JavaExecutable(tool_.path().string()));
        ASSERT_TRUE(options_.SFTServer("sft.example.net:1023"));
        ASSERT_TRUE(options_.UserID("ann \"o'neil\" 50% & co"));
        ASSERT_TRUE(options_.Password("old pw \"%&"));
        ASSERT_TRUE(options_.ClaimsPath((folder_ / "my claims").string()));
        ASSERT_TRUE(options_.ReportsPath((folder_ / "reports").string()));
        ASSERT_TRUE(options_.FileTransferLocation("/opt/tool dir/filetransfer.jar"));
    }
    // The six arguments shared by the commands that log in, in the order the tool gets them. They
    // repeat the values of SetUp, so a change there must be made here too. The default is the old
    // password, even after a test has changed the one in options_.
    Args head(const std::string& command, const std::string& password = "old pw \"%&") const {
        return {"-jar", "/opt/tool dir/filetransfer.jar", command, "sft.example.net:1023", "ann \"o'neil\" 50% & co",
                password};
    }
    // Takes the vector by value and extends that copy.
    Args with(Args args, const Args& more) const {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // The order of these members matters, since C++ builds them as declared: the runner needs the
    // options and the window, and the commands need all three. The options are still unfilled at
    // that point, because SetUp runs later, so the runner has to read them when it starts the
    // tool.
    CProgramOptions options_;
    StandInTool tool_{folder_ / "tool"};
    RecordingWindow window_;
    TransferToolRunner runner_{options_, window_, folder_.path().string() + "/"};
    TransferCommands commands_{options_, window_, runner_};
};

TEST_F(TransferCommandsTest, UploadSendsTheClaimsFolderAndReportsSuccess) {
    tool_.reply("sendfiles", Ok);
    commands_.UploadClaims();
    // The folder reaches the tool with a final slash, although SetUp stored it without one.
    EXPECT_EQ(tool_.calls(), (std::vector<Args>{with(head("sendfiles"), {"claims", (folder_ / "my claims").string() + "/",
                                                                         "*.txt", "true"})}));
    EXPECT_EQ(shownTexts(), Args{"Claim files uploaded successfully!"});
    EXPECT_EQ(window_.refreshes, 1);
    // The button goes off before the transfer and comes back after it, which gives exactly these
    // two entries in this order.
    EXPECT_EQ(window_.buttons, (std::vector<std::pair<std::string, bool>>{{"cmdUploadClaims", false},
                                                                          {"cmdUploadClaims", true}}));
    EXPECT_EQ(window_.runningStates, (std::vector<bool>{true, false}));
}

TEST_F(TransferCommandsTest, UploadWithNoClaimsNeverRunsTheTool) {
    // The claim count is what the window reports, so the command can decide before it starts a
    // process.
    window_.claims = 0;
    commands_.UploadClaims();
    EXPECT_TRUE(tool_.calls().empty());
    ASSERT_EQ(recorder_->shown().size(), 1u);
    EXPECT_EQ(recorder_->shown()[0].text, "There are no claims to upload.  Please export claims to the following "
                                          "directory for uploading.\n\n" + (folder_ / "my claims").string() + "/");
    EXPECT_EQ(recorder_->shown()[0].caption, "Upload Claims");
    // There is no second entry: with nothing to upload, the button stays off.
    EXPECT_EQ(window_.buttons, (std::vector<std::pair<std::string, bool>>{{"cmdUploadClaims", false}}));
}

// One row of the outcome table. The command is a member pointer, so a single test body serves them
// all. Replies are keyed by command name; a download runs retrievefiles twice, so its two answers
// have the longer keys retrievefiles-reports and retrievefiles-era.
struct OutcomeCase {
    const char* name;
    void (TransferCommands::*command)();
    std::vector<std::pair<std::string, std::string>> replies;
    Args messages;
    // What the activity box holds at the end, which is not always the output of every run joined
    // together.
    std::string log;
    // How often the tool was started, which shows whether a later step was skipped.
    int runs;
};

class CommandOutcomes : public TransferCommandsTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(CommandOutcomes, FollowTheTextsTheToolPrinted) {
    // The replies must be in place before the command runs, because the tool answers during the
    // call.
    for (const auto& [name, text] : GetParam().replies) tool_.reply(name, text);
    (commands_.*GetParam().command)();
    EXPECT_EQ(shownTexts(), GetParam().messages);
    EXPECT_EQ(window_.log, GetParam().log);
    EXPECT_EQ(static_cast<int>(tool_.calls().size()), GetParam().runs);
}

// Second message of the demand cases. They queue no new password, so the change that follows the
// demand ends here, and a run count of 1 proves that changepassword was not sent.
const std::string ChangeSkipped = "The password has not been changed.";

// The download rows show how the two steps combine. If the reports step fails, the era step is not
// tried and the count stays at 1. If reports succeed and era then fails, the message still
// announces new reports while the box holds only the failure. A step without files adds nothing to
// the box. TestFails sets no reply at all: empty output contains no success text and so counts as
// a failure. Listing files shows no message, whatever was listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOutcomes,
    ::testing::Values(
        OutcomeCase{"UploadFails", &TransferCommands::UploadClaims, {{"sendfiles", Failed}},
                    {"Claim file upload error.  Please refer to FTP Activity Log for more information."}, Failed, 1},
        // The password demand is tested before success.
        OutcomeCase{"UploadDemandsANewPassword", &TransferCommands::UploadClaims, {{"sendfiles", Demand}},
                    {"Your password has expired.  Click 'OK' to change your password.", ChangeSkipped}, Demand, 1},
        OutcomeCase{"DownloadReportsNoneEraSome", &TransferCommands::DownloadReports,
                    {{"retrievefiles-reports", NoFiles}, {"retrievefiles-era", Ok}},
                    {"Report download complete.\n\nNew reports available!"}, std::string(Ok) + "\n", 2},
        OutcomeCase{"DownloadNothingAnywhere", &TransferCommands::DownloadReports,
                    {{"retrievefiles-reports", NoFiles}, {"retrievefiles-era", NoFiles}},
                    {"Report download complete.\n\nNo new reports."}, "", 2},
        OutcomeCase{"DownloadReportsSomeEraNone", &TransferCommands::DownloadReports,
                    {{"retrievefiles-reports", "reports " + std::string(Ok)}, {"retrievefiles-era", NoFiles}},
                    {"Report download complete.\n\nNew reports available!"}, "reports " + std::string(Ok), 2},
        OutcomeCase{"DownloadEraFailsAfterReports", &TransferCommands::DownloadReports,
                    {{"retrievefiles-reports", Ok}, {"retrievefiles-era", Failed}},
                    {"Report download complete.\n\nNew reports available!"}, Failed, 2},
        OutcomeCase{"DownloadFirstStepFails", &TransferCommands::DownloadReports, {{"retrievefiles-reports", Failed}},
                    {"Report download error.  Please refer to FTP Activity Log for more information."}, Failed, 1},
        OutcomeCase{"DownloadDemandsANewPassword", &TransferCommands::DownloadReports,
                    {{"retrievefiles-reports", Demand}},
                    {"Your password has expired.  Click 'OK' to change your password.", ChangeSkipped}, Demand, 1},
        OutcomeCase{"TestSucceeds", &TransferCommands::TestConnection, {{"queryshares", Ok}},
                    {"Test connection successful!"}, Ok, 1},
        OutcomeCase{"TestFails", &TransferCommands::TestConnection, {},
                    {"Test connection failed!  Please check the FTP Activity Log for more information."}, "", 1},
        OutcomeCase{"TestDemandsANewPassword", &TransferCommands::TestConnection, {{"queryshares", Demand}},
                    {"The test connection was successful but you must change your password.  Click 'OK' to change "
                     "your password.",
                     ChangeSkipped},
                    Demand, 1},
        OutcomeCase{"ListLeavesTheListingInTheBox", &TransferCommands::ListClaimFiles,
                    {{"queryfiles", "a.txt\nb.txt\n"}}, {}, "a.txt\nb.txt\n", 1}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// No replies are set, so the reports step of the download fails on empty output and the era step
// does not follow. That is why only one retrievefiles call is expected.
TEST_F(TransferCommandsTest, EachCommandSendsItsOwnArguments) {
    commands_.ListClaimFiles();
    commands_.TestConnection();
    commands_.DownloadReports();
    const std::string reports = (folder_ / "reports").string() + "/";
    EXPECT_EQ(tool_.calls(), (std::vector<Args>{with(head("queryfiles"), {"claims", "*"}), head("queryshares"),
                                                with(head("retrievefiles"), {"reports", reports, "*", "true"})}));
}

TEST_F(TransferCommandsTest, ChangePasswordStoresTheNewOneOnlyWhenTheToolSucceeds) {
    // One entry is used up by each prompt, so the first goes to the failing run and the second to
    // the successful one.
    window_.passwords = {std::string("ab12cd34"), std::string("wx98yz76")};
    tool_.reply("changepassword", Failed);
    commands_.ChangePassword();
    // The stored password must stay as it was, or the next login would use one the server never
    // accepted.
    EXPECT_EQ(options_.Password(), "old pw \"%&");
    EXPECT_TRUE(shownTexts().empty());

    tool_.reply("changepassword", Ok);
    commands_.ChangePassword();
    // Both calls log in with the old password and add the new one as a seventh argument. The
    // second call proves that the failed first attempt left the login unchanged.
    EXPECT_EQ(tool_.calls(), (std::vector<Args>{with(head("changepassword"), {"ab12cd34"}),
                                                with(head("changepassword"), {"wx98yz76"})}));
    EXPECT_EQ(options_.Password(), "wx98yz76");
    EXPECT_EQ(shownTexts(), Args{"Password changed successfully!"});
    ASSERT_EQ(window_.prompts.size(), 2u);
    EXPECT_EQ(window_.prompts[0], "Enter new password.\n\nThe password must be between 8 and 15 characters and contain "
                                  "at least 4 unique letters and 4 unique numbers.");
}

TEST_F(TransferCommandsTest, ChangePasswordRefusesWhatTheStoreCannotKeepBeforeTheServerHearsOfIt) {
    // Without its last character the first entry has four letters and four digits, and with it
    // nine characters, so it meets the password rule. It is refused because ł has no Windows-1252
    // code. The second entry is an empty answer, which counts as not changing the password.
    window_.passwords = {std::string("abcd1234ł"), std::string("")};
    commands_.ChangePassword();
    commands_.ChangePassword();
    // The refusal must come before the tool starts; otherwise the server could hold a password
    // that the options cannot.
    EXPECT_TRUE(tool_.calls().empty());
    ASSERT_EQ(shownTexts().size(), 2u);
    EXPECT_NE(shownTexts()[0].find("cannot be stored"), std::string::npos);
    EXPECT_EQ(shownTexts()[1], ChangeSkipped);
}

struct RuleCase {
    const char* password;
    int verdict;   // 0 passes, 1 uniqueness, 2 length
};
class PasswordRule : public ::testing::TestWithParam<RuleCase> {};

// The order shows when both rules are broken: "abc1234" has three letters and only seven
// characters, and the answer is the uniqueness message, not the one about length.
TEST_P(PasswordRule, CountsUniqueLettersAndDigitsBeforeTheLength) {
    // An empty message means that the password passes; the verdict is the index into the expected
    // texts.
    const std::string message = TransferCommands::PasswordRuleMessage(GetParam().password);
    const std::string expected[] = {
        "",
        "The password does not satisfy the requirements.  Make sure it has at least 4 unique letters and 4 unique "
        "numbers.  The password has not been changed.",
        "The password does not satisfy the requirements.  Make sure it is between 8 and 15 characters.  The password "
        "has not been changed."};
    EXPECT_EQ(message, expected[GetParam().verdict]);
}

// Unique means occurring exactly once, so in "abca1234" only b and c count. Length is counted in
// characters, blanks and signs included: "ab cd 12 34 !!" has 14 and passes, "abcd 1234 %&\"x_yz"
// has 17 and fails, and "abcdefgh12345678" is one over the limit of 15.
INSTANTIATE_TEST_SUITE_P(
    Passwords, PasswordRule,
    ::testing::Values(RuleCase{"abcd1234", 0}, RuleCase{"abca1234", 1},   // 'a' twice: two unique letters left
                      RuleCase{"aBcD1234", 0}, RuleCase{"aAbB1234", 0},   // capital and small differ
                      RuleCase{"abcdefgh12345678", 2}, RuleCase{"abc1234", 1}, RuleCase{"ab1234567", 1},
                      RuleCase{"\xC3\xA9\xC3\xA0\xC3\xBC\xC3\xB6" "1234", 0},   // éàüö: one code each
                      RuleCase{"abc\xC3\x9F" "1234", 1},                          // ß is no letter here
                      RuleCase{"ab cd 12 34 !!", 0}, RuleCase{"abcd 1234 %&\"x_yz", 2}));

TEST_F(TransferCommandsTest, PasswordsNeverReachTheActivityBox) {
    // A tool that echoes its whole command line.
    tool_.reply("changepassword", "args: ab12cd34 old pw \"%& Command Succeeded\n");
    window_.passwords = {std::string("ab12cd34")};
    commands_.ChangePassword();
    // Both the old and the new password are masked. The old one has ten characters but also
    // becomes eight asterisks, so the mask does not give away the length.
    EXPECT_EQ(window_.log, "args: ******** ******** Command Succeeded\n");
    EXPECT_EQ(options_.Password(), "ab12cd34");
    // The tool's raw output held both passwords, so no log file may remain after the command.
    EXPECT_FALSE(std::filesystem::exists(runner_.LogFile()));
}

TEST_F(TransferCommandsTest, FloodingToolIsJudgedByItsWholeLogAndShownCut) {
    // The success text comes after 200000 other characters, far beyond what the box can show. A
    // verdict taken from the box would be a failure.
    tool_.reply("queryshares", std::string(200000, 'x') + "\nCommand Succeeded\n");
    commands_.TestConnection();
    EXPECT_EQ(window_.log, std::string(32767, 'x'));
    EXPECT_EQ(shownTexts(), Args{"Test connection successful!"});
}

TEST_F(TransferCommandsTest, MissingToolIsToldInTheActivityBox) {
    // The path is changed after the runner was built, and the option accepts a file that does not
    // exist, so the fault first shows when the tool is started.
    ASSERT_TRUE(options_.JavaExecutable((folder_ / "no-such-java").string()));
    commands_.TestConnection();
    EXPECT_NE(window_.log.find("The transfer tool could not be started"), std::string::npos);
    EXPECT_NE(window_.log.find("no-such-java"), std::string::npos);
    EXPECT_EQ(shownTexts(), Args{"Test connection failed!  Please check the FTP Activity Log for more information."});
    // The version probe uses the same launcher, but answers with a fixed text instead of writing
    // to the box.
    EXPECT_EQ(runner_.ShowJavaVersion(), "Java Version Unknown");
}

TEST_F(TransferCommandsTest, NoOtherCommandStartsWhileTheToolRuns) {
    tool_.reply("queryshares", Ok);
    const std::filesystem::path release = folder_ / "release";
    // The listing waits until the window, while idle, has tried every other command.
    {
        // Appending keeps the script's own recording and replies. The inner block closes the
        // stream, so the added line is on disk before the tool runs.
        std::ofstream script(tool_.path(), std::ios::app);
        // The third argument is the command name, after -jar and the jar path, so only the listing
        // waits. The loop ends after 3000 rounds of 0.02 seconds, about a minute, so a release
        // file that never appears cannot hang the test.
        script << "i=0; while [ \"$3\" = queryfiles ] && [ ! -e '" << release.string()
               << "' ] && [ $i -lt 3000 ]; do sleep 0.02; i=$((i+1)); done\n";
    }
    bool tried = false;
    // Called while the listing is still running. The flag is set before the commands are tried, so
    // a nested idle call returns at once instead of trying them again. Creating the release file
    // at the end lets the listing finish.
    window_.onIdle = [&] {
        if (tried) return;
        tried = true;
        commands_.TestConnection();
        commands_.UploadClaims();
        commands_.DownloadReports();
        commands_.ChangePassword();
        std::ofstream(release) << "";
    };
    commands_.ListClaimFiles();
    // Without this check the test would also pass if the idle hook were never called.
    EXPECT_TRUE(tried);
    EXPECT_EQ(tool_.calls().size(), 1u);
    // The refused commands are silent: no message and no password prompt.
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_TRUE(window_.prompts.empty());
}

TEST_F(TransferCommandsTest, ToolThatNeverEndsIsStoppedWhenTheWindowAsks) {
    {
        std::ofstream script(tool_.path(), std::ios::app);
        // The tool prints the success text before it hangs. With exec, sleep takes over the
        // script's own process, so stopping that process leaves no child behind.
        script << "echo Command Succeeded; exec sleep 60\n";
    }
    // Asks for the stop from the third idle call on, so the tool gets some time to run first.
    window_.onIdle = [&] { window_.stop = window_.idles >= 3; };
    commands_.TestConnection();
    // The notice replaces the output. The success text already printed does not count, and the
    // test is reported as failed.
    EXPECT_EQ(window_.log, "The transfer tool was stopped before it finished.");
    EXPECT_EQ(shownTexts(), Args{"Test connection failed!  Please check the FTP Activity Log for more information."});
    EXPECT_FALSE(runner_.Running());
}

TEST(WindowTitle, ShowsTheMajorNumberAndTheRevision) {
    EXPECT_EQ(portava::WindowTitle(7, 11), "Portava - Version 7.11");
}

TEST_F(TransferCommandsTest, VersionProbeReadsTheErrorStream) {
    // Java prints its version on the error stream, so a probe that read only standard output would
    // find nothing.
    tool_.version("openjdk version \"17.0.9\"\n");
    EXPECT_EQ(runner_.ShowJavaVersion(), "openjdk version \"17.0.9\"\n");
    // The probe sends neither the jar nor the login.
    EXPECT_EQ(tool_.calls(), (std::vector<Args>{{"-version"}}));
    EXPECT_EQ(window_.log, "");
}

TEST_F(TransferCommandsTest, LogFolderIsTheOwnersAlone) {
    tool_.reply("queryshares", Ok);
    commands_.TestConnection();
    const auto folder = runner_.LogFile().parent_path();
    EXPECT_EQ(folder.parent_path(), folder_.path());
    // Masking with perms::all drops the special bits such as set-group-ID, so only the nine
    // ordinary rights are compared: all for the owner, none for group or others.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

}  // namespace
