// Tests of the settings store: locations, the file format, registry-like lookups, damaged
// files, and writes from several processes at once.
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>

namespace {

using qv::SettingsRoot;
using qv::SettingsStore;
using qv::SettingsValue;
using qv::test::SettingsSandbox;
namespace fs = std::filesystem;

// Drives a settings store through real files on disk and compares three things: what its calls
// return, what bytes the file then holds, and which messages were shown. The fixture's sandbox
// points the user and machine roots at a temporary folder through environment variables, so a test
// steers the store by changing a variable or by writing registry.ini by hand. Tables of cases
// cover locations, rewrites, hand-edited text and damaged text. The last tests fork child
// processes that work on the same user file, and the children report through their exit status.
const char* const kDefaults = "SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults";

class SettingsStoreTest : public ::testing::Test {
protected:
    // Declared before the stores so that it is constructed first and destroyed last: its
    // constructor redirects the variables that decide where the stores' files are, and its
    // destructor puts them back.
    SettingsSandbox sandbox;
    SettingsStore user{SettingsRoot::CurrentUser};
    SettingsStore machine{SettingsRoot::LocalMachine};
};

// ---- where the files are

struct LocationCase {
    const char* description;
    // The optional tells two states apart: nullopt removes the variable, while an empty string
    // sets it to nothing. The table expects both to fall through to the next source.
    std::optional<std::string> qvUser, xdg, home;
    std::string expected;  // relative to the sandbox folder, or absolute
};

// The same store object serves all the rows although it was built before the variables change, so
// file() has to follow the environment at the time of the call and not at construction.
TEST_F(SettingsStoreTest, UserRootFollowsTheEnvironmentInOrder) {
    const std::string base = sandbox.folder().string();
    const LocationCase cases[] = {
        {"own variable first", base + "/mine", base + "/xdg", base + "/home", base + "/mine/registry.ini"},
        {"then XDG_CONFIG_HOME", std::nullopt, base + "/xdg", base + "/home",
         base + "/xdg/orvel-suite/registry.ini"},
        {"empty own variable is unset", std::string(), base + "/xdg", base + "/home",
         base + "/xdg/orvel-suite/registry.ini"},
        {"relative XDG_CONFIG_HOME is ignored", std::nullopt, std::string("relative/xdg"), base + "/home",
         base + "/home/.config/orvel-suite/registry.ini"},
        {"then HOME", std::nullopt, std::nullopt, base + "/home",
         base + "/home/.config/orvel-suite/registry.ini"},
    };
    for (const LocationCase& c : cases) {
        // A row sets or removes all three variables, so no value from the row before can decide
        // the result.
        sandbox.setEnvironment("QV_USER_SETTINGS_DIR", c.qvUser);
        sandbox.setEnvironment("XDG_CONFIG_HOME", c.xdg);
        sandbox.setEnvironment("HOME", c.home);
        EXPECT_EQ(user.file(), fs::path(c.expected)) << c.description;
    }
}

TEST_F(SettingsStoreTest, MachineRootIsItsOwnVariableElseEtc) {
    EXPECT_EQ(machine.file(), sandbox.machineFile());
    // With the variable gone the store names the real system folder, so the test asks for the path
    // alone and neither reads nor writes there.
    sandbox.setEnvironment("QV_MACHINE_SETTINGS_DIR", std::nullopt);
    EXPECT_EQ(machine.file(), fs::path("/etc/orvel-suite/registry.ini"));
}

// Both roots get the same key and value name on purpose. If they shared a file, the second write
// would replace the first and the user's read would give /srv/machine.db.
TEST_F(SettingsStoreTest, RootsAreSeparateFiles) {
    ASSERT_TRUE(user.write(kDefaults, "Database", std::string("/home/ann/user.db")));
    ASSERT_TRUE(machine.write(kDefaults, "Database", std::string("/srv/machine.db")));
    EXPECT_EQ(user.read(kDefaults, "Database"), SettingsValue(std::string("/home/ann/user.db")));
    EXPECT_EQ(machine.read(kDefaults, "Database"), SettingsValue(std::string("/srv/machine.db")));
}

// ---- values and keys

TEST_F(SettingsStoreTest, ValuesKeepTheirTypeAndExactContent) {
    // The text with NUL bytes is built with an explicit length of 6, because a string made from
    // the bare literal would end at the first NUL and hold just "ab". The text "42" stands beside
    // real integers to show that the type comes from what was written, not from how the text
    // looks.
    const std::vector<std::pair<std::string, SettingsValue>> values = {
        {"Plain", std::string("/home/ann/Quorvia/QvData.db")},
        {"Empty", std::string()},
        {"Escapes", std::string("a=b\\c\"d\ne\r\tf")},
        {"Nul inside and at the end", std::string("ab\0cd\0", 6)},
        {"Not UTF-8", std::string("caf\xE9 \xFF\xC3")},
        {"UTF-8", std::string("Z\xC3\xBCrich \xE2\x82\xAC")},
        {"Spaces kept", std::string("  both sides  ")},
        {"= odd \"name\" \\ \n", std::string("value")},
        {"", std::string("the unnamed value")},
        {"Zero", std::int32_t{0}},
        {"Smallest", std::numeric_limits<std::int32_t>::min()},
        {"Largest", std::numeric_limits<std::int32_t>::max()},
        {"Text that looks like a number", std::string("42")},
    };
    // All the values are written before the first is read back, so a value also has to survive the
    // writes that come after it.
    for (const auto& [name, value] : values) {
        ASSERT_TRUE(user.write(kDefaults, name, value)) << name;
    }
    for (const auto& [name, value] : values) {
        EXPECT_EQ(user.read(kDefaults, name), value) << name;
    }
    // Equal counts show that no two names were merged and that the empty name is listed like the
    // others.
    EXPECT_EQ(user.valueNames(kDefaults).size(), values.size());
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(SettingsStoreTest, FileIsReadableText) {
    ASSERT_TRUE(user.write(kDefaults, "Database", std::string("/home/ann/QvData.db")));
    ASSERT_TRUE(user.write(kDefaults, "DBUpdated", std::int32_t{-42}));
    ASSERT_TRUE(user.write(kDefaults, "Note", std::string("two\nlines")));
    const std::string text = qv::test::readFileBytes(sandbox.userFile());
    // The leading newline in the expected text pins the header to the start of a line. The rest
    // fixes the format: text in quotes, integers bare, values in the order they were written, and
    // a line break inside a value stored as backslash and n, so that a value stays on one line.
    EXPECT_NE(text.find("\n[SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults]\n"
                        "\"Database\"=\"/home/ann/QvData.db\"\n"
                        "\"DBUpdated\"=-42\n"
                        "\"Note\"=\"two\\nlines\"\n"),
              std::string::npos)
        << text;
    // A file the store creates is readable and writable by its owner alone, mode 0600. Comparing
    // under the full mask also catches extra group, other or set-id bits.
    EXPECT_EQ(fs::status(sandbox.userFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsStoreTest, KeyPathsAndNamesIgnoreLetterCase) {
    ASSERT_TRUE(user.write(kDefaults, "Database", std::string("first")));
    // Both the key path and the name differ in case from the first write, so this must find the
    // existing value and change it instead of adding a second one.
    ASSERT_TRUE(user.write("software\\orvel consulting\\QUORVIA\\defaults", "DATABASE", std::string("second")));
    EXPECT_EQ(user.read("Software\\Orvel Consulting\\Quorvia\\Defaults", "database"),
              SettingsValue(std::string("second")));
    // One value, still under the spelling it was created with.
    EXPECT_EQ(user.valueNames(kDefaults), std::vector<std::string>{"Database"});
}

TEST_F(SettingsStoreTest, WriteReplacesTheTypeOfAValue) {
    ASSERT_TRUE(user.write(kDefaults, "Level", std::string("7")));
    ASSERT_TRUE(user.write(kDefaults, "Level", std::int32_t{7}));
    // The comparison covers the type as well as the content: the text "7" and the integer 7 are
    // different alternatives of a settings value, so a leftover text would fail here.
    EXPECT_EQ(user.read(kDefaults, "Level"), SettingsValue(std::int32_t{7}));
}

// A comment line in the file shows whether a write rewrote it: saving drops comments.
struct RepeatedWrite {
    const char* description;
    std::string fileBefore;
    const char* name;
    SettingsValue value;
    bool rewritten;
};

TEST_F(SettingsStoreTest, WriteRewritesTheFileOnlyWhenTheValueChanges) {
    const std::string stored = "# hand-made\n[Sec]\n\"Database\"=\"/srv/QvData.mdb\"\n\"Level\"=7\n";
    // A change of type counts as a change: the stored 7 and the text "7" differ, so that row
    // expects a rewrite. In the damaged row the file does hold Level 7, but a damaged file reads
    // as empty, so writing 7 is a new value there and the file is replaced.
    const RepeatedWrite cases[] = {
        {"same text", stored, "Database", std::string("/srv/QvData.mdb"), false},
        {"same number, name in other case", stored, "LEVEL", std::int32_t{7}, false},
        {"other text", stored, "Database", std::string("/srv/Other.mdb"), true},
        {"same digits as text", stored, "Level", std::string("7"), true},
        {"new value", stored, "Fresh", std::int32_t{7}, true},
        {"same value in a damaged file", "# hand-made\n[Sec]\n\"Level\"=7\nbroken\n", "Level", std::int32_t{7}, true},
    };
    for (const RepeatedWrite& c : cases) {
        fs::remove(sandbox.userFile().string() + ".damaged");
        SettingsSandbox::writeFile(sandbox.userFile(), c.fileBefore);
        ASSERT_TRUE(user.write("Sec", c.name, c.value)) << c.description;
        const std::string after = qv::test::readFileBytes(sandbox.userFile());
        // The left side is true when the comment has gone, that is, when the file was saved anew.
        // Comparing it with the flag checks both directions: a needless rewrite fails as well as a
        // missing one.
        EXPECT_EQ(after.find("# hand-made") == std::string::npos, c.rewritten) << c.description << "\n" << after;
        EXPECT_EQ(user.read("Sec", c.name), c.value) << c.description;
    }
}

TEST_F(SettingsStoreTest, MissingKeyAndMissingValueReadAsNothingAndCreateNothing) {
    // Lookups and a delete all run before any file exists, and the last check shows that none of
    // them created one.
    EXPECT_FALSE(user.read(kDefaults, "Database"));
    EXPECT_FALSE(user.keyExists(kDefaults));
    EXPECT_TRUE(user.valueNames(kDefaults).empty());
    EXPECT_FALSE(user.deleteValue(kDefaults, "Database"));
    EXPECT_FALSE(fs::exists(sandbox.userFile()));

    ASSERT_TRUE(user.write(kDefaults, "Other", std::string("x")));
    const std::string before = qv::test::readFileBytes(sandbox.userFile());
    EXPECT_FALSE(user.read(kDefaults, "Database"));
    EXPECT_FALSE(user.read("SOFTWARE\\Orvel Consulting\\Quorvia\\Exports", "Other"));
    EXPECT_FALSE(user.keyExists("SOFTWARE\\Orvel Consulting\\Quorvia\\Exports"));
    // Failed lookups in an existing file must leave it byte for byte as it was, so asking for a
    // key never adds that key.
    EXPECT_EQ(qv::test::readFileBytes(sandbox.userFile()), before);
}

TEST_F(SettingsStoreTest, WriteCreatesTheKeyAndItsParents) {
    ASSERT_TRUE(user.write("A\\B\\C", "v", std::int32_t{1}));
    // The empty path is the root above all keys and exists too. The parents A and A\B exist
    // although nothing was written to them directly, and valueNames below shows that they hold no
    // values of their own.
    for (const char* key : {"", "A", "a\\b", "A\\B\\C"}) {
        EXPECT_TRUE(user.keyExists(key)) << key;
    }
    // A parent is a whole level, not a prefix of a name; a doubled separator is its own level.
    for (const char* key : {"A\\B\\C\\D", "A\\", "A\\B\\", "A\\B\\CC", "B"}) {
        EXPECT_FALSE(user.keyExists(key)) << key;
    }
    EXPECT_TRUE(user.valueNames("A\\B").empty());

    // In the source text the four backslashes are two in the path, which gives the levels X, an
    // empty one and Y. The path X\Y has two levels and is therefore another key.
    ASSERT_TRUE(user.write("X\\\\Y", "v", std::int32_t{2}));
    EXPECT_FALSE(user.read("X\\Y", "v"));
    EXPECT_EQ(user.read("x\\\\y", "v"), SettingsValue(std::int32_t{2}));
}

TEST_F(SettingsStoreTest, DeleteValueAndListNames) {
    const std::string key = "SOFTWARE\\Orvel Consulting\\Ediscope\\MRU Entries";
    for (const char* name : {"MRU1", "MRUTag1", "MRU2", "MRUTag2"})
        ASSERT_TRUE(user.write(key, name, std::string(name) + " data"));
    EXPECT_EQ(user.valueNames(key), (std::vector<std::string>{"MRU1", "MRUTag1", "MRU2", "MRUTag2"}));

    EXPECT_TRUE(user.deleteValue(key, "mrutag1"));
    // Deleting reports whether something was removed. The first call found the value under another
    // letter case, so the second finds nothing; the remaining names keep their order.
    EXPECT_FALSE(user.deleteValue(key, "MRUTag1"));
    EXPECT_EQ(user.valueNames(key), (std::vector<std::string>{"MRU1", "MRU2", "MRUTag2"}));

    for (const char* name : {"MRU1", "MRU2", "MRUTag2"}) {
        ASSERT_TRUE(user.deleteValue(key, name));
    }
    EXPECT_TRUE(user.valueNames(key).empty());
    // A key outlives its last value: the list of names is empty, yet the key still exists.
    EXPECT_TRUE(user.keyExists(key));
}

TEST_F(SettingsStoreTest, KeyPathThatCannotBeWrittenAsTextIsRefused) {
    // A key path stands in its header line as plain text, without the escapes that values have. A
    // line break would split the header, and NUL or bytes that are not UTF-8 would make the file
    // damaged at the next read, so such a path is refused before any file is created.
    EXPECT_FALSE(user.write("A\nB", "v", std::int32_t{1}));
    EXPECT_FALSE(user.write(std::string("A\0B", 3), "v", std::int32_t{1}));
    EXPECT_FALSE(user.write("A\xFF", "v", std::int32_t{1}));
    EXPECT_FALSE(fs::exists(sandbox.userFile()));
}

TEST_F(SettingsStoreTest, UnwritableFolderGivesFalseAndNothingElse) {
    // Below a regular file no one can create a folder, not even root.
    SettingsSandbox::writeFile(sandbox.folder() / "plain-file", "x");
    sandbox.setEnvironment("QV_USER_SETTINGS_DIR", (sandbox.folder() / "plain-file" / "settings").string());
    EXPECT_FALSE(user.write(kDefaults, "Database", std::string("x")));
    EXPECT_FALSE(user.read(kDefaults, "Database"));
    EXPECT_FALSE(user.deleteValue(kDefaults, "Database"));
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(SettingsStoreTest, UnreadableFileIsNeverOverwritten) {
    fs::create_directories(sandbox.userFile());  // a folder where the file should be
    SettingsSandbox::writeFile(sandbox.userFile() / "inside", "kept");
    // A path that exists but cannot be read as a file is not the same as a missing file: the store
    // may start a new file for the latter, but here the write has to fail and leave the contents
    // alone.
    EXPECT_FALSE(user.write(kDefaults, "Database", std::string("x")));
    EXPECT_FALSE(user.read(kDefaults, "Database"));
    EXPECT_EQ(qv::test::readFileBytes(sandbox.userFile() / "inside"), "kept");
}

TEST_F(SettingsStoreTest, ExistingFileModeIsKept) {
    ASSERT_TRUE(user.write(kDefaults, "a", std::int32_t{1}));
    // Group access is added by hand, mode 0660. The next write must keep it and not fall back to
    // the 0600 that a new file gets.
    fs::permissions(sandbox.userFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                            fs::perms::group_write);
    ASSERT_TRUE(user.write(kDefaults, "b", std::int32_t{2}));
    EXPECT_EQ(fs::status(sandbox.userFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
}

// ---- files edited by hand

struct EditedFile {
    const char* description;
    std::string bytes;
};

// GoogleTest finds this overload through the type's namespace, so it must stay in the same
// namespace as EditedFile. A failure then shows the description instead of a dump of the object's
// bytes.
void PrintTo(const EditedFile& file, std::ostream* out) { *out << file.description; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsStoreEditedFile : public SettingsStoreTest, public ::testing::WithParamInterface<EditedFile> {};

TEST_P(SettingsStoreEditedFile, IsReadAsWritten) {
    SettingsSandbox::writeFile(sandbox.userFile(), GetParam().bytes);
    EXPECT_EQ(user.read("Sec\\Key", "Text"), SettingsValue(std::string("a b")));
    EXPECT_EQ(user.read("sec\\key", "Number"), SettingsValue(std::int32_t{-5}));
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

// All the variants must read as the same two values. In the last one \x65 is "e", so the name is
// Text, and \x20 is a space. That escape must stop after two digits, because the "b" behind it is
// a hex digit too; -0005 reads as -5. Tests are named by index because the descriptions contain
// spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Variants, SettingsStoreEditedFile,
    ::testing::Values(
        EditedFile{"canonical", "[Sec\\Key]\n\"Text\"=\"a b\"\n\"Number\"=-5\n"},
        EditedFile{"comments, blanks, spaces", "# c\n; c\n\n  [Sec\\Key]  \n \"Text\" = \"a b\"  \n\t\"Number\"\t=\t-5\n"},
        EditedFile{"CRLF and no final newline", "[Sec\\Key]\r\n\"Text\"=\"a b\"\r\n\"Number\"=-5"},
        EditedFile{"byte order mark", "\xEF\xBB\xBF[Sec\\Key]\n\"Text\"=\"a b\"\n\"Number\"=-5\n"},
        EditedFile{"key split in two", "[Sec\\Key]\n\"Text\"=\"a b\"\n[Other]\n[SEC\\KEY]\n\"Number\"=-5\n"},
        EditedFile{"escapes", "[Sec\\Key]\n\"T\\x65xt\"=\"a\\x20b\"\n\"Number\"=-0005\n"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- damaged files

struct DamagedFile {
    const char* description;
    std::string badLine;
};

void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.description; }

class SettingsStoreDamagedFile : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SettingsStoreDamagedFile, IsReadAsEmptyReportedOnceAndKeptBeforeReplacing) {
    const std::string bytes = "[Sec]\n\"Good\"=\"g\"\n" + GetParam().badLine + "\n\"Later\"=1\n";
    SettingsSandbox::writeFile(sandbox.userFile(), bytes);

    EXPECT_FALSE(user.read("Sec", "Good"));
    EXPECT_FALSE(user.keyExists("Sec"));
    EXPECT_TRUE(user.valueNames("Sec").empty());
    // Three calls have met the damage by now, but it is reported once. The report is kept per file
    // and process, and a test's sandbox has its own path, so an earlier case does not use up this
    // one's message.
    ASSERT_EQ(sandbox.shownMessages().size(), 1u);
    EXPECT_EQ(sandbox.shownMessages()[0].icon, qv::MessageIcon::Warning);
    EXPECT_NE(sandbox.shownMessages()[0].text.find(sandbox.userFile().string()), std::string::npos);
    EXPECT_NE(sandbox.shownMessages()[0].text.find("line 3"), std::string::npos)
        << sandbox.shownMessages()[0].text;
    EXPECT_EQ(qv::test::readFileBytes(sandbox.userFile()), bytes);

    // Reading left the damaged file untouched; the first write is what moves things on. It keeps
    // the old bytes under the .damaged name and starts from an empty store, so "New" is there
    // afterwards and "Good" is not salvaged.
    ASSERT_TRUE(user.write("Sec", "New", std::int32_t{9}));
    EXPECT_EQ(qv::test::readFileBytes(fs::path(sandbox.userFile().string() + ".damaged")), bytes);
    EXPECT_EQ(user.read("Sec", "New"), SettingsValue(std::int32_t{9}));
    EXPECT_FALSE(user.read("Sec", "Good"));
    EXPECT_EQ(sandbox.shownMessages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsStoreDamagedFile,
    ::testing::Values(DamagedFile{"bare word", "Database"},
                      DamagedFile{"unquoted name", "Name=\"x\""},
                      DamagedFile{"no equals sign", "\"Name\" \"x\""},
                      DamagedFile{"unknown escape", "\"Name\"=\"a\\qb\""},
                      DamagedFile{"short hex escape", "\"Name\"=\"a\\x4\""},
                      DamagedFile{"open quote", "\"Name\"=\"abc"},
                      DamagedFile{"text after the quote", "\"Name\"=\"abc\" x"},
                      DamagedFile{"integer too large", "\"Name\"=2147483648"},
                      DamagedFile{"not a number", "\"Name\"=12a"},
                      DamagedFile{"empty value", "\"Name\"="},
                      DamagedFile{"header without bracket", "[Sec\\Other"},
                      DamagedFile{"name twice", "\"GOOD\"=\"again\""},
                      DamagedFile{"not UTF-8", "\"Name\"=\"caf\xE9\""},
                      DamagedFile{"overlong UTF-8", "\"Name\"=\"\xC0\xAF\""},
                      DamagedFile{"NUL byte", std::string("\"Name\"=\"a\0b\"", 11)},
                      DamagedFile{"control character", "\"Name\"=\"a\x01\""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SettingsStoreTest, ValueBeforeAnyHeaderIsDamage) {
    SettingsSandbox::writeFile(sandbox.userFile(), "\"Name\"=1\n[Sec]\n");
    // A value without a header belongs to no key, and the valid header after it does not rescue
    // the file: "Sec" is not seen.
    EXPECT_FALSE(user.keyExists("Sec"));
    EXPECT_EQ(sandbox.shownMessages().size(), 1u);
}

TEST_F(SettingsStoreTest, EarlierDamagedCopyIsNeverOverwritten) {
    SettingsSandbox::writeFile(sandbox.userFile(), "first damage\n");
    ASSERT_TRUE(user.write("Sec", "a", std::int32_t{1}));
    // Damages the same path a second time. The name .damaged is already taken, so the next write
    // has to choose .damaged.2 and leave the first copy as it is.
    SettingsSandbox::writeFile(sandbox.userFile(), "second damage\n");
    ASSERT_TRUE(user.write("Sec", "a", std::int32_t{2}));
    const std::string base = sandbox.userFile().string();
    EXPECT_EQ(qv::test::readFileBytes(base + ".damaged"), "first damage\n");
    EXPECT_EQ(qv::test::readFileBytes(base + ".damaged.2"), "second damage\n");
    EXPECT_EQ(user.read("Sec", "a"), SettingsValue(std::int32_t{2}));
    EXPECT_EQ(sandbox.shownMessages().size(), 1u);  // once per file and process
}

TEST_F(SettingsStoreTest, DeletingFromADamagedFileChangesNothing) {
    SettingsSandbox::writeFile(sandbox.userFile(), "damage\n");
    // Unlike a write, a delete has nothing to save here: the damaged file reads as empty, the
    // value counts as absent, and so no copy is set aside and no new file is started.
    EXPECT_FALSE(user.deleteValue("Sec", "a"));
    EXPECT_EQ(qv::test::readFileBytes(sandbox.userFile()), "damage\n");
    EXPECT_FALSE(fs::exists(sandbox.userFile().string() + ".damaged"));
}

// ---- several processes

// Runs body in a child process; the child's exit status is body's result (0 = good).
pid_t runInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    // The child must end here. Returning would let it run on through the parent's tests, and _exit
    // also skips the exit handlers and leaves the child's copies of the fixture objects, the
    // sandbox among them, without being destroyed.
    if (pid == 0) ::_exit(body());
    return pid;
}

// Gives -1 when the child was ended by a signal or could not be waited for, a value no child can
// return itself, since exit codes run from 0 to 255.
int exitStatus(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsStoreTest, ConcurrentWritersLoseNothingAndNeverDamageTheFile) {
    constexpr int kWrites = 150;
    const std::string key = "SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults";
    // Builds the body of one writer. The prefix is copied into the inner lambda, which runs after
    // this call has returned. A failed EXPECT in a child would be recorded in that child's memory
    // alone, so the steps return distinct codes, 1 to 4, for the parent to check.
    const auto writer = [&](const std::string& prefix) {
        return [&, prefix]() {
            SettingsStore store(SettingsRoot::CurrentUser);
            for (int i = 0; i < kWrites; ++i) {
                const std::string name = prefix + std::to_string(i);
                if (!store.write(key, name, std::int32_t{i})) return 1;
                // This name carries the writer's own prefix, so the other process cannot have
                // changed it and the value must match. "Shared" is not read back, because the
                // other writer may already have replaced it.
                if (store.read(key, name) != SettingsValue(std::int32_t{i})) return 2;
                if (!store.write(key, "Shared", prefix + std::to_string(i))) return 3;
            }
            return sandbox.shownMessages().empty() ? 0 : 4;
        };
    };
    const auto reader = [&]() {
        SettingsStore store(SettingsRoot::CurrentUser);
        std::size_t seen = 0;
        for (int i = 0; i < 4 * kWrites; ++i) {
            const std::size_t count = store.valueNames(key).size();
            // The writers add names and delete none, so a later count may be equal or larger,
            // never smaller.
            if (count < seen) return 1;  // a value vanished: a reader saw a partial or old file
            seen = count;
        }
        return sandbox.shownMessages().empty() ? 0 : 4;
    };
    // All three children are started before the first wait, so that their work can overlap.
    const pid_t first = runInChild(writer("a"));
    const pid_t second = runInChild(writer("b"));
    const pid_t watcher = runInChild(reader);
    EXPECT_EQ(exitStatus(first), 0);
    EXPECT_EQ(exitStatus(second), 0);
    EXPECT_EQ(exitStatus(watcher), 0);

    const std::vector<std::string> names = user.valueNames(key);
    // Two writers with 150 names of their own and the one "Shared" make 301. A write based on an
    // outdated copy of the file would drop a name and lower the count.
    EXPECT_EQ(names.size(), 2u * kWrites + 1);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(user.read(key, "a" + std::to_string(i)), SettingsValue(std::int32_t{i}));
        EXPECT_EQ(user.read(key, "b" + std::to_string(i)), SettingsValue(std::int32_t{i}));
    }
    const auto shared = user.read(key, "Shared");
    ASSERT_TRUE(shared);
    // Whichever writer came last, its final "Shared" is number 149, so the result is a149 or b149.
    // An earlier one such as a12 would mean that an old state was written back.
    const std::set<std::string> lastValues{"a" + std::to_string(kWrites - 1), "b" + std::to_string(kWrites - 1)};
    EXPECT_TRUE(lastValues.count(std::get<std::string>(*shared)));
    EXPECT_TRUE(sandbox.shownMessages().empty());
    // Nothing but the settings file and its lock file may remain, so a leftover temporary file or
    // a .damaged copy fails the test.
    for (const auto& entry : fs::directory_iterator(sandbox.userFolder()))
        EXPECT_TRUE(entry.path().filename() == "registry.ini" || entry.path().filename() == "registry.ini.lock")
            << entry.path();
}

TEST_F(SettingsStoreTest, AnotherProcessWriteIsSeenAtTheNextRead) {
    ASSERT_TRUE(user.write(kDefaults, "Database", std::string("/old.db")));
    ASSERT_TRUE(user.write(kDefaults, "Gone", std::int32_t{1}));
    // This read comes before the child's write on purpose: contents the store might hold on to
    // from it would show up as the old value in the reads after the child has finished.
    EXPECT_EQ(user.read(kDefaults, "Database"), SettingsValue(std::string("/old.db")));
    const pid_t child = runInChild([] {
        SettingsStore other(SettingsRoot::CurrentUser);
        return other.write(kDefaults, "Database", std::string("/new.db")) && other.deleteValue(kDefaults, "Gone")
                   ? 0
                   : 1;
    });
    // Waiting for the child puts its write and delete before the reads below, and status 0
    // confirms that both succeeded.
    ASSERT_EQ(exitStatus(child), 0);
    EXPECT_EQ(user.read(kDefaults, "Database"), SettingsValue(std::string("/new.db")));
    EXPECT_FALSE(user.read(kDefaults, "Gone"));
}

}  // namespace
