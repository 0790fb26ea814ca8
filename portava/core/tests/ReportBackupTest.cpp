// Backing the reports folder up into one zip and restoring it.
#include "portava/core/ReportBackup.h"
#include "platform/testing/FileBytes.h"
#include "portava/core/tests/PortavaTestSupport.h"

#include "platform/zip/Zip.h"

namespace {

using portava::test::PortavaTest;
namespace fs = std::filesystem;

// Backs a small reports folder up into a zip and restores it, checking the files on disk, the
// zip's members and the messages shown. Each test starts with one current and one archived report,
// and with a separate folder for the zips, because a backup inside the reports folder is refused.
// Zips that the backup would not write itself, with backslashes or climbing paths, are built
// directly with the zip writer. Refusals are checked by the false result, the message and the
// absence of new files.
class ReportBackupTest : public PortavaTest {
protected:
    void SetUp() override {
        // This override replaces the base one, so it has to call it, or no recorder would be
        // installed for the messages.
        PortavaTest::SetUp();
        write("reports/a.REC", "a");
        fs::create_directories(folder_ / "reports" / "archive");
        write("reports/archive/old.ARA", "ISA old");
        fs::create_directories(folder_ / "out");
    }
    std::vector<std::string> memberNames(const fs::path& archive) {
        qv::zip::Reader reader;
        EXPECT_TRUE(reader.open(archive));
        std::vector<std::string> names;
        for (const auto& member : reader.members()) names.push_back(member.name);
        // Sorted, so the checks do not depend on the order in which the members were added.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path reports() const { return folder_ / "reports"; }
};

TEST(DefaultBackupName, IsTheDateThenEdiReports) {
    EXPECT_EQ(ReportBackup::DefaultBackupName(*qv::DateValue::fromParts(2026, 3, 7)), "20260307-EDIReports.zip");
}

TEST_F(ReportBackupTest, BackupHoldsArchivedReportsUnderArchiveAndRestoresThem) {
    const fs::path backup = folder_ / "out" / "b.zip";
    // The target already exists and is not even a zip; the backup has to replace it whole.
    write("out/b.zip", "an older backup");
    ASSERT_TRUE(ReportBackup::ZipReportsBackup(backup, reports()));
    EXPECT_EQ(memberNames(backup), (std::vector<std::string>{"a.REC", "archive/old.ARA"}));
    // Only the backup itself is in the folder, so no partly written file stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "out"), fs::directory_iterator()), 1);

    const fs::path empty = folder_ / "empty";
    fs::create_directories(empty);
    ASSERT_TRUE(ReportBackup::UnzipReportsBackup(backup, empty));
    EXPECT_EQ(qv::test::readFileBytes(empty / "a.REC"), "a");
    EXPECT_EQ(qv::test::readFileBytes(empty / "archive" / "old.ARA"), "ISA old");
    EXPECT_TRUE(recorder_->shown().empty());
}

TEST_F(ReportBackupTest, RestoreLeavesExistingFilesAlone) {
    const fs::path backup = folder_ / "out" / "b.zip";
    ASSERT_TRUE(ReportBackup::ZipReportsBackup(backup, reports()));
    write("reports/a.REC", "changed since");
    // With one report changed and one gone, the restore has to bring back the missing one, keep
    // the changed one and still succeed.
    fs::remove(reports() / "archive" / "old.ARA");
    ASSERT_TRUE(ReportBackup::UnzipReportsBackup(backup, reports()));
    EXPECT_EQ(qv::test::readFileBytes(reports() / "a.REC"), "changed since");
    EXPECT_EQ(qv::test::readFileBytes(reports() / "archive" / "old.ARA"), "ISA old");
}

struct RefusalCase {
    const char* name;
    const char* target;   // relative to the test folder
    bool refused;
    const char* folder;   // the refused folder's name after the reports folder
};
class BackupTargets : public ReportBackupTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BackupTargets, InsideTheReportsOrArchiveFolderAreRefused) {
    fs::create_directory_symlink(folder_ / "reports", folder_ / "link");
    // The message names the reports folder as it was passed in, even when the target reached it
    // through the link or another spelling.
    const std::string shown = (folder_ / "reports").string() + "/";
    const bool written = ReportBackup::ZipReportsBackup(folder_ / GetParam().target, reports());
    if (!GetParam().refused) {
        EXPECT_TRUE(written);
        EXPECT_TRUE(recorder_->shown().empty());
        return;
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(folder_ / GetParam().target));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"You cannot backup the reports into the '" + shown +
                                                     GetParam().folder + "' directory.  Please select a different directory"});
}

