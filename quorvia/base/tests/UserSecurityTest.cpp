// The log-in check against "settings.ini": who is known, which permissions a mask grants, what a
// failed check leaves, the log-in modes, and the one-time hashing of a clear-text password.
#include "quorvia/base/UserSecurity.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/ProgramState.h"
#include "shared/IniFile.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& content) {
    // Binary mode keeps "\r\n" and a missing last line end exactly as given, which the byte
    // comparisons below depend on. The unnamed stream is destroyed at the end of the statement, so
    // the content is on file before a check reads it.
    std::ofstream(path, std::ios::binary) << content;
}

// The twelve flags in member order, for comparing a whole set at once.
std::array<bool, 12> flags(const CUserSecurity& s) {
    // Positions matter here: the literal arrays in the case table and memberForBit below index
    // this order, so a flag moved or inserted has to be moved there too.
    return {s.bPrintClaims,       s.bElectronicClaims,   s.bEditServiceLineAmounts, s.bChargesEntry,
            s.bPatientData,       s.bReports,            s.bChangePaidClaims,       s.bChangeLockedClaims,
            s.bArchiveClaims,     s.bAccountingTransfer, s.bBackupRestore,          s.bCodeLibraries};
}

class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is global program state, so it is kept before being replaced; without putting
        // it back, later tests would look for their settings in this fixture's folder.
        saved = Program().databasePath;
        // Only the folder part matters, because the settings are looked up beside the database.
        // The database itself is not created, and the test that counts the folder's entries relies
        // on that.
        SetDatabasePathInMemory((folder / "QvData.mdb").string());
    }
    void TearDown() override { SetDatabasePathInMemory(saved); }
    // This only names the file. A test that does not write it runs with no settings at all, as
    // MissingFileReadsAsSecurityOff does.
    fs::path ini() const { return folder / "settings.ini"; }

    qv::test::TempFolder folder{"usersecurity"};
    std::string saved;
};

// 4095 sets all twelve permission bits, 8 is bit 3, 256 is bit 8 and 2048 is bit 11. Bob,
// Archivist and Bookkeeper have no entry under [Pwds], Ghost has a password but an empty mask, and
// Nobody has a password and a mask of 0.
const char* const OfficeRules =
    "[Status]\r\nEnabled=1\r\nUseQuorviaLogin=1\r\n"
    "[Users]\r\nAnn=4095\r\nNobody=0\r\nGhost=\r\nbob=8\r\nArchivist=2048\r\nBookkeeper=256\r\n"
    "[Pwds]\r\nAnn=Secret\r\nNobody=x\r\nGhost=boo\r\n";

// An empty set of permissions can mean a refusal or a known user with mask 0, so passes and
// granted are stated separately.
struct CheckCase {
    const char* name;
    const char* user;
    const char* password;
    bool passes;
    std::array<bool, 12> granted;
};

constexpr std::array<bool, 12> None{};
constexpr std::array<bool, 12> All{true, true, true, true, true, true, true, true, true, true, true, true};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CheckCase.
// Without it, a failure message would show the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// SettingsFolder already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CheckUserCases : public SettingsFolder, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckUserCases, GrantsTheMaskOfAKnownUserWithTheRightPassword) {
    writeFile(ini(), OfficeRules);
    CUserSecurity security;
    const CheckCase& c = GetParam();
    EXPECT_EQ(security.CheckUser(c.user, c.password), c.passes);
    // The check reads Enabled whether or not it lets the user in, so the flag has to be on after
    // refusals too.
    EXPECT_TRUE(security.bSecurityEnabled);
    EXPECT_EQ(flags(security), c.granted);
}

