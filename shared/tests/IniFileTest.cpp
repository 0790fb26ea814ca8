// Tests of the INI reader over files written into a private temporary folder.
#include "shared/IniFile.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
protected:
    // Writes the bytes exactly as given (no newline translation) and returns the path.
    std::string writeFile(const std::string& content, const std::string& name = "settings.ini") {
        return folder_.write(name, content).string();
    }

    CIniFile readContent(const std::string& content) {
        CIniFile ini;
        ini.SetPath(writeFile(content));
        EXPECT_TRUE(ini.ReadFile());
        return ini;
    }

    qv::test::TempFolder folder_{"inifile"};
};

TEST_F(IniFileTest, LooksUpSectionsAndKeysIgnoringCase) {
    CIniFile ini = readContent("[Status]\nEnabled=1\n[Users]\nAnn=4095\n");
    EXPECT_EQ(ini.GetValueInt("status", "ENABLED"), 1);
    EXPECT_EQ(ini.GetValue("USERS", "ann"), "4095");
    EXPECT_EQ(ini.GetLastError(), "");
}

TEST_F(IniFileTest, KeepsBlanksAroundTheEqualsSignInTheKeyAndValue) {
    CIniFile ini = readContent("[Status]\nEnabled = 1\n");
    EXPECT_EQ(ini.GetValueInt("Status", "Enabled"), 0);
    EXPECT_EQ(ini.GetLastError(), "Unable to locate specified value.");
    EXPECT_EQ(ini.GetValue("Status", "Enabled "), " 1");
    EXPECT_EQ(ini.GetValueInt("Status", "Enabled "), 1);
}

TEST_F(IniFileTest, ReportsAMissingSectionAndAMissingKeyApart) {
    CIniFile ini = readContent("[Status]\nEnabled=1\n");
    EXPECT_EQ(ini.GetValue("Users", "Ann"), "");
    EXPECT_EQ(ini.GetLastError(), "Unable to locate specified key.");
    EXPECT_EQ(ini.GetValue("Status", "UseWindowsLogin"), "");
    EXPECT_EQ(ini.GetLastError(), "Unable to locate specified value.");
    // A later successful look-up leaves the error text alone.
    EXPECT_EQ(ini.GetValue("Status", "Enabled"), "1");
    EXPECT_EQ(ini.GetLastError(), "Unable to locate specified value.");
}

TEST_F(IniFileTest, KeysBeforeTheFirstSectionBelongToTheEmptySection) {
    CIniFile ini = readContent("Version=3\n[Status]\nEnabled=1\n");
    EXPECT_EQ(ini.GetValue("", "Version"), "3");
    EXPECT_EQ(ini.FindSection(""), 0);
    EXPECT_EQ(ini.FindSection("Status"), 1);
}

TEST_F(IniFileTest, ValueKeepsEverythingAfterTheFirstEqualsSign) {
    CIniFile ini = readContent("[Notes]\nNote=a=b\n=lead\nno equals here\n;comment=x\n");
    EXPECT_EQ(ini.GetValue("Notes", "Note"), "a=b");
    EXPECT_EQ(ini.GetValue("Notes", ";comment"), "x");
    // Both the line without "=" and "=lead" have the empty key; the later one wins.
    EXPECT_EQ(ini.GetValue("Notes", ""), "no equals here");
}

TEST_F(IniFileTest, SectionLinesLoseAllOuterBrackets) {
    CIniFile ini = readContent("[[Status]]\nEnabled=1\n[ Pwds ]\nann=x\n[]\nempty=1\n[not a section\nk=v\n");
    EXPECT_EQ(ini.GetValueInt("Status", "Enabled"), 1);
    EXPECT_EQ(ini.GetValue(" pwds ", "ANN"), "x");
    EXPECT_EQ(ini.FindSection("Pwds"), -1);
    EXPECT_EQ(ini.GetValue("", "empty"), "1");
    EXPECT_EQ(ini.GetValue("", "[not a section"), "");
    EXPECT_EQ(ini.GetValue("", ""), "[not a section");
    EXPECT_EQ(ini.GetValue("", "k"), "v");
}

TEST_F(IniFileTest, DuplicateKeysKeepTheLastValueAndRepeatedSectionsMerge) {
    CIniFile ini = readContent("[Users]\nAnn=1\n[Status]\nEnabled=0\n[USERS]\nBob=8\nANN=4095\n");
    int users = ini.FindSection("users");
    ASSERT_EQ(users, 0);
    EXPECT_EQ(ini.FindSection("USERS"), 0);
    EXPECT_EQ(ini.FindKey(users, "ann"), 0);  // the first spelling stays, only the value changes
    EXPECT_EQ(ini.FindKey(users, "Bob"), 1);
    EXPECT_EQ(ini.GetValue("Users", "Ann"), "4095");
    EXPECT_EQ(ini.GetValueInt("Users", "Bob"), 8);
}

TEST_F(IniFileTest, CrLfLineEndsLeaveNoCarriageReturnBehind) {
    CIniFile ini = readContent("[Status]\r\nEnabled=1\r\n\r\n[Pwds]\r\nAnn=Secret\r\nLast=end\r");
    EXPECT_EQ(ini.GetValue("Status", "Enabled"), "1");
    EXPECT_EQ(ini.GetValue("Pwds", "Ann"), "Secret");
    EXPECT_EQ(ini.GetValue("Pwds", "Last"), "end");
    EXPECT_EQ(ini.FindSection("Status\r"), -1);
}

TEST_F(IniFileTest, ReadsALastLineWithoutLineEndAndSkipsEmptyLines) {
    CIniFile ini = readContent("\n\n[Status]\n\nEnabled=1");
    EXPECT_EQ(ini.GetValueInt("Status", "Enabled"), 1);
    EXPECT_EQ(ini.FindKey(ini.FindSection("Status"), ""), -1);
}