// The second target comes down to reports/b.zip once "." and "x/.." are resolved, and the third
// reaches the same folder through the link, so comparing the path texts alone would miss both.
INSTANTIATE_TEST_SUITE_P(
    Places, BackupTargets,
    ::testing::Values(RefusalCase{"Reports", "reports/20260307-EDIReports.zip", true, ""},
                      RefusalCase{"ReportsSpelledOtherwise", "reports/./x/../b.zip", true, ""},
                      RefusalCase{"ThroughALink", "link/b.zip", true, ""},
                      RefusalCase{"Archive", "reports/archive/b.zip", true, "archive"},
                      RefusalCase{"Elsewhere", "out/b.zip", false, ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(ReportBackupTest, RestoreReadsBackslashesAsSlashesAndRefusesUnsafeEntries) {
    const fs::path source = write("src", "restored");
    {
        qv::zip::Writer writer;
        ASSERT_TRUE(writer.create(folder_ / "out" / "win.zip").ok());
        // On Linux a backslash is an ordinary character in a file name, so without the conversion
        // this would become one oddly named file in the reports folder itself.
        ASSERT_TRUE(writer.addFile(source, "archive\\w.REC").ok());
        ASSERT_TRUE(writer.close().ok());
        qv::zip::Writer bad;
        ASSERT_TRUE(bad.create(folder_ / "out" / "bad.zip").ok());
        ASSERT_TRUE(bad.addFile(source, "fine.REC").ok());
        // Read with slashes, this goes down into archive and up twice, which ends one level above
        // the reports folder.
        ASSERT_TRUE(bad.addFile(source, "archive\\..\\..\\evil.txt").ok());
        ASSERT_TRUE(bad.close().ok());
    }
    ASSERT_TRUE(ReportBackup::UnzipReportsBackup(folder_ / "out" / "win.zip", reports()));
    EXPECT_EQ(qv::test::readFileBytes(reports() / "archive" / "w.REC"), "restored");

    EXPECT_FALSE(ReportBackup::UnzipReportsBackup(folder_ / "out" / "bad.zip", reports()));
    // fine.REC comes first in the zip and is still not written, so the bad entry is found before
    // anything is unpacked.
    EXPECT_FALSE(fs::exists(reports() / "fine.REC"));
    EXPECT_FALSE(fs::exists(folder_ / "evil.txt"));
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find("cannot be unpacked safely"), std::string::npos);
}

TEST_F(ReportBackupTest, DamagedOrMissingZipIsToldAndChangesNothing) {
    write("out/damaged.zip", "PK\x05\x06 garbage");
    EXPECT_FALSE(ReportBackup::UnzipReportsBackup(folder_ / "out" / "damaged.zip", reports()));
    EXPECT_FALSE(ReportBackup::UnzipReportsBackup(folder_ / "out" / "missing.zip", reports()));
    EXPECT_EQ(shownTexts().size(), 2u);
    // Still just a.REC and the archive folder, as the fixture made them.
    EXPECT_EQ(std::distance(fs::directory_iterator(reports()), fs::directory_iterator()), 2);
}

TEST_F(ReportBackupTest, EmptyReportsFolderGivesABackupThatRestoresToNothing) {
    fs::create_directories(folder_ / "none");
    ASSERT_TRUE(ReportBackup::ZipReportsBackup(folder_ / "out" / "empty.zip", folder_ / "none"));
    // A zip without members still has to be a valid archive that the reader opens.
    EXPECT_TRUE(memberNames(folder_ / "out" / "empty.zip").empty());
    EXPECT_TRUE(ReportBackup::UnzipReportsBackup(folder_ / "out" / "empty.zip", folder_ / "none"));
}

}  // namespace
