// File sizes (read-only files, large files, odd file types) and opening a saved document.
#include "ediscope/engine/modAPIFilesAndPaths.h"

#include "platform/shell/tests/ScriptFolder.h"
#include "platform/testing/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using qv::testing::ScopedEnvironment;
using qv::testing::ScriptFolder;

// Runs the file helpers against real files in folder_. A recording message service replaces the
// installed one during each test, and TearDown compares how many messages it was shown with
// expectedMessages_, zero unless the test sets it, so an unexpected message fails the test. The
// StartDoc tests that expect a document to open point QV_DESKTOP_OPEN at a script that writes down
// its arguments.
class FilesAndPaths : public ::testing::Test {
protected:
    void SetUp() override { previous_ = qv::installMessageService(recorder_); }
    void TearDown() override {
        qv::installMessageService(previous_);
        EXPECT_EQ(recorder_->shown().size(), expectedMessages_);
    }

    ScriptFolder folder_;
    std::shared_ptr<qv::RecordingMessageService> recorder_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
    std::size_t expectedMessages_ = 0;
};

TEST_F(FilesAndPaths, SizeOfOrdinaryFilesReadOnlyOnesIncluded) {
    folder_.write("empty.835", "");
    folder_.write("small.835", "ISA*00~");
    const auto readOnly = folder_.write("readonly.835", "ISA*00*~IEA~");
    // With reading alone permitted, the size must be had without opening the file for writing.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_EQ(modAPIFilesAndPaths::GetFileSize((folder_ / "empty.835").string()), 0);
    EXPECT_EQ(modAPIFilesAndPaths::GetFileSize((folder_ / "small.835").string()), 7);
    EXPECT_EQ(modAPIFilesAndPaths::GetFileSize(readOnly.string()), 12);
}

TEST_F(FilesAndPaths, SizeBeyondFourGibibytesIsExact) {
    const auto big = folder_.write("big.835", "");
    // Cut to 32 bits this would be 1,073,741,827, a believable wrong size.
    constexpr std::int64_t size = (std::int64_t{5} << 30) + 3;  // sparse: takes no disk space
    ASSERT_EQ(::truncate(big.c_str(), size), 0) << std::strerror(errno);
    EXPECT_EQ(modAPIFilesAndPaths::GetFileSize(big.string()), size);
}

TEST_F(FilesAndPaths, SizeIsMinusOneForWhatIsNoReadableFile) {
    std::filesystem::create_directory(folder_ / "folder.835");
    // Opening a pipe for reading waits for a writer, so a size taken through a plain open would
    // hang here.
    ASSERT_EQ(::mkfifo((folder_ / "pipe.835").c_str(), 0600), 0);
    for (const std::string name : {"missing.835", "folder.835", "pipe.835", "gone/x.835"}) {
        EXPECT_EQ(modAPIFilesAndPaths::GetFileSize((folder_ / name).string()), -1) << name;
    }
    EXPECT_EQ(modAPIFilesAndPaths::GetFileSize(""), -1);
}

TEST_F(FilesAndPaths, FileHandleIsReadOnlyAndNotInherited) {
    const auto file = folder_.write("in.835", "ISA");
    const int fd = modAPIFilesAndPaths::GetFileHandle(file.string());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "x", 1), -1);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    char buffer[4] = {};
    // Asks for four bytes of three, so the result also shows that the file ends there.
    EXPECT_EQ(::read(fd, buffer, sizeof buffer), 3);
    ::close(fd);
    EXPECT_EQ(modAPIFilesAndPaths::GetFileHandle((folder_ / "missing").string()), -1);
    // The system lets a folder be opened for reading, so a plain open would not give -1 here.
    EXPECT_EQ(modAPIFilesAndPaths::GetFileHandle(folder_.path().string()), -1);
}

TEST_F(FilesAndPaths, StartDocHandsTheAbsolutePathToTheOpener) {
    ScopedEnvironment opener("QV_DESKTOP_OPEN", folder_.argumentRecorder("opener.sh", "opened.txt").string());
    const auto sheet = folder_.write("in.835.xls", "a\tb\n");
    // Results above 32 mean success, as with the Windows shell call; the failures tested below
    // stay under that.
    EXPECT_GT(modAPIFilesAndPaths::StartDoc(sheet.string(), "7.0.29"), 32);
    // The script's record may appear after StartDoc has returned, so the test waits for it.
    ASSERT_TRUE(folder_.waitFor("opened.txt"));
    EXPECT_EQ(folder_.lines("opened.txt"), std::vector<std::string>{sheet.string()});
}

TEST_F(FilesAndPaths, StartDocGivesTheShellCodeOfAFailure) {
    ScopedEnvironment opener("QV_DESKTOP_OPEN", folder_.argumentRecorder("opener.sh", "opened.txt").string());
    EXPECT_EQ(modAPIFilesAndPaths::StartDoc((folder_ / "missing.xls").string(), "7.0.29"), 2);
    EXPECT_EQ(modAPIFilesAndPaths::StartDoc((folder_ / "gone" / "x.xls").string(), "7.0.29"), 3);
    EXPECT_EQ(modAPIFilesAndPaths::StartDoc("", "7.0.29"), 2);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "opened.txt"));

    const auto sheet = folder_.write("in.835.xls", "a\tb\n");
    // This time the file exists and the opener does not, which gives 31 instead of 2.
    ScopedEnvironment none("QV_DESKTOP_OPEN", (folder_ / "no-opener").string());
    EXPECT_EQ(modAPIFilesAndPaths::StartDoc(sheet.string(), "7.0.29"), 31);
}

TEST_F(FilesAndPaths, StartDocShowsAnUnexpectedFailureWithTheProgramsVersion) {
    // With the current folder gone, a relative path cannot be made absolute.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::create_directory(folder_ / "doomed");
    std::filesystem::current_path(folder_ / "doomed");
    std::filesystem::remove(folder_ / "doomed");
    const std::int32_t result = modAPIFilesAndPaths::StartDoc("in.835.xls", "7.0.29");
    // Put back before the checks: the ASSERT below leaves the test at once, and later tests would
    // run in a folder that is gone.
    std::filesystem::current_path(here);

    EXPECT_EQ(result, 0);
    const auto shown = recorder_->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "EDI Ediscope - Version 7.0.29");
    // rfind from position 0 matches only at the start; the wording after that prefix is left open.
    EXPECT_EQ(shown[0].text.rfind("modAPIFilesAndPaths: StartDoc: ", 0), 0u) << shown[0].text;
    EXPECT_EQ(shown[0].buttons, qv::MessageButtons::Ok);
    expectedMessages_ = 1;
}

}  // namespace
