// Where a program's database password comes from: the environment, taken once; the first line of
// standard input; the one reader of the "DBPassword" switch, in every spelling, refusing a
// password written on the command line (the main program alone takes one); and the prompt's and
// the refusal's words.
#include "platform/settings/DatabasePassword.h"

#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using qv::PasswordArgument;
using qv::WrittenPassword;

TEST(DatabasePasswordSources, EnvironmentIsTakenOnceAndLeavesTheProcess) {
    ::setenv(qv::kDatabasePasswordVariable, "from the environment", 1);
    EXPECT_TRUE(qv::takeDatabasePasswordFromEnvironment());
    EXPECT_EQ(qv::heldDatabasePassword(), "from the environment");
    EXPECT_EQ(std::getenv(qv::kDatabasePasswordVariable), nullptr);
    EXPECT_FALSE(qv::takeDatabasePasswordFromEnvironment());
    EXPECT_EQ(qv::heldDatabasePassword(), "from the environment");
    qv::holdDatabasePassword({});

    std::istringstream input("Secret 1\r\nsecond line\n");
    EXPECT_EQ(qv::readPasswordLine(input), "Secret 1");

    EXPECT_EQ(qv::databasePasswordEnvironment("Secret 1"),
              std::vector<std::string>{std::string(qv::kDatabasePasswordVariable) + "=Secret 1"});
    EXPECT_TRUE(qv::databasePasswordEnvironment("").empty());
}

struct SwitchCase {
    const char* name;
    std::vector<std::string> arguments;   // without the program's name
    WrittenPassword written;
    PasswordArgument said;
    std::vector<std::string> left;   // what the program's own parser is given
    const char* held;                // "before" when nothing was taken
};

class PasswordSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(PasswordSwitch, IsTakenOutOfTheCommandLineOrRefusesItWhole) {
    const SwitchCase& c = GetParam();
    std::istringstream input("typed\r\nsecond line\n");
    qv::holdDatabasePassword("before");
    std::vector<std::string> arguments = c.arguments;
    EXPECT_EQ(qv::takeDatabasePasswordFromArguments(arguments, input, c.written), c.said);
    EXPECT_EQ(qv::heldDatabasePassword(), c.held);
    if (c.said == PasswordArgument::OnCommandLine) {
        EXPECT_EQ(arguments, c.arguments) << "a refused command line is left as it was";
        EXPECT_EQ(qv::readPasswordLine(input), "typed") << "nothing is read for a refused command line";
    } else {
        EXPECT_EQ(arguments, c.left);
    }
    qv::holdDatabasePassword({});
}

constexpr WrittenPassword kRefused = WrittenPassword::Refused;
constexpr WrittenPassword kTaken = WrittenPassword::Taken;

