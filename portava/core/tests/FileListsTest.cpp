// The claim and report lists, the unpacking of downloaded zips and the opening of reports.
#include "portava/core/FileLists.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/testing/FileBytes.h"
#include "portava/core/ProgramOptions.h"
#include "portava/core/TransferToolRunner.h"
#include "portava/core/Utilities.h"
#include "portava/core/tests/PortavaTestSupport.h"

#include "platform/zip/Zip.h"

#include <sys/stat.h>
#include <zip.h>

namespace {

using portava::test::PortavaTest;
using portava::test::RecordingWindow;
using portava::test::ScopedVariable;
using portava::test::StandInTool;
namespace fs = std::filesystem;
namespace api = modAPIFilesAndPaths;

class FileListsTest : public PortavaTest {
protected:
    // A zip of (name, text) members written with the library.
    fs::path zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members) {
        fs::create_directories(folder_ / "src");
        const fs::path archive = folder_ / "reports" / name;
        fs::create_directories(archive.parent_path());
        qv::zip::Writer writer;
        EXPECT_TRUE(writer.create(archive).ok());
        int i = 0;
        for (const auto& [member, text] : members) {
            // The sources are named 0, 1 and so on, so a member name such as "../evil.txt" goes
            // into the zip only and is not used as a path here.
            const fs::path source = write("src/" + std::to_string(i++), text);
            EXPECT_TRUE(writer.addFile(source, member).ok());
        }
        EXPECT_TRUE(writer.close().ok());
        return archive;
    }
    // A report that arrived at `stamp` and was never opened.
    fs::path report(const std::string& name, const std::string& text, std::time_t stamp) {
        const fs::path file = write("reports/" + name, text);
        api::SetFileTime(file, stamp, api::LastWrite);
        api::SetFileTime(file, stamp, api::LastAccess);
        return file;
    }
};

struct TypeCase {
    const char* name;
    const char* type;
};
class ReportTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ReportTypes, FollowTheLastFourCharacters) { EXPECT_EQ(FileLists::ReportType(GetParam().name), GetParam().type); }

// The dot is part of the ending: the last four characters of "aREC" match no type, and "REC",
// shorter than four, has to give an empty type instead of failing.
INSTANTIATE_TEST_SUITE_P(Names, ReportTypes,
                         ::testing::Values(TypeCase{"a.REC", "Daily Verification"}, TypeCase{"b.rec", "Daily Verification"},
                                           TypeCase{"x.Ins", "Payer Response"}, TypeCase{"y.ARA", "ERA - ANSI 835"},
                                           TypeCase{"y.nra", "ERA - NSF"}, TypeCase{"y.PRA", "ERA - Print Image"},
                                           TypeCase{"y.TRN", "ERA - Check # Listing"}, TypeCase{"REC", ""},
                                           TypeCase{"aREC", ""}, TypeCase{"a.txt", ""}));

TEST_F(FileListsTest, ClaimRowsCountFormFeedsPlusOneForTextFilesOnly) {
    write("claims/empty.txt", "");
    // Two form feeds part three claims, so the count is 2 + 1 = 3, while the empty file gives 0 +
    // 1 = 1.
    write("claims/three.TXT", "a\fb\fc");
    write("claims/other.dat", "x");
    fs::create_directories(folder_ / "claims" / "sub.txt");
    auto rows = FileLists::LoadClaimFiles(folder_ / "claims");
    // A folder is read in no fixed order, so the rows are sorted before they are checked by
    // position.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "empty.txt");
    EXPECT_EQ(rows[0].claimCount, 1);
    EXPECT_EQ(rows[1].name, "three.TXT");
    EXPECT_EQ(rows[1].claimCount, 3);
    EXPECT_TRUE(rows[1].created.has_value());
    EXPECT_TRUE(FileLists::LoadClaimFiles(folder_ / "missing").empty());
}

TEST_F(FileListsTest, ReportRowsMarkUnopenedReportsUntilOpened) {
    const fs::path rec = report("d.REC", "x", 1600000000);
    report("e.xyz", "y", 1600000100);
    fs::create_directories(folder_ / "reports" / "archive");
    std::vector<fs::path> described;
    const auto describe = [&described](const fs::path& file) {
        described.push_back(file);
        return std::string("Some document");
    };
    auto rows = FileLists::LoadReportsFromPath(folder_ / "reports", describe);
    FileLists::OrderReports(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].isNew && rows[1].isNew);
    EXPECT_EQ(rows[0].fullPath, folder_ / "reports" / "e.xyz");   // both new: newest first
    EXPECT_EQ(rows[0].type, "Some document");
    EXPECT_EQ(rows[1].type, "Daily Verification");
    // The callback was asked once, about e.xyz alone; d.REC got its type from its ending.
    EXPECT_EQ(described, std::vector<fs::path>{folder_ / "reports" / "e.xyz"});

    // Touching puts the last access in a later second than the last write, so d.REC now counts as
    // opened and goes below the report that is still new.
    Utilities::TouchFile(rec);
    rows = FileLists::LoadReportsFromPath(folder_ / "reports", describe);
    FileLists::OrderReports(rows);
    EXPECT_EQ(rows[0].name, "e.xyz");
    EXPECT_FALSE(rows[1].isNew);
}

