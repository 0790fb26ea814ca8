// Files written whole and owner-only: the modes under a wide umask, a link or folder in the
// target's place, and the clean-up that leaves a live writer's temporary alone.
#include "platform/db/PrivateFile.h"

#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Looks at the entry itself, not at what a link points to, and drops the file type bits. A missing
// entry gives 0, which matches no mode expected here.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// Comparing the whole folder with an expected set also reveals a temporary left behind.
std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
    return found;
}

class PrivateFileTest : public ::testing::Test {
protected:
    // Under 022 a file created in the ordinary way gets 0644 and a folder 0755, so the 0600 and
    // 0700 expected below cannot come from the mask. The mask belongs to the whole process, hence
    // the restore in TearDown.
    void SetUp() override { previousMask = ::umask(022); }
    void TearDown() override { ::umask(previousMask); }

    // Runs the full sequence: create the temporary, write, sync, install. The first failure skips
    // the remaining steps and its code goes to error, which is 0 on success.
    bool writeWhole(const fs::path& target, const std::string& bytes, int* error = nullptr) {
        qv::PendingPrivateFile file(target, ".t-", ".part");
        int failed = file.error();
        if (failed == 0 && ::write(file.descriptor(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            failed = errno;
        if (failed == 0) failed = file.sync();
        if (failed == 0) failed = file.install();
        if (error) *error = failed;
        return failed == 0;
    }

    mode_t previousMask = 0;
    qv::test::TempFolder folder;
};

TEST_F(PrivateFileTest, ANewAndAReplacedFileAreOwnerOnlyAndNoTemporaryStays) {
    // The file to be replaced starts as 0644, so the test also shows that the old mode is not
    // carried over.
    std::ofstream(folder.file("claims.txt")) << "earlier";
    ::chmod(folder.file("claims.txt").c_str(), 0644);
    for (const char* name : {"new.txt", "claims.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(writeWhole(folder.file(name), "ISA*00"));
        EXPECT_EQ(qv::test::readFileBytes(folder.file(name)), "ISA*00");
        EXPECT_EQ(modeOf(folder.file(name)), 0600u);
    }
    EXPECT_EQ(names(folder.path()), (std::set<std::string>{"claims.txt", "new.txt"}));
}

TEST_F(PrivateFileTest, ALinkOrAFolderInTheTargetsPlaceIsRefusedAndNothingIsWritten) {
    std::ofstream(folder.file("theirs.txt")) << "another account's file";
    fs::create_symlink(folder.file("theirs.txt"), folder.file("link.txt"));
    fs::create_directory(folder.file("dir.txt"));
    struct Case {
        const char* target;
        int error;
    };
    // Both targets must fail with their own code: ELOOP for the link, EISDIR for the folder.
    for (const Case& c : {Case{"link.txt", ELOOP}, Case{"dir.txt", EISDIR}}) {
        SCOPED_TRACE(c.target);
        int error = 0;
        EXPECT_FALSE(writeWhole(folder.file(c.target), "claims", &error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(qv::test::readFileBytes(folder.file("theirs.txt")), "another account's file");
    EXPECT_TRUE(fs::is_symlink(folder.file("link.txt")));
    // The same three names as before: the refused writes left no temporary either.
    EXPECT_EQ(names(folder.path()), (std::set<std::string>{"dir.txt", "link.txt", "theirs.txt"}));

    // A link that appears while the file is written is refused at the rename too.
    qv::PendingPrivateFile late(folder.file("late.txt"), ".t-", ".part");
    // Nothing stands at the target yet, so the constructor succeeds and only install() can meet
    // the link made next.
    ASSERT_EQ(late.error(), 0);
    fs::create_symlink(folder.file("theirs.txt"), folder.file("late.txt"));
    EXPECT_EQ(late.install(), ELOOP);
    EXPECT_EQ(qv::test::readFileBytes(folder.file("theirs.txt")), "another account's file");
}

TEST_F(PrivateFileTest, AFileNotInstalledLeavesNothingUnlessKept) {
    fs::path kept;
    {
        qv::PendingPrivateFile dropped(folder.file("a.txt"), ".t-", ".part");
        ASSERT_EQ(dropped.error(), 0);
        // The mode is checked on the temporary, before any install: the file is owner-only while
        // it is still being written.
        EXPECT_EQ(modeOf(dropped.temporary()), 0600u);
    }
    EXPECT_TRUE(names(folder.path()).empty());
    {
        qv::PendingPrivateFile file(folder.file("b.txt"), ".t-", ".part");
        // After keep() the destructor leaves the temporary in place; its path is copied out
        // because the object ends with this block.
        file.keep();
        kept = file.temporary();
    }
    EXPECT_EQ(names(folder.path()), std::set<std::string>{kept.filename().string()});
}

TEST_F(PrivateFileTest, InstallingAFinishedFileMakesItOwnerOnly) {
    std::ofstream(folder.file("built.zip")) << "PK";
    ::chmod(folder.file("built.zip").c_str(), 0644);
    // The source was built elsewhere with mode 0644; the installed file must still end as 0600.
    // The result is 0 or an errno value.
    ASSERT_EQ(qv::installPrivateFile(folder.file("built.zip"), folder.file("claims.zip")), 0);
    EXPECT_EQ(modeOf(folder.file("claims.zip")), 0600u);
    EXPECT_EQ(qv::test::readFileBytes(folder.file("claims.zip")), "PK");

    std::ofstream(folder.file("again.zip")) << "PK2";
    fs::create_symlink(folder.file("claims.zip"), folder.file("link.zip"));
    EXPECT_EQ(qv::installPrivateFile(folder.file("again.zip"), folder.file("link.zip")), ELOOP);
    // A refused install leaves its source where it was, and the link's target keeps "PK", not
    // "PK2".
    EXPECT_TRUE(fs::exists(folder.file("again.zip")));
    EXPECT_EQ(qv::test::readFileBytes(folder.file("claims.zip")), "PK");
}

TEST_F(PrivateFileTest, TheCleanUpRemovesOnlyAbandonedFilesOfItsPattern) {
    // Stays in scope through the clean-up, so its temporary counts as held while those kept below,
    // whose objects are gone, do not.
    qv::PendingPrivateFile live(folder.file("live.txt"), ".t-", ".part");
    ASSERT_EQ(live.error(), 0);
    fs::path abandoned, recorded;
    for (fs::path* kept : {&abandoned, &recorded}) {
        qv::PendingPrivateFile file(folder.file("x.txt"), ".t-", ".part");
        file.keep();
        *kept = file.temporary();
    }
    // Each of these two matches half of the pattern, one the prefix and the other the suffix, so
    // both must stay.
    std::ofstream(folder.file(".t-other.old")) << "x";
    std::ofstream(folder.file("claims.part")) << "x";
    EXPECT_TRUE(qv::isPendingFileHeld(live.temporary()));
    EXPECT_FALSE(qv::isPendingFileHeld(abandoned));

    // The callback spares a file by returning true. Of five files, live is held, recorded is
    // spared and two miss the pattern, which leaves only abandoned to remove.
    const int removed =
        qv::removeAbandonedFiles(folder.path(), ".t-", ".part", [&](const fs::path& p) { return p == recorded; });
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(names(folder.path()),
              (std::set<std::string>{live.temporary().filename().string(), recorded.filename().string(), ".t-other.old",
                                     "claims.part"}));
    // The live writer can still finish after the clean-up has passed over its folder.
    EXPECT_EQ(live.install(), 0);
}

TEST_F(PrivateFileTest, FoldersMadeOnTheWayAreOwnerOnlyAndFoldersThereStayAsTheyAre) {
    ::chmod(folder.path().c_str(), 0755);
    // Two levels are missing, and each one made must be 0700, not just the last, while the
    // existing parent keeps 0755.
    ASSERT_TRUE(qv::createPrivateFolders(folder.path() / "xfrbox" / "claims"));
    EXPECT_EQ(modeOf(folder.path()), 0755u);
    EXPECT_EQ(modeOf(folder.path() / "xfrbox"), 0700u);
    EXPECT_EQ(modeOf(folder.path() / "xfrbox" / "claims"), 0700u);
    // Folders that already exist count as success, so the call can be repeated.
    EXPECT_TRUE(qv::createPrivateFolders(folder.path() / "xfrbox" / "claims"));

    std::ofstream(folder.file("plain")) << "x";
    // A plain file in the middle of the path cannot hold a folder: the result is false, with the
    // reason in errno.
    EXPECT_FALSE(qv::createPrivateFolders(folder.path() / "plain" / "below"));
    EXPECT_EQ(errno, ENOTDIR);
}

}  // namespace
