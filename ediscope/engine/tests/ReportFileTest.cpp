// The report file's writing: bytes in their order however the pieces fall across its buffers,
// an earlier report replaced rather than emptied, and a write that fails on the writer thread.
#include "ediscope/engine/ReportFile.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ReportFileWriting : public ::testing::Test {
protected:
    std::string path() const { return (folder_.path() / "remit.835.analyzed.txt").string(); }
    qv::test::TempFolder folder_{"report-file"};
};

// Several megabytes, so that full buffers go to the writer while the next fill: short lines, a
// piece of exactly a mebibyte and one of several, each line telling its number.
TEST_F(ReportFileWriting, ManyBuffersComeOutInTheirOrder) {
    std::string expected;
    {
        ediscope::ReportFile report;
        report.Create(path());
        const auto line = [&](std::string_view a, std::string_view b) {
            report.WriteLine(a, b);
            expected.append(a).append(b).append("\r\n");
        };
        for (int number = 0; number < 40000; ++number) line("Line: ", std::to_string(number));
        line(std::string(std::size_t{1} << 20, 'm'), "");
        for (int number = 0; number < 40000; ++number) line("Amount: ", std::to_string(number) + ".00");
        line("Long: ", std::string((std::size_t{5} << 20) + 17, 'l'));
        line("End of Output", "");
        report.Close();
        EXPECT_FALSE(report.Failed());
        EXPECT_EQ(report.TakeError(), std::nullopt);
    }
    EXPECT_EQ(qv::test::readFileBytes(path()), expected);
}

// The earlier report is removed and a new file made in its place: another name of the old file
// keeps what it held, and the new one is its owner's only.
TEST_F(ReportFileWriting, EarlierReportIsReplacedNotEmptied) {
    std::ofstream(path(), std::ios::binary) << "earlier report\r\n";
    fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    const fs::path otherName = folder_.path() / "kept.txt";
    fs::create_hard_link(path(), otherName);
    ediscope::ReportFile report;
    report.Create(path());
    report.WriteLine("new report");
    report.Close();
    EXPECT_EQ(qv::test::readFileBytes(path()), "new report\r\n");
    EXPECT_EQ(qv::test::readFileBytes(otherName), "earlier report\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A file size limit makes a write past it fail (EFBIG, its signal ignored): the failure is told
// once, after the close, and the file holds no more than the limit.
TEST_F(ReportFileWriting, WriteThatFailsOnTheWriterIsToldOnce) {
    constexpr rlim_t kLimit = rlim_t{3} << 20;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = kLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    ediscope::ReportFile report;
    report.Create(path());
    const std::string line(1000, 'x');
    for (int number = 0; number < 8000; ++number) report.WriteLine(line);
    report.Close();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(report.Failed());
    const std::optional<std::string> error = report.TakeError();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("cannot write to " + path()), std::string::npos) << *error;
    EXPECT_EQ(report.TakeError(), std::nullopt);
    EXPECT_LE(fs::file_size(path()), kLimit);
}

}  // namespace