TEST_F(FileListsTest, OrderPutsNewRowsFirstThenNewestFirst) {
    // The new row has the earliest time, 50, so only its flag can bring it to the front. The
    // others follow as 200, then 100, and the row without a time comes last.
    std::vector<FileLists::ReportRow> rows{{"old", "", false, 100, {}}, {"new", "", true, 50, {}},
                                           {"newer", "", false, 200, {}}, {"unknown", "", false, std::nullopt, {}}};
    FileLists::OrderReports(rows);
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"new", "newer", "old", "unknown"}));
}

TEST_F(FileListsTest, DownloadedZipIsUnpackedAndThenRemoved) {
    zip("batch.zip", {{"r1.REC", "one"}, {"r2.ARA", "ISA*00"}});
    FileLists::UnzipReports(folder_ / "reports");
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "reports" / "r1.REC"), "one");
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "reports" / "r2.ARA"), "ISA*00");
    EXPECT_FALSE(fs::exists(folder_ / "reports" / "batch.zip"));
    // The two reports are all that is left, so the unpacking leaves no temporary file or folder
    // behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "reports"), fs::directory_iterator()), 2);
}

struct BadZipCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> members;
};
class UnsafeZips : public FileListsTest, public ::testing::WithParamInterface<BadZipCase> {};

TEST_P(UnsafeZips, StayAndWriteNothingOutsideOrOver) {
    write("reports/kept.REC", "original");
    zip("bad.zip", GetParam().members);
    FileLists::UnzipReports(folder_ / "reports");
    EXPECT_TRUE(fs::exists(folder_ / "reports" / "bad.zip"));
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "reports" / "kept.REC"), "original");
    EXPECT_FALSE(fs::exists(folder_ / "evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/qv-portava-evil.txt"));
}

// One case climbs out of the folder, one names an absolute path and one would write over kept.REC.
// In the first, a harmless member comes ahead of the bad one and must not get the zip accepted.
INSTANTIATE_TEST_SUITE_P(
    Members, UnsafeZips,
    ::testing::Values(BadZipCase{"DotDot", {{"ok.REC", "x"}, {"../evil.txt", "x"}}},
                      BadZipCase{"Absolute", {{"/tmp/qv-portava-evil.txt", "x"}}},
                      BadZipCase{"Replaces", {{"kept.REC", "replacement"}}}),
    [](const ::testing::TestParamInfo<BadZipCase>& info) { return std::string(info.param.name); });

// Entries typed by their Unix mode, as another system's zip tool writes them.
class TypedEntries : public FileListsTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TypedEntries, OtherThanFilesAndFoldersAreRefused) {
    const fs::path archive = zip("typed.zip", {{"ok.REC", "x"}, {"odd.REC", "/etc/passwd"}});
    int code = 0;
    zip_t* handle = zip_open(archive.c_str(), 0, &code);
    ASSERT_NE(handle, nullptr);
    // Entry 1 is odd.REC, as indexes start at 0. Unix zips keep the file mode in the upper 16 bits
    // of the external attributes: for a link 0xA000 | 0x1A4 = 0xA1A4, shifted to 0xA1A40000.
    ASSERT_EQ(zip_file_set_external_attributes(handle, 1, 0, ZIP_OPSYS_UNIX, (GetParam() | 0644u) << 16), 0);
    // The library writes the changed mode to the archive on closing, so this has to come before
    // the unpacking.
    ASSERT_EQ(zip_close(handle), 0);
    FileLists::UnzipReports(folder_ / "reports");
    EXPECT_TRUE(fs::exists(archive));
    EXPECT_FALSE(fs::exists(folder_ / "reports" / "odd.REC"));
    // The ordinary entry ahead of the odd one is not written either: one refused entry refuses the
    // whole zip.
    EXPECT_FALSE(fs::exists(folder_ / "reports" / "ok.REC"));
}

INSTANTIATE_TEST_SUITE_P(Modes, TypedEntries, ::testing::Values(S_IFLNK, S_IFIFO, S_IFCHR, S_IFSOCK));

TEST_F(FileListsTest, DamagedZipStaysAsAReport) {
    write("reports/broken.zip", "PK\x03\x04 not really");
    FileLists::UnzipReports(folder_ / "reports");
    EXPECT_TRUE(fs::exists(folder_ / "reports" / "broken.zip"));
    EXPECT_EQ(FileLists::LoadReportsFromPath(folder_ / "reports", {}).size(), 1u);
}

struct OpeningCase {
    const char* name;
    const char* text;
    FileLists::Opening opening;
};
class Openings : public FileListsTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Openings, FollowTheEndingAndTheFirstLine) {
    EXPECT_EQ(FileLists::ChooseOpening(write(GetParam().name, GetParam().text)), GetParam().opening);
}

