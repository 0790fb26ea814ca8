/*
 * Checks how the wizard's command line is turned into choices and how those choices are saved. A
 * table of argument lists runs through ParseImpExpCommandLine, and each row compares the resulting
 * command and the database password held afterwards. The remaining tests check the help text and
 * pass parsed commands to SaveCommandLineChoices, reading the settings back. The held password and
 * the settings outlive a single call, so the first is reset after each row and the second are kept
 * in a sandbox.
 */
#include "qvimpexp/core/CommandLine.h"

#include "platform/settings/DatabasePassword.h"
#include "platform/settings/tests/SettingsSandbox.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Action = ImpExpCommand::Action;

// One argument list with the command it must give. The four flags stand in the order import,
// silent, clickFinish, bare, and `passwordFromInput` comes last with a default so that only rows
// about the password need to name it.
struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    Action what;
    bool import, silent, clickFinish, bare;
    std::string file, format;
    bool passwordFromInput = false;
};

class ImpExpArguments : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ImpExpArguments, FillTheChoices) {
    const ArgsCase& c = GetParam();
    std::istringstream input("typed\n");
    // Holding a known password beforehand shows whether parsing touched it: it must still be
    // "before" unless the arguments ask for standard input, and then it must be the typed line
    // without its line end.
    qv::holdDatabasePassword("before");
    const ImpExpCommand command = ParseImpExpCommandLine(c.args, input);
    EXPECT_EQ(command.What, c.what);
    EXPECT_EQ(command.Import, c.import);
    EXPECT_EQ(command.Silent, c.silent);
    EXPECT_EQ(command.ClickFinish, c.clickFinish);
    EXPECT_EQ(command.BareFileName, c.bare);
    EXPECT_EQ(command.FileName, c.file);
    EXPECT_EQ(command.FormatName, c.format);
    EXPECT_EQ(command.PasswordFromInput, c.passwordFromInput);
    EXPECT_EQ(qv::heldDatabasePassword(), c.passwordFromInput ? "typed" : "before");
    // Clears the held password so that the next test does not start with this one's.
    qv::holdDatabasePassword({});
}

// Rows ending in Help or PasswordOnCommandLine expect every other choice at its default, even when
// valid switches came first: "/Silent" before a written password still gives silent false. Quotes
// are dropped inside a file name as well as around it, so `in "1".txt` becomes `in 1.txt`. Switch
// names for the flags depend on case, while "/dbpassword" does not. An unknown switch and its
// value are joined by a blank into one bare file name.
INSTANTIATE_TEST_SUITE_P(Cases, ImpExpArguments, ::testing::Values(
    ArgsCase{"empty", {}, Action::Wizard, false, false, false, false, "", ""},
    ArgsCase{"help", {"/?"}, Action::Help, false, false, false, false, "", ""},
    ArgsCase{"help among others", {"/File", "a.txt", "/?"}, Action::Help, false, false, false, false, "", ""},
    ArgsCase{"long help", {"--help"}, Action::Help, false, false, false, false, "", ""},
    ArgsCase{"full import", {"/FILE", "/home/ann/in \"1\".txt", "/Format", "My Format", "/Import",
                             "/Silent", "/ClickFinish"},
             Action::Ready, true, true, true, false, "/home/ann/in 1.txt", "My Format"},
    ArgsCase{"flags in another case do nothing", {"/import", "/silent", "/clickfinish", "/File", "a"},
             Action::Ready, false, false, false, false, "a", ""},
    ArgsCase{"a flag given a value does nothing", {"/Import", "yes", "/Silent", "now"},
             Action::Ready, false, false, false, false, "", ""},
    ArgsCase{"bare file name", {"\"/tmp/out.txt\""}, Action::Ready, false, false, false, true, "/tmp/out.txt", ""},
    ArgsCase{"unknown switch is no switch", {"/Export", "x"}, Action::Ready, false, false, false, true, "/Export x",
             ""},
    // "DBPassword -" names standard input, with or without its "/" and wherever it stands; any
    // other value is a password written where every account can read it, and nothing is used.
    ArgsCase{"password after the switches as the refusal words it",
             {"/Format", "Claims to CSV", "/File", "out.csv", "/Silent", "DBPassword", "-"}, Action::Ready, false,
             true, false, false, "out.csv", "Claims to CSV", true},
    ArgsCase{"password as a switch before the others", {"/dbpassword", "-", "/File", "out.csv", "/Silent"},
             Action::Ready, false, true, false, false, "out.csv", "", true},
    ArgsCase{"password alone opens the wizard", {"/DBPassword", "-"}, Action::Wizard, false, false, false, false, "",
             "", true},
    ArgsCase{"password after a bare file name", {"out.csv", "DBPassword", "-"}, Action::Ready, false, false, false,
             true, "out.csv", "", true},
    ArgsCase{"a password", {"/Silent", "/DBPassword", "Secret 1"}, Action::PasswordOnCommandLine, false, false,
             false, false, "", ""},
    ArgsCase{"a bare password", {"/File", "out.csv", "DBPassword", "Secret"}, Action::PasswordOnCommandLine, false,
             false, false, false, "", ""},
    ArgsCase{"password without a value", {"/Silent", "DBPassword"}, Action::PasswordOnCommandLine, false, false,
             false, false, "", ""},
    ArgsCase{"a second password switch with a password", {"DBPassword", "-", "/DBPassword", "x"},
             Action::PasswordOnCommandLine, false, false, false, false, "", ""}),
    impexp::test::CaseName());

TEST(ImpExpHelp, HasTheSixLinesInOrder) {
    const std::string text = ImpExpHelpText();
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // text's beginning.
    EXPECT_EQ(text.rfind("/File 'C:\\filename' - Set the file to import from or export to.\r\n/Import - ", 0), 0u);
    // Counting starts at 1 because the last line has no line break after it: five breaks separate
    // six lines.
    std::size_t lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 6u);
    EXPECT_NE(text.find("Has no affect if /Silent is used."), std::string::npos);
}

TEST(ImpExpSettings, CommandLineChoicesGoUnderTheirDirection) {
    qv::test::SettingsSandbox sandbox;
    // Gives the export side an earlier value, to show that saving an import leaves it alone.
    SaveImpExpSetting("ExportFormat", "Old");
    std::istringstream input;
    SaveCommandLineChoices(ParseImpExpCommandLine({"/Import", "/File", "in.txt", "/Format", "Patients"}, input));
    // "0" stands for import and "1" for export; a command without /Import, such as the bare file
    // name below, is saved as an export.
    EXPECT_EQ(GetImpExpSetting("Function", ""), "0");
    EXPECT_EQ(GetImpExpSetting("ImportFile", ""), "in.txt");
    EXPECT_EQ(GetImpExpSetting("ImportFormat", ""), "Patients");
    EXPECT_EQ(GetImpExpSetting("ExportFormat", ""), "Old");
    SaveCommandLineChoices(ParseImpExpCommandLine({"out.txt"}, input));
    EXPECT_EQ(GetImpExpSetting("Function", ""), "1");
    EXPECT_EQ(GetImpExpSetting("ExportFile", ""), "out.txt");
    // The default "none" tells a stored empty text from a missing setting. The export named no
    // format, so "Old" must have been overwritten with the empty text.
    EXPECT_EQ(GetImpExpSetting("ExportFormat", "none"), "");
}

}  // namespace
