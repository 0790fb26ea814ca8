// The file, folder, text and time routines.
#include "portava/core/OSInfo.h"
#include "platform/testing/FileBytes.h"
#include "portava/core/Utilities.h"
#include "portava/core/tests/PortavaTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using portava::test::PortavaTest;
using portava::test::ScopedVariable;
namespace fs = std::filesystem;

// The tests call the file, text and time routines directly, mostly on files made in the test's own
// folder, and compare bytes, return values and recorded messages. Several routines report a
// failure in the same way: they return false and show one message whose caption is the routine's
// name. Creating folders differs and throws, while counting form feeds and reading file times fail
// without a message. After a failure the tests also check that the target, the source or the text
// box is unchanged. The table-driven suites for path parts and characters need no files and do
// without this fixture.
class UtilitiesTest : public PortavaTest {};

// The folder keeps its final slash, so folder and name joined give the path again, also when
// either is empty.
struct PartsCase {
    const char* path;
    const char* folder;
    const char* name;
};
class PathParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(PathParts, SplitAtTheLastSlash) {
    EXPECT_EQ(Utilities::GetPathPart(GetParam().path), GetParam().folder);
    EXPECT_EQ(Utilities::GetNamePart(GetParam().path), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathParts,
                         ::testing::Values(PartsCase{"/r/a.txt", "/r/", "a.txt"}, PartsCase{"a.txt", "", "a.txt"},
                                           PartsCase{"/r/", "/r/", ""}, PartsCase{"", "", ""}));

TEST(CountOccurrences, CountsOverlappingHitsWithCase) {
    EXPECT_EQ(Utilities::CountOccurrences("abcabc", "c"), 2);
    // Hits may overlap: "aa" is found at positions 0 and 1 of "aaa". A search that jumped past
    // each hit would count 1.
    EXPECT_EQ(Utilities::CountOccurrences("aaa", "aa"), 2);
    EXPECT_EQ(Utilities::CountOccurrences("", "x"), 0);
    EXPECT_EQ(Utilities::CountOccurrences("AbA", "a"), 0);
}

// The verdict goes by the character's code and not by the alphabet, which is why ÷ counts as a
// letter here and ß does not.
struct CharCase {
    std::string text;
    bool letter;
    bool numeric;
};
class CharTests : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharTests, TakeTheWindows1252CodeOfTheFirstCharacter) {
    EXPECT_EQ(Utilities::IsCharLetter(GetParam().text), GetParam().letter);
    EXPECT_EQ(Utilities::IsCharNumeric(GetParam().text), GetParam().numeric);
}

// The accented characters are given as single bytes, which are not valid UTF-8 by themselves and
// so must be read as Windows-1252. "7x" shows that the rest of the text is ignored.
INSTANTIATE_TEST_SUITE_P(Codes, CharTests,
                         ::testing::Values(CharCase{"Q", true, false}, CharCase{"\xE9", true, false},   // é
                                           CharCase{"\xC9", true, false},                              // É
                                           CharCase{"\xF7", true, false},                              // ÷
                                           CharCase{"\xDF", false, false},                             // ß
                                           CharCase{"1", false, true}, CharCase{"7x", false, true},
                                           CharCase{"@", false, false}));

// Empty text has no first character. Both tests then return false and also show a message, so a
// caller that may have empty text should check for it first.
TEST_F(UtilitiesTest, EmptyTextIsAnErrorForTheCharacterTests) {
    EXPECT_FALSE(Utilities::IsCharLetter(""));
    EXPECT_FALSE(Utilities::IsCharNumeric(""));
    ASSERT_EQ(recorder_->shown().size(), 2u);
    EXPECT_EQ(recorder_->shown()[0].caption, "IsCharLetter");
    EXPECT_EQ(recorder_->shown()[1].caption, "IsCharNumeric");
}

TEST_F(UtilitiesTest, TextBoxTakesAtMost32767CharactersAndHidesSecrets) {
    folder_.write("long.txt", std::string(40000, 'x'));
    std::string box = "old";
    ASSERT_TRUE(Utilities::TextBoxFromDisk(box, folder_ / "long.txt"));
    // The old content is replaced, not extended, and the cut keeps the start of the file.
    EXPECT_EQ(box, std::string(32767, 'x'));

    folder_.write("log.txt", "login ann pw=s3cret!% ok\ns3cret!%\n\xE9");
    // Each occurrence of a secret is masked, also at the start of a line. The empty entry must be
    // skipped, since empty text matches at every position. The last byte, E9, comes out as the two
    // UTF-8 bytes of é.
    ASSERT_TRUE(Utilities::TextBoxFromDisk(box, folder_ / "log.txt", {"s3cret!%", ""}));
    EXPECT_EQ(box, "login ann pw=******** ok\n********\n\xC3\xA9");

    EXPECT_FALSE(Utilities::TextBoxFromDisk(box, folder_ / "missing.txt"));
    // A file that cannot be read leaves the box as it was.
    EXPECT_EQ(box, "login ann pw=******** ok\n********\n\xC3\xA9");
    ASSERT_EQ(recorder_->shown().size(), 1u);
    EXPECT_EQ(recorder_->shown()[0].caption, "TextBoxFromDisk");
}

