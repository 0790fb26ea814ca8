// The user's folders and the billing database's location, from the environment and the settings.
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/UserFolders.h"
#include "platform/settings/tests/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using qv::test::SettingsSandbox;

// The account's own home folder, the answer when the environment gives none.
fs::path accountHome() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr && entry->pw_dir != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

struct FolderCase {
    const char* description;
    std::optional<std::string> home, dataHome, configHome;
    fs::path home_, data, config;  // expected
};

TEST(UserFolders, FollowTheEnvironmentElseTheAccount) {
    SettingsSandbox sandbox;
    const std::string base = sandbox.folder().string();
    const fs::path account = accountHome();
    ASSERT_FALSE(account.empty()) << "the test needs an account with a home folder";
    const FolderCase cases[] = {
        {"XDG folders first", base + "/home", base + "/data", base + "/config", base + "/home", base + "/data",
         base + "/config"},
        {"then the home folder", base + "/home", std::nullopt, std::nullopt, base + "/home",
         base + "/home/.local/share", base + "/home/.config"},
        {"relative XDG folders are ignored", base + "/home", std::string("data"), std::string("config"),
         base + "/home", base + "/home/.local/share", base + "/home/.config"},
        {"empty XDG folders are unset", base + "/home", std::string(), std::string(), base + "/home",
         base + "/home/.local/share", base + "/home/.config"},
        {"no HOME: the account's home", std::nullopt, std::nullopt, std::nullopt, account,
         account / ".local/share", account / ".config"},
        {"an empty HOME is unset", std::string(), std::nullopt, std::nullopt, account, account / ".local/share",
         account / ".config"},
        {"a relative HOME is no home", std::string("home"), std::nullopt, std::nullopt, fs::path(), fs::path(),
         fs::path()},
        {"an XDG folder needs no home", std::string("home"), base + "/data", base + "/config", fs::path(),
         base + "/data", base + "/config"},
    };
    for (const FolderCase& c : cases) {
        sandbox.setEnvironment("HOME", c.home);
        sandbox.setEnvironment("XDG_DATA_HOME", c.dataHome);
        sandbox.setEnvironment("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(qv::homeFolder(), c.home_) << c.description;
        EXPECT_EQ(qv::userDataFolder(), c.data) << c.description;
        EXPECT_EQ(qv::userConfigFolder(), c.config) << c.description;
    }
}

TEST(UserFolders, TheSettingsStoreUsesTheConfigFolder) {
    SettingsSandbox sandbox;
    sandbox.setEnvironment("QV_USER_SETTINGS_DIR", std::nullopt);
    sandbox.setEnvironment("XDG_CONFIG_HOME", std::nullopt);
    sandbox.setEnvironment("HOME", (sandbox.folder() / "ann").string());
    EXPECT_EQ(qv::SettingsStore(qv::SettingsRoot::CurrentUser).file(),
              sandbox.folder() / "ann/.config/orvel-suite/registry.ini");
}

struct FolderLocationCase {
    const char* description;
    std::optional<qv::SettingsValue> setting;
    bool configured;  // else the default
};

TEST(BillingDatabaseLocation, IsTheSettingWhenItHoldsAPathElseTheDefault) {
    SettingsSandbox sandbox;
    sandbox.setEnvironment("XDG_DATA_HOME", (sandbox.folder() / "data").string());
    const fs::path fallback = sandbox.folder() / "data/orvel-suite/Quorvia/QvData.mdb";
    EXPECT_EQ(qv::defaultBillingDatabasePath(), fallback);
    const qv::SettingsStore user(qv::SettingsRoot::CurrentUser);
    const FolderLocationCase cases[] = {
        {"no setting", std::nullopt, false},
        {"a path", qv::SettingsValue(std::string("/srv/office/QvData.mdb")), true},
        {"an empty text", qv::SettingsValue(std::string()), false},
        {"a number", qv::SettingsValue(std::int32_t{7}), false},
    };
    for (const FolderLocationCase& c : cases) {
        user.deleteValue(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue);
        if (c.setting) {
            ASSERT_TRUE(user.write(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue, *c.setting));
        }
        const fs::path expected = c.configured ? fs::path(std::get<std::string>(*c.setting)) : fallback;
        EXPECT_EQ(qv::billingDatabasePath(), expected) << c.description;
        EXPECT_EQ(qv::configuredBillingDatabasePath().has_value(), c.configured) << c.description;
    }
    // The main program's profile names the same value, whatever the letter case of its key.
    ASSERT_TRUE(user.write("Software\\Orvel Consulting\\Quorvia\\Defaults", "Database", std::string("/x/QvData.mdb")));
    EXPECT_EQ(qv::billingDatabasePath(), fs::path("/x/QvData.mdb"));
}

// The programs that read the main program's Defaults through their settings class join these
// parts with "\": they must give the key the main program writes, whole.
TEST(BillingDatabaseLocation, KeyPartsJoinIntoTheKey) {
    const qv::SettingsKeyParts parts = qv::billingDatabaseKeyParts();
    EXPECT_EQ(parts.mainBranch, "SOFTWARE");
    EXPECT_EQ(parts.regBase, "Orvel Consulting");
    EXPECT_EQ(parts.program, "Quorvia");
    EXPECT_EQ(parts.section, "Defaults");
    const std::string joined = std::string(parts.mainBranch) + "\\" + std::string(parts.regBase) + "\\" +
                               std::string(parts.program) + "\\" + std::string(parts.section);
    EXPECT_EQ(joined, qv::kBillingDatabaseKey);
}

TEST(BillingDatabaseLocation, DefaultLiesInTheHomeFolderWithoutXdgDataHomeAndNowhereWithoutAHome) {
    SettingsSandbox sandbox;
    sandbox.setEnvironment("XDG_DATA_HOME", std::nullopt);
    sandbox.setEnvironment("HOME", (sandbox.folder() / "ann").string());
    EXPECT_EQ(qv::defaultBillingDatabasePath(), sandbox.folder() / "ann/.local/share/orvel-suite/Quorvia/QvData.mdb");
    sandbox.setEnvironment("HOME", "ann");
    EXPECT_EQ(qv::defaultBillingDatabasePath(), fs::path());
    EXPECT_EQ(qv::billingDatabasePath(), fs::path());
}

}  // namespace