TEST_F(IniFileTest, ReadsLinesLongerThanTheOldBufferWhole) {
    std::string longValue(5000, 'x');
    CIniFile ini = readContent("[Pwds]\nAnn=" + longValue + "\nBob=short\n");
    EXPECT_EQ(ini.GetValue("Pwds", "Ann"), longValue);
    EXPECT_EQ(ini.GetValue("Pwds", "Bob"), "short");
    EXPECT_EQ(ini.GetValue("Pwds", ""), "");  // no piece of the long line became a line of its own
}

TEST_F(IniFileTest, SkipsAByteOrderMarkBeforeTheFirstSection) {
    CIniFile ini = readContent("\xEF\xBB\xBF[Status]\nEnabled=1\n");
    EXPECT_EQ(ini.GetValueInt("Status", "Enabled"), 1);
}

TEST_F(IniFileTest, ReadingTheSameFileTwiceLeavesTheSameContent) {
    CIniFile ini;
    ini.SetPath(writeFile("Top=0\n[Status]\nEnabled=1\n[Users]\nAnn=7\nBob=8\n"));
    ASSERT_TRUE(ini.ReadFile());
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.FindSection("Users"), 2);
    EXPECT_EQ(ini.FindSection("nothing"), -1);
    EXPECT_EQ(ini.FindKey(2, "Bob"), 1);
    EXPECT_EQ(ini.FindKey(2, "Carl"), -1);
    EXPECT_EQ(ini.GetValue("", "Top"), "0");
    EXPECT_EQ(ini.GetValueInt("Users", "Ann"), 7);
    EXPECT_EQ(ini.GetValueInt("Users", "Bob"), 8);
}

TEST_F(IniFileTest, ASecondFileAddsToAndOverridesTheFirst) {
    CIniFile ini;
    ini.SetPath(writeFile("[Users]\nAnn=7\n", "first.ini"));
    ASSERT_TRUE(ini.ReadFile());
    ini.SetPath(writeFile("[users]\nann=9\nBob=1\n", "second.ini"));
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.GetValueInt("Users", "Ann"), 9);
    EXPECT_EQ(ini.GetValueInt("Users", "Bob"), 1);
}

TEST_F(IniFileTest, MissingFileIsFalseWithoutAnErrorText) {
    CIniFile ini;
    ini.SetPath((folder_ / "settings.ini").string());
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_EQ(ini.GetLastError(), "");
    EXPECT_EQ(ini.GetValueInt("Status", "Enabled"), 0);

    CIniFile noPath;
    EXPECT_FALSE(noPath.ReadFile());
    EXPECT_EQ(noPath.GetLastError(), "");
}

TEST_F(IniFileTest, AFolderAtThePathCannotBeOpened) {
    fs::create_directory(folder_ / "settings.ini");
    CIniFile ini;
    ini.SetPath((folder_ / "settings.ini").string());
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to open ini file.");
}

TEST_F(IniFileTest, AFileThatCannotBeOpenedOrReadKeepsWhatWasReadBefore) {
    CIniFile ini;
    ini.SetPath(writeFile("[Status]\nEnabled=1\n"));
    ASSERT_TRUE(ini.ReadFile());

    // A socket exists at its path, but no one can open it as a file, not even the superuser.
    fs::path socketPath = folder_ / "socket.ini";
    int socketHandle = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketHandle, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ini.SetPath(socketPath.string());
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to open ini file.");
    close(socketHandle);

    // Opens, but reading its first bytes fails.
    ini.SetPath("/proc/self/mem");
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_EQ(ini.GetLastError(), "Unable to read ini file.");

    EXPECT_EQ(ini.GetValueInt("Status", "Enabled"), 1);
    EXPECT_EQ(ini.FindSection(""), -1);
}

TEST(IniFileAddKey, CreatesOnlyWhenAsked) {
    CIniFile ini;
    EXPECT_FALSE(ini.AddKey("Users", "Ann", "1", false));
    EXPECT_EQ(ini.FindSection("Users"), -1);
    EXPECT_TRUE(ini.AddKey("Users", "Ann", "1", true));
    EXPECT_FALSE(ini.AddKey("users", "Bob", "2", false));
    EXPECT_EQ(ini.FindKey(0, "Bob"), -1);
    EXPECT_TRUE(ini.AddKey("USERS", "ANN", "3", false));
    EXPECT_EQ(ini.GetValue("Users", "Ann"), "3");
    EXPECT_EQ(ini.FindKey(5, "Ann"), -1);
    EXPECT_EQ(ini.FindKey(-1, "Ann"), -1);
}

struct IntCase {
    const char* value;
    int expected;
};

std::ostream& operator<<(std::ostream& out, const IntCase& c) {
    return out << '"' << c.value << '"';
}

class IniFileValueInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniFileValueInt, TakesTheLeadingDecimalNumber) {
    CIniFile ini;
    ini.AddKey("Users", "Ann", GetParam().value, true);
    EXPECT_EQ(ini.GetValueInt("Users", "Ann"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, IniFileValueInt, ::testing::Values(
    IntCase{"4095", 4095}, IntCase{"", 0}, IntCase{"abc", 0}, IntCase{"  12abc", 12},
    IntCase{"\t-8", -8}, IntCase{"+7", 7}, IntCase{"- 7", 0}, IntCase{"0x10", 0},
    IntCase{"2147483647", 2147483647}, IntCase{"2147483648", 2147483647},
    IntCase{"-2147483648", -2147483647 - 1}, IntCase{"-99999999999999999999", -2147483647 - 1}));

}  // namespace