TEST_F(UtilitiesTest, CreateDirectoryPathMakesEveryLevelOrSaysWhy) {
    const fs::path deep = folder_ / "a" / "b c" / "d";
    // A final slash is accepted, and all three missing levels are made in one call.
    Utilities::CreateDirectoryPath(deep.string() + "/");
    EXPECT_TRUE(Utilities::DirExists(deep));
    // A folder that already exists is no error, so callers need not check first.
    EXPECT_NO_THROW(Utilities::CreateDirectoryPath(deep));
    folder_.write("file", "x");
    // A plain file stands where a folder is needed, so the path cannot be made. The same file then
    // shows that DirExists is true only for folders.
    EXPECT_THROW(Utilities::CreateDirectoryPath(folder_ / "file" / "sub"), std::system_error);
    EXPECT_FALSE(Utilities::DirExists(folder_ / "file"));
}

TEST_F(UtilitiesTest, CountFormFeedsCountsBytes12) {
    folder_.write("two.txt", "a\fb\fc");
    EXPECT_EQ(Utilities::CountFormFeeds(folder_ / "two.txt"), 2);
    // A missing file counts as having no form feeds.
    EXPECT_EQ(Utilities::CountFormFeeds(folder_ / "none.txt"), 0);
}

class CopyFileSizes : public UtilitiesTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CopyFileSizes, GiveExactlyTheSourceBytes) {
    std::string data(GetParam(), '\0');
    // The pattern repeats every 251 bytes, which does not divide round block sizes: 4096 is 16
    // times 251 plus 80. A block copied twice or in the wrong order would therefore change the
    // bytes.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i % 251);
    folder_.write("source", data);
    // The old target is longer than any of the sources, so a copy that did not cut it off would
    // leave z characters at the end.
    folder_.write("target", std::string(20000, 'z'));
    ASSERT_TRUE(Utilities::CopyFile(folder_ / "source", folder_ / "target"));
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "target"), data);
}

// An empty file, one of 4096 bytes and one that is no multiple of that size.
INSTANTIATE_TEST_SUITE_P(Bytes, CopyFileSizes, ::testing::Values(0u, 4096u, 10000u));

// The source has to be opened before the target is emptied, or a failed copy would destroy the old
// file.
TEST_F(UtilitiesTest, CopyFileOfAMissingSourceLeavesTheTarget) {
    folder_.write("target", "keep");
    EXPECT_FALSE(Utilities::CopyFile(folder_ / "missing", folder_ / "target"));
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "target"), "keep");
    ASSERT_EQ(recorder_->shown().size(), 1u);
    EXPECT_EQ(recorder_->shown()[0].caption, "CopyFile");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(recorder_->shown()[0].text.rfind("Error: ", 0), 0u);
}

TEST_F(UtilitiesTest, MoveFileNeverReplacesAFileInTheFolder) {
    fs::create_directories(folder_ / "archive");
    folder_.write("a.REC", "new");
    ASSERT_TRUE(Utilities::MoveFile(folder_ / "a.REC", folder_ / "archive"));
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "archive" / "a.REC"), "new");
    EXPECT_FALSE(fs::exists(folder_ / "a.REC"));

    folder_.write("a.REC", "second");
    // The name is taken, so the move is refused and both files keep their content. A plain rename
    // on Linux would silently replace the archived one.
    EXPECT_FALSE(Utilities::MoveFile(folder_ / "a.REC", folder_ / "archive"));
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "a.REC"), "second");
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "archive" / "a.REC"), "new");
    ASSERT_EQ(recorder_->shown().size(), 1u);
    EXPECT_EQ(recorder_->shown()[0].caption, "MoveFile");

    // A missing source is a failure too and adds a second message.
    EXPECT_FALSE(Utilities::MoveFile(folder_ / "gone.REC", folder_ / "archive"));
    EXPECT_EQ(recorder_->shown().size(), 2u);
}

