// Note template files: the archived-string bytes, the one template folder, refused names and the
// writer's round trip through the reader.
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/ArchivedText.h"
#include "quorvia/db/NoteTemplates.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// The prefix is a std::string because it can hold zero bytes, at which a plain C string would end.
struct LengthCase {
    std::size_t length;
    std::string prefix;
};
class ArchivedTextLength : public ::testing::TestWithParam<LengthCase> {};

// The size check proves that nothing follows the text: prefix and characters make up the whole
// encoding.
TEST_P(ArchivedTextLength, PrefixThenTheBytesAndReadBackTheSame) {
    const std::string text(GetParam().length, 'n');
    const std::string bytes = encodeArchivedText(text);
    EXPECT_EQ(bytes.substr(0, GetParam().prefix.size()), GetParam().prefix);
    EXPECT_EQ(bytes.size(), GetParam().prefix.size() + text.size());
    EXPECT_EQ(decodeArchivedText(bytes), text);
}

// The lengths sit on both sides of each change of prefix: 254 is the last to fit one byte and
// 65533 the last to fit two. Longer counts follow FF markers, low byte first: 300 is 0x012C, hence
// 2C 01.
INSTANTIATE_TEST_SUITE_P(Lengths, ArchivedTextLength,
                         ::testing::Values(LengthCase{0, "\x00"s}, LengthCase{10, "\x0A"s}, LengthCase{254, "\xFE"s},
                                           LengthCase{255, "\xFF\xFF\x00"s}, LengthCase{300, "\xFF\x2C\x01"s},
                                           LengthCase{65533, "\xFF\xFD\xFF"s},
                                           LengthCase{65534, "\xFF\xFF\xFF\xFE\xFF\x00\x00"s},
                                           LengthCase{70000, "\xFF\xFF\xFF\x70\x11\x01\x00"s}));

// The length counts code page bytes, not UTF-8 ones: the nine bytes given become six. The literal
// is split after \x06 because c, a and f are hex digits and would join the escape.
TEST(ArchivedText, CharactersGoThroughTheWindowsCodePage) {
    EXPECT_EQ(encodeArchivedText("caf\xC3\xA9 \xE2\x82\xAC"), "\x06" "caf\xE9 \x80"s);
    EXPECT_EQ(decodeArchivedText("\x06" "caf\xE9 \x80"s), "caf\xC3\xA9 \xE2\x82\xAC");
    // The prefix announces ten bytes but five follow, so decoding must throw instead of returning
    // a shortened text.
    EXPECT_THROW(decodeArchivedText("\x0A" "short"s), ArchivedTextError);
}

class NoteTemplatesTest : public ::testing::Test {
protected:
    // The database path is program-wide state: it supplies the default template folder, and
    // TearDown clears it for the next test.
    void SetUp() override { Program().databasePath = (folder.path() / "db" / "QvData.mdb").string(); }
    void TearDown() override { Program().databasePath.clear(); }
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder{"note-templates"};
};

// With no setting, the folder is the one holding the database. Once set, the result ends in
// exactly one separator, whichever way it was written.
TEST_F(NoteTemplatesTest, TheSettingIsTheFolderWithOrWithoutItsSeparator) {
    EXPECT_EQ(TemplateFolder(), (folder.path() / "db").string() + "/");
    for (const char* ending : {"", "/"}) {
        ASSERT_TRUE(WriteProfileString("Defaults", "Memorized Claims Path", (folder.path() / "Notes").string() + ending));
        EXPECT_EQ(TemplateFolder(), (folder.path() / "Notes").string() + "/");
    }
}

// The backslash form is refused as well, on platforms where it is an ordinary character too.
// Colons, question marks and apostrophes stay in the name unchanged.
TEST_F(NoteTemplatesTest, NamesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"", ".", "..", "a/b", "..\\up", "../up"}) {
        EXPECT_FALSE(TemplateFile("/t/", name, ".qvn")) << name;
    }
    EXPECT_EQ(*TemplateFile("/t/", "O'Brien: follow-up?", ".qvn"), fs::path("/t/O'Brien: follow-up?.qvn"));
}

TEST_F(NoteTemplatesTest, AWrittenNoteReadsBackWithCrLfAndReplacesTheOldFile) {
    const fs::path file = folder.path() / "Visit.qvn";
    ASSERT_TRUE(WriteNoteTemplate(file, "old"));
    ASSERT_TRUE(WriteNoteTemplate(file, "Seen today.\nReturn in 2 weeks.\r\nO'Brien"));
    const std::string bytes = qv::test::readFileBytes(file);
    // 0x28 is 40, the length after line ends are converted: 11 + 2 + 18 + 2 + 7. The lone line
    // feed gains a carriage return, and the existing pair is not doubled.
    EXPECT_EQ(bytes, "\x28" "Seen today.\r\nReturn in 2 weeks.\r\nO'Brien"s);
    EXPECT_EQ(decodeArchivedText(bytes), "Seen today.\r\nReturn in 2 weeks.\r\nO'Brien");
    // No partial file may remain beside the finished one after a successful write.
    EXPECT_FALSE(fs::exists(folder.path() / "Visit.qvn.partial"));
    // A missing folder is reported by the result; it is neither created nor answered with an
    // exception.
    EXPECT_FALSE(WriteNoteTemplate(folder.path() / "missing" / "x.qvn", "text"));
}

}  // namespace
