// Portava's options: defaults of this machine, folder completion, the stored password form and
// the transfer tool's path.
#include "portava/core/ProgramOptions.h"
#include "portava/core/tests/PortavaTestSupport.h"

#include "platform/settings/SettingsStore.h"
#include "platform/shell/ProgramFolder.h"
#include "shared/PortavaFolders.h"

namespace {

using portava::test::PortavaTest;

// Checks CProgramOptions against settings and data folders private to each test. An option is
// stored through the overload that takes a value, which reports success, and read through the one
// without. Where the stored form differs from what is read, as with folders and the password,
// storedText() looks at the store directly, past the class. The parameterised suites feed in odd
// stored texts and tool locations.
constexpr const char* LoginKey = "Software\\VB and VBA Program Settings\\Portava\\Login";
constexpr const char* OptionsKey = "Software\\VB and VBA Program Settings\\Portava\\Options";

// The store is made afresh on each call, so it is first made after the fixture has redirected the
// settings folders.
qv::SettingsStore user() { return qv::SettingsStore(qv::SettingsRoot::CurrentUser); }

// "<missing>" tells a value that was never stored from one stored as empty text. A value that is
// not text makes std::get throw, which fails the test.
std::string storedText(const char* key, const char* name) {
    const auto value = user().read(key, name);
    return value ? std::get<std::string>(*value) : "<missing>";
}

class ProgramOptionsTest : public PortavaTest {};

TEST_F(ProgramOptionsTest, DefaultsAreThisMachinesFolders) {
    CProgramOptions options;
    EXPECT_EQ(options.UserID(), "");
    EXPECT_EQ(options.Password(), "");
    EXPECT_EQ(options.QuorviaDir(), qv::programFolder().string() + "/");
    EXPECT_EQ(options.ClaimsPath(), PortavaClaimsFolder().string() + "/");
    // Spells the place out from the data folder, as the line above would also hold if
    // PortavaClaimsFolder() itself moved.
    EXPECT_EQ(options.ClaimsPath(), (folder_ / "data" / "Portava" / "claims").string() + "/");
    EXPECT_EQ(options.ReportsPath(), (folder_ / "data" / "Portava" / "reports").string() + "/");
    EXPECT_EQ(options.SFTServer(), "");
    EXPECT_EQ(options.ShowJavaWindow(), 0);
    EXPECT_EQ(options.JavaExecutable(), "");
    EXPECT_TRUE(user().valueNames(OptionsKey).empty());   // reading writes nothing back
}

TEST_F(ProgramOptionsTest, ServerComesFromTheMachineUnlessTheUserStoredOne) {
    CProgramOptions options;
    ASSERT_TRUE(qv::SettingsStore(qv::SettingsRoot::LocalMachine)
                    .write("SOFTWARE\\Orvel Consulting\\Portava", "SFTServer", std::string("sft.example.net:1023")));
    EXPECT_EQ(options.SFTServer(), "sft.example.net:1023");
    // The machine's value stays in place, so the next read shows that the user's own takes
    // precedence.
    ASSERT_TRUE(options.SFTServer("other.example.net:22"));
    EXPECT_EQ(options.SFTServer(), "other.example.net:22");
}

TEST_F(ProgramOptionsTest, FoldersReadWithATrailingSlashAndAreStoredAsGiven) {
    CProgramOptions options;
    ASSERT_TRUE(options.ClaimsPath("/srv/edi/claims"));
    // Storing an empty folder is not the same as storing none: it reads back as the bare slash,
    // not as the default reports folder.
    ASSERT_TRUE(options.ReportsPath(""));
    ASSERT_TRUE(options.QuorviaDir("/opt/quorvia/"));
    EXPECT_EQ(options.ClaimsPath(), "/srv/edi/claims/");
    EXPECT_EQ(options.ReportsPath(), "/");
    EXPECT_EQ(options.QuorviaDir(), "/opt/quorvia/");
    EXPECT_EQ(storedText(OptionsKey, "ClaimsPath"), "/srv/edi/claims");
}

struct ShowWindowCase {
    const char* stored;
    std::int16_t read;
};
class ShowJavaWindowText : public ProgramOptionsTest, public ::testing::WithParamInterface<ShowWindowCase> {};

TEST_P(ShowJavaWindowText, ReadsAsA16BitNumberElseZero) {
    ASSERT_TRUE(user().write(OptionsKey, "ShowJavaWindow", std::string(GetParam().stored)));
    EXPECT_EQ(CProgramOptions().ShowJavaWindow(), GetParam().read);
}

// Spaces around the number are allowed. 32768 is one more than 16 bits with a sign can hold, so it
// gives 0 and does not wrap to -32768; "1.5" gives 0 and is not rounded.
INSTANTIATE_TEST_SUITE_P(Stored, ShowJavaWindowText,
                         ::testing::Values(ShowWindowCase{"1", 1}, ShowWindowCase{" 2 ", 2}, ShowWindowCase{"-3", -3},
                                           ShowWindowCase{"32768", 0}, ShowWindowCase{"yes", 0},
                                           ShowWindowCase{"", 0}, ShowWindowCase{"1.5", 0}));

TEST_F(ProgramOptionsTest, PasswordIsStoredAsTheCipherBytesOfItsWindows1252Text) {
    CProgramOptions options;
    // Default key, hand-worked: the first step XORs with 0x4B, the second with 0x00, the third
    // with 0x45 and 0x8A.
    ASSERT_TRUE(options.Password("AAA"));
    // 'A' is 0x41: 0x41 XOR 0x4B = 0x0A, 0x41 XOR 0x00 = 0x41, and 0x41 XOR 0x45 XOR 0x8A = 0x8E.
    EXPECT_EQ(storedText(LoginKey, "Password"), "\x0A\x41\x8E");
    EXPECT_EQ(options.Password(), "AAA");

    // 'é' is one Windows-1252 byte; a result byte may be NUL and survives the store.
    const std::string withNul = std::string("\x4B", 1);   // 'K' XOR 0x4B = 0
    ASSERT_TRUE(options.Password(withNul + "b\xC3\xA9z"));
    EXPECT_EQ(storedText(LoginKey, "Password").front(), '\0');
    EXPECT_EQ(options.Password(), withNul + "b\xC3\xA9z");

    ASSERT_TRUE(options.Password(""));
    EXPECT_EQ(storedText(LoginKey, "Password"), "");
    EXPECT_EQ(options.Password(), "");
}

TEST_F(ProgramOptionsTest, PasswordWithACharacterWindows1252LacksIsRefused) {
    CProgramOptions options;
    // Stored first, so that the last read can show a refused password leaves the earlier one in
    // place.
    ASSERT_TRUE(options.Password("before12"));
    EXPECT_TRUE(CProgramOptions::PasswordProblem("zażółć12"));
    EXPECT_FALSE(options.Password("zażółć12"));
    EXPECT_EQ(options.Password(), "before12");
    // The euro sign is in Windows-1252, so this text has no problem.
    EXPECT_FALSE(CProgramOptions::PasswordProblem("€uro%&\"' 12"));
}

struct JarCase {
    const char* location;
    std::string expected;   // empty: Portava's own folder
};
class TransferJarPath : public ProgramOptionsTest, public ::testing::WithParamInterface<JarCase> {};

TEST_P(TransferJarPath, IsTheStoredLocationUnlessItIsBlank) {
    CProgramOptions options;
    ASSERT_TRUE(options.FileTransferLocation(GetParam().location));
    const std::string expected = GetParam().expected.empty() ? (qv::programFolder() / "filetransfer.jar").string()
                                                             : GetParam().expected;
    EXPECT_EQ(options.TransferJarPath(), expected);
}

// Only a location that is empty or all spaces falls back to the program folder. Otherwise the text
// is used as stored, so the leading space in the third case is kept.
INSTANTIATE_TEST_SUITE_P(Locations, TransferJarPath,
                         ::testing::Values(JarCase{"", ""}, JarCase{"   ", ""},
                                           JarCase{" /opt/tool/ft.jar", " /opt/tool/ft.jar"},
                                           JarCase{"/opt/my tool/ft.jar", "/opt/my tool/ft.jar"}));

}  // namespace