TEST_F(UtilitiesTest, MoveFileAcrossFileSystemsCopiesThenRemoves) {
    struct stat here {};
    struct stat shm {};
    // A rename works only within one file system, so the test needs a writable folder on another
    // device; equal device numbers would test the ordinary move again.
    if (::stat(folder_.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second file system to move to";
    }
    qv::test::TempFolder other("/dev/shm/qv-portava-move");   // an absolute prefix places it there
    write("r.ARA", std::string(100000, 'r'));
    ASSERT_TRUE(Utilities::MoveFile(folder_ / "r.ARA", other.path()));
    EXPECT_EQ(qv::test::readFileBytes(other / "r.ARA"), std::string(100000, 'r'));
    EXPECT_FALSE(fs::exists(folder_ / "r.ARA"));

    write("r.ARA", "second");
    EXPECT_FALSE(Utilities::MoveFile(folder_ / "r.ARA", other.path()));
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "r.ARA"), "second");
    EXPECT_EQ(qv::test::readFileBytes(other / "r.ARA"), std::string(100000, 'r'));
    // Only the first file is in the folder, so the refused second move left no partial or
    // temporary copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(other.path()), fs::directory_iterator()), 1);
}

TEST_F(UtilitiesTest, FileTimesReadAndSetByKind) {
    namespace api = modAPIFilesAndPaths;
    const fs::path file = folder_.write("r.INS", "x");
    api::SetFileTime(file, 1000000000, api::LastWrite);
    // Set after the write time, and the checks below show that setting one time leaves the other
    // alone.
    api::SetFileTime(file, 1100000000, api::LastAccess);
    api::SetFileTime(file, 5, api::Creation);   // no effect on Linux
    EXPECT_EQ(api::GetFileTime(file, api::LastWrite), 1000000000);
    EXPECT_EQ(api::GetFileTime(file, api::LastAccess), 1100000000);
    EXPECT_TRUE(api::GetFileTime(file, api::Creation).has_value());
    // The creation time can be read but kept its real value when 5 was set.
    EXPECT_NE(api::GetFileTime(file, api::Creation), 5);
    // 3 is none of the known kinds; like a missing file, it gives an empty result instead of a
    // made-up time.
    EXPECT_FALSE(api::GetFileTime(file, 3).has_value());
    EXPECT_FALSE(api::GetFileTime(folder_ / "missing", api::LastWrite).has_value());
}

TEST_F(UtilitiesTest, TouchFileMovesTheAccessPastTheLastWrite) {
    namespace api = modAPIFilesAndPaths;
    const fs::path file = folder_.write("r.REC", "x");
    // With the write time an hour ahead, setting the access time to the present would leave it
    // behind the write time. The routine must go past the later of the two.
    const std::time_t future = std::time(nullptr) + 3600;   // a report stamped ahead of this clock
    api::SetFileTime(file, future, api::LastWrite);
    api::SetFileTime(file, future, api::LastAccess);
    Utilities::TouchFile(file);
    // Only the access time may move.
    EXPECT_EQ(api::GetFileTime(file, api::LastWrite), future);
    EXPECT_GT(*api::GetFileTime(file, api::LastAccess), future);
}

TEST_F(UtilitiesTest, LocalTimesUseTheOffsetInForceAtThatTime) {
    {
        // The variable is restored at the end of the block. The C library reads TZ in tzset, so it
        // is called once after the change and again after the block.
        ScopedVariable zone("TZ", "America/New_York");
        ::tzset();
        // 2021-01-15 17:30:00 UTC is winter (-5), 2021-07-15 16:30:00 UTC summer (-4).
        EXPECT_EQ(modAPIFilesAndPaths::GeneralDate(1610731800), "1/15/2021 12:30:00 PM");
        EXPECT_EQ(modAPIFilesAndPaths::GeneralDate(1626366600), "7/15/2021 12:30:00 PM");
        // Year first and a 24-hour clock with fixed widths, so sorting the texts also sorts the
        // times.
        EXPECT_EQ(modAPIFilesAndPaths::SortableDate(1626366600), "20210715123000");
    }
    ::tzset();
}

TEST(COSInfo, TempPathEndsInASlash) {
    {
        // The block restores TMPDIR before the next value is set.
        ScopedVariable tmp("TMPDIR", "/var/tmp/x");
        EXPECT_EQ(COSInfo().TempPath(), "/var/tmp/x/");
    }
    // A relative path would depend on the current folder, so it is passed over in favour of /tmp/.
    ScopedVariable relative("TMPDIR", "relative");
    EXPECT_EQ(COSInfo().TempPath(), "/tmp/");
}

}  // namespace
