// Where a report file is found: the folder the caller names (the database's), then the
// program's folder where the suite's own reports ship; names match in any letter case, as
// report names were typed by people on a system that ignored case.
#pragma once

#include <filesystem>
#include <optional>

namespace qv::report {

// The existing file for `requested`, or nullopt when neither folder holds one.
std::optional<std::filesystem::path> FindReportFile(const std::filesystem::path& requested,
                                                    const std::filesystem::path& programFolder);

}  // namespace qv::report
