// Tests of the profile functions and CreateDirectoryPath.
#include "quorvia/base/Profile.h"

#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

using qv::SettingsRoot;
using qv::SettingsStore;
using qv::SettingsValue;
using qv::test::SettingsSandbox;
namespace fs = std::filesystem;

class ProfileTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
};

TEST_F(ProfileTest, EmptyProfileGivesEveryReaderItsDefault) {
    EXPECT_EQ(GetProfileString("Defaults", "ContractID", "0"), "0");
    EXPECT_EQ(GetProfileString("Defaults", "Database", "/home/ann/QvData.db"), "/home/ann/QvData.db");
    EXPECT_EQ(GetProfileString("User Settings", "Last User Name"), "");
    EXPECT_EQ(GetProfileInt("Defaults", "LibsUpdated", -1), -1);
    EXPECT_EQ(GetProfileInt("Defaults", "ShowFollowupReport", 1), 1);
    EXPECT_EQ(GetMachineProfileString("Defaults", "Database", "none"), "none");
    EXPECT_FALSE(fs::exists(sandbox.userFile()));
}

TEST_F(ProfileTest, ValuesLiveUnderTheProgramsKeyWithTheirTypes) {
    ASSERT_TRUE(WriteProfileString("Defaults", "Database", "/srv/quorvia/QvData.db"));
    ASSERT_TRUE(WriteProfileInt("Tip", "FilePos", 1234));
    ASSERT_TRUE(WriteProfileInt("Defaults", "LibsUpdated", -1));
    EXPECT_EQ(GetProfileString("Defaults", "Database", "x"), "/srv/quorvia/QvData.db");
    EXPECT_EQ(GetProfileInt("Tip", "FilePos", 0), 1234);
    EXPECT_EQ(GetProfileInt("Defaults", "LibsUpdated", 0), -1);

    // The key the other programs read the database path from (paths ignore letter case).
    const SettingsStore store(SettingsRoot::CurrentUser);
    EXPECT_EQ(store.read("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "Database"),
              SettingsValue(std::string("/srv/quorvia/QvData.db")));
    EXPECT_EQ(store.read("Software\\Orvel Consulting\\Quorvia\\Tip", "FilePos"),
              SettingsValue(std::int32_t{1234}));
}

TEST_F(ProfileTest, ValueOfTheOtherTypeReadsAsTheDefault) {
    ASSERT_TRUE(WriteProfileString("Defaults", "AutoFill", "1"));
    ASSERT_TRUE(WriteProfileInt("Defaults", "ContractID", 7));
    EXPECT_EQ(GetProfileInt("Defaults", "AutoFill", 5), 5);
    EXPECT_EQ(GetProfileString("Defaults", "ContractID", "0"), "0");
}

TEST_F(ProfileTest, EmptyStoredTextIsReturnedNotTheDefault) {
    ASSERT_TRUE(WriteProfileString("Defaults", "PreviousDatabase", ""));
    EXPECT_EQ(GetProfileString("Defaults", "PreviousDatabase", "default"), "");
}

TEST_F(ProfileTest, SectionsAndKeyNamesIgnoreLetterCase) {
    ASSERT_TRUE(WriteProfileInt("Defaults", "DBUpdated", 3));
    EXPECT_EQ(GetProfileInt("DEFAULTS", "dbupdated", 0), 3);
    EXPECT_EQ(GetProfileInt("Exports", "DBUpdated", 0), 0);
}

TEST_F(ProfileTest, MachineValueIsReadFromTheMachineRootOnly) {
    const SettingsStore machine(SettingsRoot::LocalMachine);
    ASSERT_TRUE(machine.write("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "Database",
                              std::string("/srv/shared/QvData.db")));
    EXPECT_EQ(GetMachineProfileString("Defaults", "Database", "x"), "/srv/shared/QvData.db");
    EXPECT_EQ(GetProfileString("Defaults", "Database", "x"), "x");
}

TEST_F(ProfileTest, FailedWriteSaysSo) {
    SettingsSandbox::writeFile(sandbox.folder() / "plain-file", "x");
    sandbox.setEnvironment("QV_USER_SETTINGS_DIR", (sandbox.folder() / "plain-file" / "s").string());
    EXPECT_FALSE(WriteProfileString("Defaults", "Database", "/x.db"));
    EXPECT_FALSE(WriteProfileInt("Defaults", "DBUpdated", 1));
    EXPECT_EQ(GetProfileString("Defaults", "Database", "default"), "default");
}

// ---- CreateDirectoryPath

TEST_F(ProfileTest, CreateDirectoryPathOfAnExistingFolderCreatesNothing) {
    const fs::path folder = sandbox.folder() / "exists";
    fs::create_directory(folder);
    EXPECT_TRUE(CreateDirectoryPath(folder.string()));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ProfileTest, CreateDirectoryPathCreatesEveryMissingLevel) {
    const fs::path base = sandbox.folder();
    EXPECT_TRUE(CreateDirectoryPath((base / "X" / "Y" / "Z").string()));
    EXPECT_TRUE(fs::is_directory(base / "X" / "Y" / "Z"));
    EXPECT_TRUE(CreateDirectoryPath((base / "T" / "U").string() + "/"));
    EXPECT_TRUE(fs::is_directory(base / "T" / "U"));
    EXPECT_TRUE(CreateDirectoryPath(base.string() + "//D1//D2"));
    EXPECT_TRUE(fs::is_directory(base / "D1" / "D2"));
}

TEST_F(ProfileTest, CreateDirectoryPathOfARelativePathStartsAtTheWorkingFolder) {
    const fs::path previous = fs::current_path();
    fs::current_path(sandbox.folder());
    const bool created = CreateDirectoryPath("rel/a/b");
    fs::current_path(previous);
    EXPECT_TRUE(created);
    EXPECT_TRUE(fs::is_directory(sandbox.folder() / "rel" / "a" / "b"));
}

TEST_F(ProfileTest, CreateDirectoryPathThatCannotExistIsFalse) {
    SettingsSandbox::writeFile(sandbox.folder() / "file", "x");
    EXPECT_FALSE(CreateDirectoryPath((sandbox.folder() / "file" / "sub").string()));
    EXPECT_FALSE(CreateDirectoryPath((sandbox.folder() / "file").string()));
    EXPECT_FALSE(CreateDirectoryPath(""));
}

}  // namespace
