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
    std::filesystem::create_directory(database / "Folder.rpt");

    struct Case {
        const char* requested;
        std::optional<std::filesystem::path> found;
    };
    const Case cases[] = {
        {"Aging.v7.rpt", database / "aging.V7.RPT"},
        {"FOLLOWUP.special.rpt", program / "Followup.Special.rpt"},
        {"Followup.Special.rpt", program / "Followup.Special.rpt"},
        {"Folder.rpt", std::nullopt},
        {"Missing.rpt", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FindReportFile(database / c.requested, program.path()), c.found) << c.requested;
    EXPECT_EQ(FindReportFile(database.path() / "", program.path()), std::nullopt);
}

}  // namespace
}  // namespace qv::report
