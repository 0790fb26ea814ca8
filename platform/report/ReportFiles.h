// Where a report file is found: the folder the caller names (the database's), then the
// program's folder where the suite's own reports ship; names match in any letter case, as
// report names were typed by people on a system that ignored case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv::report {

// The existing file for `requested`, or nullopt when neither folder holds one.
std::optional<std::filesystem::path> FindReportFile(const std::filesystem::path& requested,
                                                    const std::filesystem::path& programFolder);

struct ReportListEntry {
    std::string text;              // the file's title, "v7" and its dot dropped: Aging.v7.rpt is "Aging"
    std::filesystem::path file;
};

// The reports a user picks from: every "*.v?.rpt" of the database folder, then those of the
// program folder whose names the database folder does not have, names compared in any case;
// submit, reject and ".special" reports left out. Sorted by text, in any case.
std::vector<ReportListEntry> ListReports(const std::filesystem::path& databaseFolder,
                                         const std::filesystem::path& programFolder);

}  // namespace qv::report