INSTANTIATE_TEST_SUITE_P(
    Spellings, PasswordSwitch,
    ::testing::Values(
        SwitchCase{"Bare", {"DBPassword", "-"}, kRefused, PasswordArgument::FromInput, {}, "typed"},
        SwitchCase{"Lower", {"dbpassword", "-"}, kRefused, PasswordArgument::FromInput, {}, "typed"},
        SwitchCase{"Upper", {"DBPASSWORD", "-"}, kRefused, PasswordArgument::FromInput, {}, "typed"},
        SwitchCase{"Slash", {"/DBPassword", "-"}, kRefused, PasswordArgument::FromInput, {}, "typed"},
        SwitchCase{"SlashLower", {"/dbpassword", "-"}, kRefused, PasswordArgument::FromInput, {}, "typed"},
        SwitchCase{"Hyphen", {"-DbPassword", "-"}, kRefused, PasswordArgument::FromInput, {}, "typed"},
        SwitchCase{"AmongOtherSwitches", {"/File", "a b.835", "dbpassword", "-", "/Detail", "1"}, kRefused,
                   PasswordArgument::FromInput, {"/File", "a b.835", "/Detail", "1"}, "typed"},
        SwitchCase{"TwiceReadsOneLine", {"DBPassword", "-", "/DBPassword", "-"}, kRefused, PasswordArgument::FromInput,
                   {}, "typed"},
        SwitchCase{"NoSwitch", {"-", "dbpasswords", "x"}, kRefused, PasswordArgument::None, {"-", "dbpasswords", "x"},
                   "before"},
        SwitchCase{"WrittenPassword", {"dbpassword", "Secret 1"}, kRefused, PasswordArgument::OnCommandLine, {},
                   "before"},
        SwitchCase{"WrittenAfterSlash", {"/File", "x", "/DBPASSWORD", "Secret"}, kRefused,
                   PasswordArgument::OnCommandLine, {}, "before"},
        SwitchCase{"Last", {"/Silent", "DBPassword"}, kRefused, PasswordArgument::OnCommandLine, {}, "before"},
        SwitchCase{"WordAfterTheHyphen", {"DBPassword", "-", "Secret"}, kRefused, PasswordArgument::OnCommandLine, {},
                   "before"},
        SwitchCase{"SecondOneWritten", {"DBPassword", "-", "/DBPassword", "x"}, kRefused,
                   PasswordArgument::OnCommandLine, {}, "before"},
        // The main program's command line: the word after the switch is the password, the last
        // switch wins, and a leading "/" or "-" was never part of it.
        SwitchCase{"MainWritten", {"dbpassword", "word", "CheckDatabase"}, kTaken, PasswordArgument::Written,
                   {"CheckDatabase"}, "word"},
        SwitchCase{"MainSecondWins", {"/DBPassword", "one", "-DBPassword", "two"}, kTaken, PasswordArgument::Written,
                   {}, "two"},
        SwitchCase{"MainLeadingSlash", {"/DBPassword", "/Other"}, kTaken, PasswordArgument::Written, {}, "Other"},
        SwitchCase{"MainFromInput", {"-dbpassword", "-", "x"}, kTaken, PasswordArgument::FromInput, {"x"}, "typed"},
        SwitchCase{"MainLast", {"x", "/DBPassword"}, kTaken, PasswordArgument::None, {"x"}, "before"}),
    [](const auto& info) { return std::string(info.param.name); });

// The prompt names the file when it is not the one the suite's "Database" setting names, so that
// nobody types that one's password for another file.
TEST(DatabasePasswordQuestion, NamesTheFileOnlyWhenItIsNotTheUsualOne) {
    qv::test::SettingsSandbox sandbox;
    const std::filesystem::path usual = sandbox.folder() / "QvData.mdb";
    ASSERT_TRUE(qv::SettingsStore(qv::SettingsRoot::CurrentUser)
                    .write(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue, usual.string()));
    EXPECT_EQ(qv::databasePasswordQuestion(usual, false), qv::kDatabasePasswordQuestion);
    EXPECT_EQ(qv::databasePasswordQuestion(usual, true), qv::kDatabasePasswordRetry);
    const std::filesystem::path other = sandbox.folder() / "restored" / "QvData.mdb";
    EXPECT_EQ(qv::databasePasswordQuestion(other, false),
              std::string(qv::kDatabasePasswordQuestion) + "\n\nDatabase File: " + other.string());
    EXPECT_EQ(qv::databasePasswordQuestion(other, true),
              std::string(qv::kDatabasePasswordRetry) + "\n\nDatabase File: " + other.string());
}

// The refusal names only the ways there are: the prompt where the program has one, the variable
// and "DBPassword -"; no program is said to be started by another.
TEST(DatabasePasswordRefusal, NamesOnlyTheWaysThisRunHas) {
    const std::string path = "/srv/practice/QvData.mdb";
    for (const bool withPrompt : {false, true}) {
        SCOPED_TRACE(withPrompt);
        if (withPrompt) qv::installDatabasePasswordPrompt([](const std::filesystem::path&, bool) { return std::nullopt; });
        const std::string text = qv::databasePasswordRefusal(path, false);
        EXPECT_EQ(text.rfind("The billing database \"" + path + "\" is protected by a database password, and no "
                             "password was given.\n\n", 0), 0u) << text;
        EXPECT_NE(text.find(qv::kDatabasePasswordVariable), std::string::npos) << text;
        EXPECT_NE(text.find("\"DBPassword -\""), std::string::npos) << text;
        EXPECT_EQ(text.find("asks for it") != std::string::npos, withPrompt) << text;
        EXPECT_EQ(text.find("Quorvia"), std::string::npos) << text;
        EXPECT_NE(qv::databasePasswordRefusal(path, true).find("the password given is not the right one."),
                  std::string::npos);
    }
    qv::installDatabasePasswordPrompt({});
    EXPECT_EQ(qv::passwordOnCommandLineRefusal().find("Quorvia"), std::string::npos);
}

}  // namespace
