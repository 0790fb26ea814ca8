// The programs start each other from their own folder: the main program's Analyze and the
// transfer program's report viewer start the analyzer beside themselves, the main program
// starts the transfer program beside itself, and each reads the files shipped beside it. A
// build that scattered them would pass every other test and fail the first user.
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, EveryProgramAndItsShippedFilesShareOneFolder) {
    const fs::path folder = fs::path(QV_QUORVIA_PROGRAM).parent_path();
    for (const fs::path& program :
         {fs::path(QV_EDISCOPE_PROGRAM), fs::path(QV_PORTAVA_PROGRAM), fs::path(QV_QVLINK_PROGRAM)}) {
        EXPECT_EQ(program.parent_path(), folder) << program;
    }
    for (const char* shipped : {"ediscope", "portava", "qvlink", "tips.txt", "help", "Generic ANSI 837 Rules.txt"}) {
        EXPECT_TRUE(fs::exists(folder / shipped)) << shipped << " is not beside the main program in " << folder;
    }
}

}  // namespace
