// Naming of files that arrive over the line: the far end never chooses the folder or a file the
// program needs.
#include "quorvia/edi/send/ReceivedFiles.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Checks which path in the receive folder a remote file name turns into, with the folder, the time
// and the files already there held fixed. A row gives the name the far end sent, the report mode
// and the expected name; the one test body builds a fresh folder, asks ReceivedFilePath and
// compares whole paths. A row passes only if the result lies directly in that folder, so the path
// parts of the remote name must be gone.
struct NameCase {
    const char* remote;
    bool reportMode;
    const char* expected;
};

class ReceivedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReceivedName, KeepsTheBaseNameInTheReceiveFolder) {
    qv::test::TempFolder folder;
    folder.write("QvData.db", "database");
    folder.write("old.txt", "an earlier report");
    // This is the very name the stamp would give UNTITLED, so that row has to move on to the -2
    // suffix.
    folder.write("UNTITLED20260304050607.txt", "a file of the same second");
    // A folder holds this name, so a received taken must get the stamp in front.
    std::filesystem::create_directory(folder / "taken");
    const ReceiveFolder receive = DatabaseReceiveFolder(folder / "QvData.db");
    // Month 3 and day 4 differ, which tells the two stamp orders apart: 20260304050607 and
    // 03042026050607.
    const qv::DateValue now = *qv::DateValue::fromParts(2026, 3, 4, 5, 6, 7);
    EXPECT_EQ(ReceivedFilePath(receive, GetParam().remote, GetParam().reportMode, now),
              folder.path() / GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReceivedName,
    ::testing::Values(NameCase{"report.txt", false, "report.txt"}, NameCase{"report.txt", true, "report.txt"},
                      NameCase{"UNTITLED", false, "UNTITLED20260304050607-2.txt"},
                      NameCase{"untitled.dat", false, "untitled.dat20260304050607.txt"},
                      NameCase{"Untitled", false, "Untitled"}, NameCase{"", false, "20260304050607.txt"},
                      NameCase{"../../etc/passwd", false, "passwd"}, NameCase{"C:\\DATA\\rpt.txt", true, "rpt.txt"},
                      NameCase{"/home/ann/.profile", true, ".profile"}, NameCase{"..", true, "03042026050607"},
                      NameCase{"old.txt", true, "old.txt"}, NameCase{"old.txt", false, "old.txt"},
                      NameCase{"taken", true, "03042026050607taken"}, NameCase{"taken", false, "03042026050607taken"},
                      NameCase{"QvData.db", true, "03042026050607QvData.db"},
                      NameCase{"x/QvData.db-journal", false, "03042026050607QvData.db-journal"},
                      NameCase{"scripts.txt", true, "03042026050607scripts.txt"},
                      NameCase{"layout.txt", false, "03042026050607layout.txt"}));

}  // namespace
