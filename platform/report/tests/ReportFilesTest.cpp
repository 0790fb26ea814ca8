/*
 * Builds a database folder and a program folder with report files in both, then checks which file
 * a name leads to and which entries a list shows. In both functions the database folder goes
 * before the program folder and letter case does not matter when names are matched, while the path
 * given back keeps the spelling on disk.
 */
#include "platform/report/ReportFiles.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

namespace qv::report {
namespace {

TEST(FindReportFile, DatabaseFolderFirstThenProgramFolderInAnyCase) {
    qv::test::TempFolder database{"qv-report-db"};
    qv::test::TempFolder program{"qv-report-program"};
    program.write("Followup.Special.rpt", "<report/>");
    program.write("Aging.v7.rpt", "<report/>");
    database.write("aging.V7.RPT", "<report/>");
    // A folder with a report's name must not pass for a report file.
    std::filesystem::create_directory(database / "Folder.rpt");

    struct Case {
        const char* requested;
        std::optional<std::filesystem::path> found;
    };
    // Aging is in both folders and the database's copy wins, under its stored spelling
    // aging.V7.RPT. Followup exists in the program folder alone and is found there although the
    // request names the database folder.
    const Case cases[] = {
        {"Aging.v7.rpt", database / "aging.V7.RPT"},
        {"FOLLOWUP.special.rpt", program / "Followup.Special.rpt"},
        {"Followup.Special.rpt", program / "Followup.Special.rpt"},
        {"Folder.rpt", std::nullopt},
        {"Missing.rpt", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindReportFile(database / c.requested, program.path()), c.found) << c.requested;
    }
    // Appending an empty name leaves a path that ends in a separator and has no file name to look
    // for.
    EXPECT_EQ(FindReportFile(database.path() / "", program.path()), std::nullopt);
}

TEST(ListReports, DatabaseFolderFirstThenProgramFolderNamesInAnyCase) {
    qv::test::TempFolder database{"qv-report-db"};
    qv::test::TempFolder program{"qv-report-program"};
    for (const char* name : {"Aging.v7.rpt", "Aging.v6.rpt", "Ledger.V7.rpt", "submit.rpt", "Reject.v7.rpt",
                             "Payers.Special.v7.rpt", "notes.txt", "Old.v10.rpt"}) {
        database.write(name, "<report/>");
    }
    // AGING.V7.RPT differs from the database's Aging.v7.rpt by case alone, so it gives no second
    // entry; Deposits has no counterpart and is listed.
    for (const char* name : {"AGING.V7.RPT", "Deposits.v7.rpt", "SUBMIT.RPT", "x.v5.RPT"}) program.write(name, "<report/>");

    std::vector<std::pair<std::string, std::filesystem::path>> listed;
    for (const ReportListEntry& e : ListReports(database.path(), program.path())) listed.emplace_back(e.text, e.file);
    // Entries are ordered by text across both folders. A lower-case .v7 is cut from the text, .V7
    // and .v6 stay. Left out are submit in either case, Payers.Special, Old.v10 and the .txt file.
    const std::vector<std::pair<std::string, std::filesystem::path>> expected = {
        {"Aging", database / "Aging.v7.rpt"},
        {"Aging.v6", database / "Aging.v6.rpt"},
        {"Deposits", program / "Deposits.v7.rpt"},
        {"Ledger.V7", database / "Ledger.V7.rpt"},
        {"Reject", database / "Reject.v7.rpt"},
        {"x.v5", program / "x.v5.RPT"},
    };
    EXPECT_EQ(listed, expected);
    // A missing folder and an empty program path give an empty list, not an exception.
    EXPECT_TRUE(ListReports(database / "missing", {}).empty());
}

}  // namespace
}  // namespace qv::report
