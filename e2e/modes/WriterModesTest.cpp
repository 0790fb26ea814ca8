// Every writer of files that hold patient data, run under the common umask 022: the file comes
// out owner-only (0600) whether it is new or replaces a wider one, and a symbolic link in its
// place (to a file another account could own) is refused with nothing written through it.
#include "ediscope/engine/GzipFile.h"
#include "ediscope/engine/ReportFile.h"
#include "platform/db/PrivateFile.h"
#include "platform/db/PrivateWrite.h"
#include "platform/messages/MessageService.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ui/PrivateSaveFile.h"
#include "platform/report/ui/ReportPrinting.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/DebugLog.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/xmlBldr.h"
#include "portava/core/ReportBackup.h"
#include "quorvia/admin/exchange/PatientLinkFiles.h"
#include "quorvia/db/FieldHelpers.h"
#include "qvimpexp/core/JetData.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The mode is that of the path itself: lstat does not follow a symbolic link. The mask 07777 keeps
// the set-id and sticky bits along with the permissions, so an unexpected one fails a comparison
// too. A path that does not exist gives 0, which equals none of the modes the tests expect (0600,
// 0666, 0700), so a missing file cannot pass.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

// The same patient stands in the report twice, as text placed on the one page and as a row of the
// detail table, so a report writer has patient data to put out whichever of the two it takes.
qv::report::ReportDocument smallReport() {
    qv::report::ReportDocument document;
    document.title = "Aging";
    document.pages.resize(1);
    document.pages[0].texts.push_back({});
    document.pages[0].texts[0].text = "Doe, Jane 1961-04-02";
    document.pages[0].texts[0].width = 200;
    document.pages[0].texts[0].height = 12;
    document.detailHeadings = {"Patient", "Birth date"};
    document.detailTable = {{"Doe, Jane", "1961-04-02"}};
    return document;
}

// One writer: makes `target` (in a folder that already exists) and says whether it succeeded.
struct Writer {
    // Becomes the last part of the test's name, so it must be unique among the writers and hold
    // letters, digits and underscores only, as GoogleTest requires.
    const char* name;
    // Refusal is reported as false. A writer that refuses by throwing is wrapped to return false,
    // since an exception leaving here would fail the symbolic link test instead of satisfying it.
    std::function<bool(const fs::path& target)> write;
};

// GoogleTest finds this by its name when it prints a parameter; without it a failure would show
// the struct's raw bytes.
void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

class WriterModes : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        // The umask belongs to the whole process, hence the saved value put back in TearDown.
        // Under 022 a file created with the usual 0666 comes out 0644, so a writer that does not
        // narrow the mode itself is caught.
        savedMask_ = ::umask(022);
        savedMessages_ = qv::installMessageService(messages_);
        fs::create_directory(folder_ / "out");
        // Sets 0755 outright, whatever the mask: others can enter and list the folder, so only the
        // file's own mode keeps its contents from them.
        fs::permissions(folder_ / "out", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(folder_ / "reports");
        // Input for the backup writer. It lies beside "out", not in it, because the first test
        // counts what "out" holds.
        std::ofstream(folder_ / "reports" / "remit.835", std::ios::binary) << "ISA*00*...~CLP*DOE JANE~";
    }
    void TearDown() override {
        qv::installMessageService(savedMessages_);
        ::umask(savedMask_);
    }
    // Some writers take two parents of this path to reach folder_ for their input files, so the
    // depth must stay at folder_/out/written.
    fs::path target() const { return folder_ / "out" / "written"; }

    qv::test::TempFolder folder_{"writer-modes"};
    std::shared_ptr<qv::RecordingMessageService> messages_ = std::make_shared<qv::RecordingMessageService>();

private:
    mode_t savedMask_ = 0;
    std::shared_ptr<qv::MessageService> savedMessages_;
};

TEST_P(WriterModes, NewFileIsOwnerOnly) {
    ASSERT_TRUE(GetParam().write(target()));
    EXPECT_EQ(modeOf(target()), 0600u);
    // Nothing else is left beside it (a temporary, a work folder).
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "out"), fs::directory_iterator()), 1);
}