// The user name is matched without regard to case, the password exactly. A mask of 0 makes a user
// known, an empty mask does not. Where no password is stored, an empty one is accepted and a typed
// one refused. The case names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    OfficeUsers, CheckUserCases,
    ::testing::Values(CheckCase{"NameInOtherCase", "aNN", "Secret", true, All},
                      CheckCase{"PasswordInOtherCase", "Ann", "SECRET", false, None},
                      CheckCase{"MaskZeroIsKnownWithoutRights", "Nobody", "x", true, None},
                      CheckCase{"EmptyMaskIsUnknown", "Ghost", "boo", false, None},
                      CheckCase{"EmptyMaskIsUnknownWithoutPassword", "Ghost", "", false, None},
                      CheckCase{"UnlistedUser", "Eve", "Secret", false, None},
                      CheckCase{"EmptyName", "", "Secret", false, None},
                      CheckCase{"NoPasswordStoredRefusesATypedOne", "bob", "anything", false, None},
                      CheckCase{"EmptyPasswordRefusedWhenOneIsStored", "Ann", "", false, None},
                      CheckCase{"EmptyPasswordRefusedForMaskZeroWithOne", "Nobody", "", false, None},
                      CheckCase{"ArchiveBitIsMemberNine", "Archivist", "", true,
                                {false, false, false, false, false, false, false, false, true, false, false, false}},
                      CheckCase{"TransferBitIsMemberTen", "Bookkeeper", "", true,
                                {false, false, false, false, false, false, false, false, false, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFolder, EachMaskBitGrantsExactlyItsOwnPermission) {
    // Member order is bits 0-7, 11, 8, 9, 10.
    constexpr std::array<int, 12> memberForBit{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 8};
    // Bit 8 writes the mask 256 and must set member 9, the transfer flag; bit 11 writes 2048 and
    // must set member 8, the archive flag. Comparing the whole set also catches a bit that grants
    // something beyond its own permission.
    for (int bit = 0; bit < 12; ++bit) {
        writeFile(ini(), "[Status]\nEnabled=1\n[Users]\nann=" + std::to_string(1 << bit) + "\n");
        // A new object for each bit keeps a permission granted in the turn before from hiding a
        // bit that grants nothing.
        CUserSecurity security;
        ASSERT_TRUE(security.CheckWindowsUser("ANN"));
        std::array<bool, 12> expected{};
        expected[static_cast<std::size_t>(memberForBit[static_cast<std::size_t>(bit)])] = true;
        EXPECT_EQ(flags(security), expected) << "bit " << bit;
    }
}

TEST_F(SettingsFolder, WindowsUserNeedsNoPasswordAndGetsOnlyItsBits) {
    writeFile(ini(), OfficeRules);
    CUserSecurity security;
    EXPECT_TRUE(security.CheckWindowsUser("BOB"));
    // Bob's mask 8 is bit 3, the charges entry. The flag and Allows must agree while security is
    // on.
    EXPECT_TRUE(security.bChargesEntry);
    EXPECT_FALSE(security.Allows(UserPermission::PrintClaims));
    EXPECT_TRUE(security.Allows(UserPermission::ChargesEntry));
    EXPECT_FALSE(security.CheckWindowsUser("eve"));
    // The operating system's log-in is the proof: a stored password is not asked for, and the
    // file is left as it is.
    EXPECT_TRUE(security.CheckWindowsUser("ann"));
    EXPECT_EQ(flags(security), All);
    // CheckUser would have replaced Ann's clear-text password at this point. This way of logging
    // in never proves that password, so it has no ground to rewrite it.
    EXPECT_EQ(qv::test::readFileBytes(ini()), OfficeRules);
}

TEST_F(SettingsFolder, FailedCheckKeepsEarlierPermissions) {
    writeFile(ini(), OfficeRules);
    CUserSecurity security;
    ASSERT_TRUE(security.CheckUser("Ann", "Secret"));
    // The flags are replaced only by a successful check, so after a refusal they still show the
    // last user who got in; a caller must go by the returned value. The first log-in has also
    // hashed the stored password, so this refusal comes from verifying against the hash.
    EXPECT_FALSE(security.CheckUser("Ann", "wrong"));
    EXPECT_EQ(flags(security), All);
}

TEST_F(SettingsFolder, WithSecurityOffEveryCheckPassesAndEverythingIsAllowed) {
    writeFile(ini(), "[Status]\nEnabled=0\n[Users]\nAnn=0\n[Pwds]\nAnn=Secret\n");
    CUserSecurity security;
    EXPECT_TRUE(security.CheckUser("Eve", "guess"));
    EXPECT_FALSE(security.bSecurityEnabled);
    // With security off the flags stay unset although everything is allowed. Code that read them
    // directly would lock the user out, so permissions have to be asked for through Allows.
    EXPECT_EQ(flags(security), None);
    // The loop expects the enum to run from 0 without gaps and to end with CodeLibraries; a value
    // added after that one would not be visited.
    for (int p = 0; p <= static_cast<int>(UserPermission::CodeLibraries); ++p) {
        EXPECT_TRUE(security.Allows(static_cast<UserPermission>(p)));
    }
}

// Without the file there is no Enabled=1, which counts the same as Enabled=0. The check therefore
// switches off the flag that a new object starts with.
TEST_F(SettingsFolder, MissingFileReadsAsSecurityOff) {
    CUserSecurity security;
    EXPECT_TRUE(security.CheckUser("Ann", "Secret"));
    EXPECT_FALSE(security.bSecurityEnabled);
}

// No settings are written or read here: Allows works from the object's own flags, and a change to
// a flag takes effect at the next call.
TEST_F(SettingsFolder, AllowsFollowsEachFlagWhileSecurityIsOn) {
    CUserSecurity security;
    EXPECT_TRUE(security.bSecurityEnabled);
    EXPECT_FALSE(security.Allows(UserPermission::BackupRestore));
    security.bBackupRestore = true;
    EXPECT_TRUE(security.Allows(UserPermission::BackupRestore));
    EXPECT_FALSE(security.Allows(UserPermission::CodeLibraries));
    security.bSecurityEnabled = false;
    EXPECT_TRUE(security.Allows(UserPermission::CodeLibraries));
}

TEST_F(SettingsFolder, HashedPasswordIsVerifiedNotCompared) {
    const std::string hash = qv::hashPassword("Secret");
    writeFile(ini(), "[Status]\nEnabled=1\n[Users]\nAnn=1\n[Pwds]\nAnn=" + hash + "\n");
    CUserSecurity security;
    EXPECT_TRUE(security.CheckUser("ann", "Secret"));
    EXPECT_FALSE(security.CheckUser("ann", "secret"));
    // Knowing the file's text is not knowing the password.
    EXPECT_FALSE(security.CheckUser("ann", hash));
    // A hash that hashPassword has just made is up to date, so the successful log-in has no reason
    // to write the file.
    EXPECT_EQ(qv::test::readFileBytes(ini()), "[Status]\nEnabled=1\n[Users]\nAnn=1\n[Pwds]\nAnn=" + hash + "\n");
}

TEST_F(SettingsFolder, ClearPasswordIsRewrittenAsHashKeepingEveryOtherByte) {
    // The section and the key both occur twice in different case, and the log-in passes with the
    // later value, so that is the one to be replaced. "ANN=old", Bob's clear-text entry and the
    // same line under [Other] must survive, as must the leading byte order mark and the missing
    // last line end.
    const std::string before =
        "\xEF\xBB\xBF; kept by the administration program\r\n"
        "[Status]\r\nEnabled=1\r\nUseQuorviaLogin=1\r\n"
        "[Users]\r\nAnn=4095\r\nBob=3\r\n"
        "[Pwds]\r\nANN=old\r\nBob=Hunter2\r\n"
        "[pwds]\r\nann=Secret\r\n\r\n[Other]\r\nAnn=Secret";
    writeFile(ini(), before);
    // As an editor under the common umask leaves it; the hashes are the owner's alone afterwards.
    const mode_t savedMask = ::umask(022);
    fs::permissions(ini(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    // The administration program's account keeps the file where the system allows it.
    const bool canGiveAway = ::geteuid() == 0 && ::chown(ini().c_str(), 4242, 4343) == 0;

    CUserSecurity security;
    ASSERT_TRUE(security.CheckUser("Ann", "Secret"));
    // Giving a file to another account normally takes root, so the owner is compared only where
    // that worked. A rewrite that creates a new file has to hand it to the former owner, or the
    // administration program's account would lose it.
    if (canGiveAway) {
        struct stat owner {};
        ASSERT_EQ(::stat(ini().c_str(), &owner), 0);
        EXPECT_EQ(owner.st_uid, 4242u);
        EXPECT_EQ(owner.st_gid, 4343u);
    }

    const std::string after = qv::test::readFileBytes(ini());
    // The search is case-sensitive and so passes over "ANN=old"; adding 4 takes in "ann=" itself,
    // so head ends exactly where the stored value begins.
    const std::string head = before.substr(0, before.find("ann=Secret") + 4);
    const std::string tail = "\r\n\r\n[Other]\r\nAnn=Secret";
    ASSERT_EQ(after.substr(0, head.size()), head);
    ASSERT_EQ(after.substr(after.size() - tail.size()), tail);
    // The length of the hash is not assumed: whatever lies between the unchanged head and tail is
    // the new value.
    const std::string stored = after.substr(head.size(), after.size() - head.size() - tail.size());
    EXPECT_TRUE(qv::isPasswordHash(stored));
    EXPECT_TRUE(qv::verifyPassword("Secret", stored));
    ::umask(savedMask);
    EXPECT_EQ(fs::status(ini()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The database path names a file that does not exist, so settings.ini must be the one entry
    // left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no temporary left";

    // Once hashed, the same password still logs in and the file stays as it is.
    CUserSecurity again;
    EXPECT_TRUE(again.CheckUser("ANN", "Secret"));
    EXPECT_EQ(qv::test::readFileBytes(ini()), after);
    EXPECT_FALSE(again.CheckUser("ANN", "Secret2"));
}

// A hash made with 1,000 iterations of "secret" (the count earlier releases or other tools may
// have used): proven once, it is made again with today's count and still lets the user in.
TEST_F(SettingsFolder, OutdatedHashIsMadeAgainAtTheNextSuccessfulLogIn) {
    const std::string outdated = "pbkdf2-sha256$1000$30313233343536373839616263646566$"
                                 "b622961f2e0500609613c827e86b4a85ac43d8e79e0145165c54ffa7569a365f";
    const std::string rules = "[Status]\nEnabled=1\n[Users]\nAnn=1\n[Pwds]\nAnn=" + outdated + "\n";
    writeFile(ini(), rules);
    CUserSecurity security;
    // The stored hash may be replaced only once the password has been proven, because a new hash
    // can be made only from the clear password. Neither a wrong nor an empty one may trigger the
    // rewrite.
    EXPECT_FALSE(security.CheckUser("Ann", "Secret"));
    EXPECT_FALSE(security.CheckUser("Ann", ""));
    EXPECT_EQ(qv::test::readFileBytes(ini()), rules) << "a refused log-in changes nothing";

    ASSERT_TRUE(security.CheckUser("Ann", "secret"));
    const std::string after = qv::test::readFileBytes(ini());
    const std::string head = "[Status]\nEnabled=1\n[Users]\nAnn=1\n[Pwds]\nAnn=";
    ASSERT_EQ(after.substr(0, head.size()), head);
    // The 1 taken off is the line end that closes the entry in this file.
    const std::string stored = after.substr(head.size(), after.size() - head.size() - 1);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The count is fixed here, and raising it in the hashing code means changing this line as
    // well.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$600000$", 0), 0u) << stored;
    EXPECT_FALSE(qv::isOutdatedPasswordHash(stored));
    EXPECT_TRUE(qv::verifyPassword("secret", stored));

    CUserSecurity again;
    EXPECT_TRUE(again.CheckUser("ANN", "secret"));
    EXPECT_FALSE(again.CheckUser("ANN", "Secret"));
    // The new hash is no longer outdated, so a second log-in must leave the file alone; otherwise
    // each log-in would write it again.
    EXPECT_EQ(qv::test::readFileBytes(ini()), after);
}

TEST_F(SettingsFolder, RehashLeavesAPasswordChangedMeanwhileAlone) {
    writeFile(ini(), "[Pwds]\nAnn=NewOne\n");
    // The file holds a different value from the one the caller saw, so writing a hash of the old
    // password would undo the change. The call gives up and returns false.
    EXPECT_FALSE(RehashSettingsPassword(ini().string(), "Ann", "Secret", "Secret"));
    // A user without an entry is not added, even though the password passed in is stored for
    // someone else.
    EXPECT_FALSE(RehashSettingsPassword(ini().string(), "Bob", "NewOne", "NewOne"));
    EXPECT_EQ(qv::test::readFileBytes(ini()), "[Pwds]\nAnn=NewOne\n");
    EXPECT_FALSE(RehashSettingsPassword((folder / "absent.ini").string(), "Ann", "NewOne", "NewOne"));
}

TEST_F(SettingsFolder, LinkedFileIsRewrittenWhereItLies) {
    fs::create_directory(folder / "real");
    writeFile(folder / "real" / "settings.ini", "[Users]\nAnn=1\n[Pwds]\nAnn=Secret\n");
    fs::create_symlink(folder / "real" / "settings.ini", ini());
    // Renaming a new file over the link would turn the link into a plain file and leave the clear
    // password in the real one. The write therefore has to go to the target, which the last
    // expectation reads directly.
    ASSERT_TRUE(RehashSettingsPassword(ini().string(), "ann", "Secret", "Secret"));
    EXPECT_TRUE(fs::is_symlink(ini()));
    CUserSecurity security;
    EXPECT_TRUE(security.CheckUser("Ann", "Secret"));
    EXPECT_NE(qv::test::readFileBytes(folder / "real" / "settings.ini").find("pbkdf2"), std::string::npos);
}

// The clear-text password cannot be replaced by its hash in a folder the user may not write.
// Root writes into read-only folders, so as root the check runs as the unprivileged "nobody".
TEST_F(SettingsFolder, ReadOnlyFolderStillLetsTheUserIn) {
    const std::string rules = "[Status]\nEnabled=1\n[Users]\nAnn=1\n[Pwds]\nAnn=Secret\n";
    writeFile(ini(), rules);
    // Only the folder is handed to the unprivileged account further down. The file keeps its
    // owner, so it has to be readable by others, or the child would fail to read the settings at
    // all.
    fs::permissions(ini(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    const bool asRoot = ::geteuid() == 0;
    const passwd* nobody = asRoot ? ::getpwnam("nobody") : nullptr;
    if (asRoot) {
        ASSERT_NE(nobody, nullptr) << "running as root needs the user nobody to drop to";
        ASSERT_EQ(::chown(folder.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    // Read and execute let the owner list and enter the folder, but no new file can be created in
    // it. This comes after the file has been written.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);

    // Dropping root cannot be taken back, so it happens in a child process; the parent keeps its
    // rights for reading the file afterwards and for the tests that follow.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: groups first, then the group id, and the user id last, because once
        // the user id has changed the process may no longer alter its groups.
        if (asRoot && (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
            ::_exit(2);
        CUserSecurity security;
        // Mask 1 grants PrintClaims, so the flag shows that the permissions were loaded and not
        // merely that the check returned true. The child leaves through _exit, which skips
        // destructors and exit handlers that belong to the parent's test run.
        const bool letIn = security.CheckUser("Ann", "Secret") && security.bPrintClaims;
        ::_exit(letIn ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the log-in check ended abnormally";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the user was refused; 2: the child could not become nobody";
    // The password is still in clear text: failing to store the hash must neither refuse the user
    // nor damage the file.
    EXPECT_EQ(qv::test::readFileBytes(ini()), rules);
}

struct ModeCase {
    const char* name;
    const char* status;
    LoginMode mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class LoginModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LoginModes, StatusSectionChoosesTheLogin) {
    const qv::test::TempFolder folder("loginmode");
    CIniFile rules;
    // GetLoginMode takes rules that have already been read, so these cases need no database path;
    // the path has to be set before ReadFile.
    rules.SetPath(folder.write("settings.ini", std::string("[Status]\n") + GetParam().status).string());
    rules.ReadFile();
    EXPECT_EQ(GetLoginMode(rules), GetParam().mode);
}

// A setting counts only when it is 1: Enabled=2 is off, and UseQuorviaLogin=2 falls through to the
// Windows log-in. With both log-ins at 1, Quorvia's comes first. Enabled=1 with neither gives
// NoLogin, which callers must keep apart from SecurityOff.
INSTANTIATE_TEST_SUITE_P(
    Status, LoginModes,
    ::testing::Values(ModeCase{"NoEnabledKey", "", LoginMode::SecurityOff},
                      ModeCase{"EnabledTwo", "Enabled=2\nUseQuorviaLogin=1\n", LoginMode::SecurityOff},
                      ModeCase{"QuorviaLoginWins", "enabled=1\nUseQuorviaLogin=1\nUseWindowsLogin=1\n",
                               LoginMode::QuorviaLogin},
                      ModeCase{"WindowsLogin", "Enabled=1\nUseQuorviaLogin=2\nUseWindowsLogin=1\n",
                               LoginMode::WindowsLogin},
                      ModeCase{"NeitherLogin", "Enabled=1\n", LoginMode::NoLogin}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsIniPath, IsBesideTheDatabaseAndNeverInTheCurrentFolder) {
    EXPECT_EQ(SettingsIniPath("/srv/office/"), "/srv/office/settings.ini");
    // An empty folder gives an empty path; a bare "settings.ini" would be looked up in whatever
    // folder the program happens to run in.
    EXPECT_EQ(SettingsIniPath(""), "");
}

TEST(UserSecurityInstance, StartsEnabledWithNothingGranted) {
    const CUserSecurity fresh;
    EXPECT_TRUE(fresh.bSecurityEnabled);
    EXPECT_EQ(flags(fresh), None);
    // Both calls must return the same object, since permissions granted at log-in have to be
    // visible to code that asks for the instance later.
    EXPECT_EQ(&UserSecurity(), &UserSecurity());
}

}  // namespace
