// The library log and the system helpers.
#include "plimbex/core/ComError.h"
#include "platform/testing/FileBytes.h"
#include "plimbex/core/LogFile.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modSystem.h"

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/Regex.h"

#include <gtest/gtest.h>

namespace {

using qv::test::SettingsSandbox;

class LibraryLog : public ::testing::Test {
protected:
    std::string Path() const { return (sandbox.folder() / "logs" / "PlimbexDB.Log").string(); }
    SettingsSandbox sandbox;
    LogFile log;
};

TEST_F(LibraryLog, WritesTabSeparatedLinesWithCrLf) {
    log.Source = "ModAccess";
    log.SetLogPath(Path());
    log.LogEntry(-5, "Cannot open\ttable");
    std::string text = qv::test::readFileBytes(Path());
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t-5\tModAccess\tCannot open\ttable\r\n)")))
        << text;
}

TEST_F(LibraryLog, KeepsEntriesOfAnExistingLogAndClearRemovesNothing) {
    SettingsSandbox::writeFile(Path(), "old line\r\n");
    log.SetLogPath(Path());
    log.Clear();
    log.LogEntry(1, "new");
    EXPECT_EQ(qv::test::readFileBytes(Path()).rfind("old line\r\n", 0), 0u);
}

TEST_F(LibraryLog, PastTheCapTheFileBecomesTheOldGenerationAndTheNextEntryStartsANewOne) {
    SettingsSandbox::writeFile(Path() + "-old", "older generation");
    SettingsSandbox::writeFile(Path(), std::string(99990, 'x'));
    log.SetLogPath(Path());
    log.LogEntry(0, "over the cap");
    EXPECT_FALSE(std::filesystem::exists(Path()));
    std::string old = qv::test::readFileBytes(Path() + "-old");
    EXPECT_EQ(old.size() > 100000, true);
    EXPECT_NE(old.find("over the cap"), std::string::npos);
    log.LogEntry(0, "fresh");
    EXPECT_NE(qv::test::readFileBytes(Path()).find("fresh"), std::string::npos);
}

TEST_F(LibraryLog, WithoutAPathNothingIsWrittenAndABadPathIsRefused) {
    log.LogEntry(1, "nowhere");
    EXPECT_THROW(log.SetLogPath("no-folder-part"), plimbex::ComError);
    EXPECT_THROW(log.SetLogPath((sandbox.folder() / "a" / "b" / "log").string()), plimbex::ComError);
    EXPECT_TRUE(log.LogPath().empty());
    EXPECT_THROW(log.Clear(), plimbex::ComError);
}

TEST(SystemHelpers, PendingKeysCountFromOnePerLibraryInstance) {
    plimbex::session() = plimbex::SessionState{};
    EXPECT_EQ(modSystem::NextPendingID(), "Pending1");
    EXPECT_EQ(modSystem::NextPendingID(), "Pending2");
    EXPECT_EQ(modSystem::NextPendingID(), "Pending3");
    plimbex::session() = plimbex::SessionState{};
}

TEST(SystemHelpers, DataFolderFollowsTheXdgVariableElseTheHomeFolder) {
    SettingsSandbox sandbox;
    sandbox.setEnvironment("XDG_DATA_HOME", "/tmp/xdg-data");
    EXPECT_EQ(modSystem::GetCommonAppDataFolder(), "/tmp/xdg-data");
    sandbox.setEnvironment("XDG_DATA_HOME", std::nullopt);
    sandbox.setEnvironment("HOME", "/home/ann");
    EXPECT_EQ(modSystem::GetCommonAppDataFolder(), "/home/ann/.local/share");
}

TEST(SystemHelpers, IniAndSettingsReadersGiveEmptyTextOnAnyFailure) {
    SettingsSandbox sandbox;
    std::string ini = (sandbox.folder() / "qbw.ini").string();
    EXPECT_EQ(modSystem::ReadIniString(ini, "PREFS", "DataFile"), "");
    SettingsSandbox::writeFile(ini, "[PREFS]\r\nDataFile=/srv/company/Sample.QBW\r\n");
    EXPECT_EQ(modSystem::ReadIniString(ini, "PREFS", "DataFile"), "/srv/company/Sample.QBW");
    EXPECT_EQ(modSystem::ReadIniString(ini, "PREFS", "Missing"), "");

    qv::SettingsStore(qv::SettingsRoot::LocalMachine).write("SOFTWARE\\Maltrove", "Folder", std::string("  /srv/x  "));
    EXPECT_EQ(modSystem::ReadRegistryString(qv::SettingsRoot::LocalMachine, "SOFTWARE\\Maltrove", "Folder"), "/srv/x");
    EXPECT_EQ(modSystem::ReadRegistryString(qv::SettingsRoot::LocalMachine, "SOFTWARE\\Nothing", "Folder"), "");
}

}  // namespace