// Letter case counts in the first line: "ISA" takes an .ARA file to the analyzer, "isa" to the
// text viewer. An empty .REC is blank, but an empty .ZIP still goes to the desktop, so that ending
// outweighs the missing content. A file that merely starts with an empty line is not blank.
INSTANTIATE_TEST_SUITE_P(Reports, Openings,
                         ::testing::Values(OpeningCase{"a.ARA", "ISA*00*~", FileLists::Opening::Analyzer},
                                           OpeningCase{"a.NRA", "AA0123\r\n", FileLists::Opening::Analyzer},
                                           OpeningCase{"b.ARA", "isa*00*~", FileLists::Opening::TextViewer},
                                           OpeningCase{"c.REC", "", FileLists::Opening::Blank},
                                           OpeningCase{"d.ZIP", "", FileLists::Opening::Desktop},
                                           OpeningCase{"e.pdf", "%PDF", FileLists::Opening::Desktop},
                                           OpeningCase{"f.INS", "\nISA", FileLists::Opening::TextViewer}));

TEST_F(FileListsTest, OpeningStartsTheAnalyzerWithThePathAsOneArgument) {
    StandInTool analyzer(folder_ / "quorvia dir");
    fs::rename(analyzer.path(), folder_ / "quorvia dir" / "ediscope");
    // The spaces, quotes and ampersand would split or change the argument if a shell read it
    // unquoted.
    const fs::path file = report("remit 'one' & two.ARA", "ISA*00*~", 1600000000);
    FileLists::OpenReport(file, folder_ / "quorvia dir");
    // The analyzer runs on its own; wait for its record.
    for (int i = 0; i < 3000 && analyzer.calls().empty(); ++i) ::usleep(10000);
    EXPECT_EQ(analyzer.calls(), (std::vector<std::vector<std::string>>{{file.string()}}));
    EXPECT_GT(*api::GetFileTime(file, api::LastAccess), *api::GetFileTime(file, api::LastWrite));
    EXPECT_TRUE(recorder_->shown().empty());
}

// Quorvia starts Portava with the database password in its environment, for the analyzer;
// the program takes it at start as here. The clearinghouse's tool and the desktop's opener are
// strangers to the billing database and never see it.
TEST_F(FileListsTest, ThePasswordHandedOverReachesTheAnalyzerAlone) {
    StandInTool java(folder_ / "java");
    CProgramOptions options;
    ASSERT_TRUE(options.JavaExecutable(java.path().string()));
    ScopedVariable handedOver(qv::kDatabasePasswordVariable, "Secret 1");
    ASSERT_TRUE(qv::takeDatabasePasswordFromEnvironment());
    StandInTool analyzer(folder_ / "quorvia dir");
    fs::rename(analyzer.path(), folder_ / "quorvia dir" / "ediscope");
    FileLists::OpenReport(report("a.ARA", "ISA*00*~", 1600000000), folder_ / "quorvia dir");
    // calls() drops a run whose closing "--" is not written yet, so the wait ends once the
    // argument list is complete, or after 3000 pauses of 10 ms, about 30 seconds.
    for (int i = 0; i < 3000 && analyzer.calls().empty(); ++i) ::usleep(10000);
    StandInTool opener(folder_ / "opener");
    ScopedVariable desktop("QV_DESKTOP_OPEN", opener.path().string());
    FileLists::OpenReport(report("r.PDF", "%PDF", 1600000000), folder_ / "nowhere");
    for (int i = 0; i < 3000 && opener.calls().empty(); ++i) ::usleep(10000);
    RecordingWindow window;
    TransferToolRunner(options, window, folder_.path().string() + "/").ShowJavaVersion();
    // The held password is not part of the fixture, so it is emptied here to keep it from tests
    // that run later in the same process.
    qv::holdDatabasePassword({});

    EXPECT_EQ(analyzer.passwordsSeen(), std::vector<std::string>{"Secret 1"});
    // The script writes "(none)" only when the variable is unset; one set to an empty text would
    // give an empty line.
    EXPECT_EQ(opener.passwordsSeen(), std::vector<std::string>{"(none)"});
    EXPECT_EQ(java.passwordsSeen(), std::vector<std::string>{"(none)"});
}

TEST_F(FileListsTest, OpeningOthersGoesToTheDesktopAndBlankFilesAreTold) {
    StandInTool opener(folder_ / "opener");
    // The variable names the program that opens documents, so the script is started and not the
    // desktop's own viewer.
    ScopedVariable desktop("QV_DESKTOP_OPEN", opener.path().string());
    const fs::path pdf = report("r.PDF", "%PDF", 1600000000);
    FileLists::OpenReport(pdf, folder_ / "nowhere");
    for (int i = 0; i < 3000 && opener.calls().empty(); ++i) ::usleep(10000);
    EXPECT_EQ(opener.calls(), (std::vector<std::vector<std::string>>{{pdf.string()}}));

    const fs::path blank = report("b.REC", "", 1600000000);
    FileLists::OpenReport(blank, folder_ / "nowhere");
    EXPECT_EQ(shownTexts(), std::vector<std::string>{blank.string() + " is a blank file."});
}

}  // namespace
