// Tests of CProgramSettings: the key path it builds, the roots, and how stored values read back.
#include "shared/ProgramSettings.h"

#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using qv::SettingsRoot;
using qv::SettingsStore;
using qv::SettingsValue;
using qv::test::SettingsSandbox;
namespace fs = std::filesystem;

class ProgramSettingsTest : public ::testing::Test {
protected:
    ProgramSettingsTest() {
        // The main program's Defaults section, as the analyzer sets it up at start-up.
        quorvia.RootKey(kCurrentUserRootKey);
        quorvia.MainBranch("SOFTWARE");
        quorvia.RegBase("Orvel Consulting");
        quorvia.Program("Quorvia");
        quorvia.Section("Defaults");
    }

    SettingsSandbox sandbox;
    CProgramSettings quorvia;
    SettingsStore user{SettingsRoot::CurrentUser};
    SettingsStore machine{SettingsRoot::LocalMachine};
};

TEST_F(ProgramSettingsTest, NewObjectPointsAtTheMachineSettingsKey) {
    const CProgramSettings fresh;
    EXPECT_EQ(fresh.RootKey(), kLocalMachineRootKey);
    EXPECT_EQ(fresh.MainBranch(), "SOFTWARE");
    EXPECT_EQ(fresh.RegBase(), "");
    EXPECT_EQ(fresh.Program(), "");
    EXPECT_EQ(fresh.Section(), "Settings");
}

struct PathCase {
    const char* description;
    const char* regBase;
    const char* program;
    const char* section;
    const char* expectedKey;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.description; }

class ProgramSettingsKeyPath : public ProgramSettingsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ProgramSettingsKeyPath, IsThePartsJoinedWithOneTrailingSeparatorDropped) {
    const PathCase& c = GetParam();
    CProgramSettings settings;
    settings.RootKey(kCurrentUserRootKey);
    settings.RegBase(c.regBase);
    settings.Program(c.program);
    settings.Section(c.section);
    settings.WriteEntry("Value", "stored");