TEST_P(WriterModes, ReplacedOrExtendedFileIsNarrowedToItsOwner) {
    std::ofstream(target(), std::ios::binary) << "old\r\n";
    // 0644, set explicitly: a writer that reuses the existing file without changing its mode would
    // leave it readable by the group and others.
    fs::permissions(target(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
    ASSERT_TRUE(GetParam().write(target()));
    EXPECT_EQ(modeOf(target()), 0600u);
}

TEST_P(WriterModes, SymbolicLinkInTheTargetsPlaceIsRefusedAndNothingIsWrittenThroughIt) {
    const fs::path others = folder_ / "someone-elses.txt";
    std::ofstream(others, std::ios::binary) << "theirs";
    // 0666, so that the file's permissions are no obstacle: a writer that follows the link could
    // write here, and the bytes compared below would show it.
    fs::permissions(others, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    fs::create_symlink(others, target());
    EXPECT_FALSE(GetParam().write(target()));
    EXPECT_EQ(qv::test::readFileBytes(others), "theirs");
    EXPECT_EQ(modeOf(others), 0666u);
    // The link must still be there: a writer that swaps it for a new file of its own leaves the
    // other file intact but fails here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target())));
}

// Each writer goes through the three tests above, under names such as
// PatientData/WriterModes.NewFileIsOwnerOnly/ReportPdf.
INSTANTIATE_TEST_SUITE_P(
    PatientData, WriterModes,
    ::testing::Values(
        Writer{"ReportBackupZip",
               [](const fs::path& target) {
                   return ReportBackup::ZipReportsBackup(target, target.parent_path().parent_path() / "reports");
               }},
        Writer{"ReportPdf",
               [](const fs::path& target) {
                   // The report functions return a text that is empty on success, so empty() turns
                   // it into the bool wanted here.
                   return qv::report::WriteReportPdf(smallReport(), QString::fromStdString(target.string())).empty();
               }},
        Writer{"ReportCsv",
               [](const fs::path& target) {
                   return qv::report::WriteReportCsv(smallReport(), QString::fromStdString(target.string())).empty();
               }},
        Writer{"ReportPrintedToFile",
               [](const fs::path& target) {
                   // The print dialog's "print to file": Qt's printer writes the file itself.
                   QPrinter printer(QPrinter::HighResolution);
                   printer.setOutputFormat(QPrinter::PdfFormat);
                   printer.setOutputFileName(QString::fromStdString(target.string()));
                   // The order matters: PreparePrintFile runs before Qt opens the file, and when
                   // it returns an error the && keeps PaintReport from running at all.
                   return qv::report::PreparePrintFile(printer.outputFileName()).empty() &&
                          qv::report::PaintReport(smallReport(), printer).empty();
               }},
        Writer{"RawPrintToFile", [](const fs::path& target) { return PrintRawText("DOE JANE 04/02/1961\f", "", target.string()); }},
        Writer{"AccountingLibraryDebugLog",
               [](const fs::path& target) {
                   return plimbex::StartDebugLog(target.string(), {}) && plimbex::EndDebugLog(target.string());
               }},
        Writer{"AccountingLibraryRequestFile",
               [](const fs::path& target) {
                   // The offline request file lists the company's customers: the practice's patients.
                   modQBObjLib::EnsureStarted();
                   xmlBldr builder;
                   builder.IOClear();
                   try {
                       return builder.SaveToFile(target.string()) == 0;
                   } catch (const plimbex::ComError&) {
                       return false;
                   }
               }},
        Writer{"PatientLinkFile",
               [](const fs::path& target) { return AppendLinkLine(target, "\"1\",\"DOE\",\"JANE\""); }},
        Writer{"AnalyzerReport",
               [](const fs::path& target) {
                   try {
                       ediscope::ReportFile report;
                       report.Create(target.string());
                       report.WriteLine("CLP*DOE JANE");
                       // Closed inside the try, so that an exception on closing counts as a failed
                       // write as well.
                       report.Close();
                       return true;
                   } catch (const std::exception&) {
                       return false;
                   }
               }},
        Writer{"AnalyzerUnpackedRemittance",
               [](const fs::path& target) {
                   const std::string packed = (target.parent_path().parent_path() / "remit.835.gz").string();
                   gzFile gz = ::gzopen(packed.c_str(), "wb");
                   const std::string remittance = "ISA*00*~CLP*DOE JANE~";
                   ::gzwrite(gz, remittance.data(), static_cast<unsigned>(remittance.size()));
                   ::gzclose(gz);
                   try {
                       ediscope::InflateGzipFile(packed, target.string(), 1 << 20);
                       // Read back because the mode alone would not show that the contents were
                       // unpacked.
                       return qv::test::readFileBytes(target) == remittance;
                   } catch (const std::exception&) {
                       return false;
                   }
               }},
        Writer{"QvImpExpExport",
               [](const fs::path& target) {
                   qv::Database db;
                   qv::OpenOptions create;
                   create.create = true;
                   db.open(target.parent_path().parent_path() / "impexp.db", create);
                   db.execute(R"(CREATE TABLE IF NOT EXISTS "People" ("Name" TEXT))");
                   // Leaves exactly one row after the insert, even if the table was there already;
                   // the export's result is compared with that 1.
                   db.execute(R"(DELETE FROM "People")");
                   db.execute(R"(INSERT INTO "People" VALUES ('DOE JANE'))");
                   CJetData jet;
                   // The pointer stays valid while jet is in use: db is declared first and so
                   // destroyed last.
                   jet.Database(&db);
                   return jet.ExportTableToText("People", target.string(), ",", "1", {}) == 1 &&
                          qv::test::readFileBytes(target).find("DOE JANE") != std::string::npos;
               }},
        Writer{"WholeFileHelper",
               [](const fs::path& target) { return qv::writePrivateFile(target, "DOE JANE") == 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A user's claims or reports folder made by the suite is the owner's alone, also when the umask
// would leave it open to the group and others.
TEST(PrivateFolders, MadeOwnerOnlyUnderAWideUmask) {
    // With no bits masked, a plainly created folder would be 0777, so 0700 can only come from the
    // function under test.
    const mode_t saved = ::umask(0);
    const qv::test::TempFolder folder("writer-modes");
    const fs::path deep = folder / "data" / "Portava" / "claims";
    // EXPECT rather than ASSERT: a failure must not return before the umask is put back.
    EXPECT_TRUE(qv::createPrivateFolders(deep));
    ::umask(saved);
    // Every level made by the one call is checked, as an open parent would show the names below
    // it.
    for (const fs::path& made : {folder / "data", folder / "data" / "Portava", deep}) {
        EXPECT_EQ(modeOf(made), 0700u) << made;
    }
}

}  // namespace