    EXPECT_EQ(user.valueNames(c.expectedKey), std::vector<std::string>{"Value"});
    const std::string text = qv::test::readFileBytes(sandbox.userFile());
    EXPECT_NE(text.find(std::string("\n[") + c.expectedKey + "]\n"), std::string::npos) << text;
    EXPECT_EQ(settings.ReadEntry("Value", "default"), "stored");
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ProgramSettingsKeyPath,
    ::testing::Values(
        PathCase{"all parts", "Orvel Consulting", "QvQuickBooks", "Settings",
                 "SOFTWARE\\Orvel Consulting\\QvQuickBooks\\Settings"},
        PathCase{"empty section", "Orvel Consulting", "Brenlow", "", "SOFTWARE\\Orvel Consulting\\Brenlow"},
        PathCase{"empty maker", "", "Quorvia", "Defaults", "SOFTWARE\\\\Quorvia\\Defaults"},
        PathCase{"empty program and section", "Orvel Consulting", "", "", "SOFTWARE\\Orvel Consulting\\"},
        PathCase{"separator inside a part", "Orvel Consulting\\Sub", "P", "S",
                 "SOFTWARE\\Orvel Consulting\\Sub\\P\\S"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ProgramSettingsTest, DoubledSeparatorIsNotTheSameKeyAsASingleOne) {
    CProgramSettings settings;
    settings.RootKey(kCurrentUserRootKey);
    settings.Program("Quorvia");
    settings.WriteEntry("Value", "x");
    EXPECT_FALSE(user.keyExists("SOFTWARE\\Quorvia\\Settings"));
    EXPECT_TRUE(user.keyExists("SOFTWARE\\\\Quorvia\\Settings"));
}

TEST_F(ProgramSettingsTest, AbsentAndEmptyValuesBothGiveTheDefault) {
    EXPECT_EQ(quorvia.ReadEntry("SaveToDB", "0"), "0");
    quorvia.WriteEntry("SaveToDB", "");
    EXPECT_EQ(user.read("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "SaveToDB"),
              SettingsValue(std::string()));
    EXPECT_EQ(quorvia.ReadEntry("SaveToDB", "0"), "0");
    EXPECT_EQ(quorvia.ReadEntry("SaveToDB", ""), "");
}

TEST_F(ProgramSettingsTest, WrittenTextReadsBackWithAnyDefault) {
    quorvia.WriteEntry("ANSI835Import_CO", "1");
    for (const char* fallback : {"", "0", "1", "x"}) {
        EXPECT_EQ(quorvia.ReadEntry("ANSI835Import_CO", fallback), "1");
    }
    const std::string withNul("ab\0c", 4);
    quorvia.WriteEntry("Odd", withNul);
    EXPECT_EQ(quorvia.ReadEntry("Odd", "d"), withNul);
    EXPECT_EQ(quorvia.ReadEntry("odd", "d"), withNul);
}

TEST_F(ProgramSettingsTest, IntegerValueReadsAsItsDecimalText) {
    ASSERT_TRUE(user.write("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "Five", std::int32_t{5}));
    ASSERT_TRUE(user.write("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "Negative", std::int32_t{-12}));
    ASSERT_TRUE(user.write("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "Zero", std::int32_t{0}));
    EXPECT_EQ(quorvia.ReadEntry("Five", "d"), "5");
    EXPECT_EQ(quorvia.ReadEntry("Negative", "d"), "-12");
    EXPECT_EQ(quorvia.ReadEntry("Zero", "d"), "0");
}

TEST_F(ProgramSettingsTest, ReadsTheValueTheMainProgramsProfileWrote) {
    // The main program writes its profile under this spelling of the same key.
    ASSERT_TRUE(user.write("Software\\Orvel Consulting\\Quorvia\\Defaults", "Database",
                           std::string("/home/ann/QvData.db")));
    EXPECT_EQ(quorvia.ReadEntry("Database", "/default.db"), "/home/ann/QvData.db");
}

TEST_F(ProgramSettingsTest, RootKeySelectsTheStoreRoot) {
    CProgramSettings settings = quorvia;
    settings.RootKey(kLocalMachineRootKey);
    settings.WriteEntry("Database", "/machine.db");
    quorvia.WriteEntry("Database", "/user.db");
    EXPECT_EQ(machine.read("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "Database"),
              SettingsValue(std::string("/machine.db")));
    EXPECT_EQ(settings.ReadEntry("Database", ""), "/machine.db");
    EXPECT_EQ(quorvia.ReadEntry("Database", ""), "/user.db");
}

TEST_F(ProgramSettingsTest, KeyExistsInItsOwnRootAlsoWithoutValues) {
    CProgramSettings machineWide = quorvia;
    machineWide.RootKey(kLocalMachineRootKey);
    quorvia.WriteEntry("Database", "/user.db");
    EXPECT_TRUE(quorvia.KeyExists());
    EXPECT_FALSE(machineWide.KeyExists());
    ASSERT_TRUE(machine.write("Software\\Orvel Consulting\\Quorvia\\Defaults", "Database", std::string("/m.db")));
    ASSERT_TRUE(machine.deleteValue("Software\\Orvel Consulting\\Quorvia\\Defaults", "Database"));
    EXPECT_TRUE(machineWide.KeyExists());
    CProgramSettings unknown = quorvia;
    unknown.RootKey(0x80000003u);
    EXPECT_FALSE(unknown.KeyExists());
}

TEST_F(ProgramSettingsTest, UnknownRootReadsTheDefaultAndLosesWrites) {
    quorvia.WriteEntry("Database", "/user.db");
    for (std::uint32_t root : {0x80000000u, 0x80000003u, 0u, 1u}) {
        CProgramSettings settings = quorvia;
        settings.RootKey(root);
        EXPECT_EQ(settings.ReadEntry("Database", "default"), "default") << root;
        settings.WriteEntry("Lost", "x");
    }
    EXPECT_EQ(user.valueNames("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults"), std::vector<std::string>{"Database"});
    EXPECT_FALSE(fs::exists(sandbox.machineFile()));
}

TEST_F(ProgramSettingsTest, ReadingNeverCreatesAKey) {
    EXPECT_EQ(quorvia.ReadEntry("Database", "d"), "d");
    EXPECT_FALSE(user.keyExists("SOFTWARE"));
    EXPECT_FALSE(fs::exists(sandbox.userFile()));
}

TEST_F(ProgramSettingsTest, PropertyChangeAndOutsideWritesTakeEffectAtTheNextCall) {
    quorvia.WriteEntry("ANSI835Import_PI", "0");
    ASSERT_TRUE(user.write("SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults", "ANSI835Import_PI", std::string("1")));
    EXPECT_EQ(quorvia.ReadEntry("ANSI835Import_PI", "d"), "1");

    quorvia.Section("Exports");
    EXPECT_EQ(quorvia.ReadEntry("ANSI835Import_PI", "d"), "d");
    quorvia.WriteEntry("ANSI835Import_PI", "2");
    EXPECT_EQ(user.read("SOFTWARE\\Orvel Consulting\\Quorvia\\Exports", "ANSI835Import_PI"),
              SettingsValue(std::string("2")));
}

TEST_F(ProgramSettingsTest, RefusedWriteIsSilent) {
    SettingsSandbox::writeFile(sandbox.folder() / "plain-file", "x");
    sandbox.setEnvironment("QV_USER_SETTINGS_DIR", (sandbox.folder() / "plain-file" / "s").string());
    quorvia.WriteEntry("Database", "/x.db");
    EXPECT_EQ(quorvia.ReadEntry("Database", "default"), "default");
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

}  // namespace
