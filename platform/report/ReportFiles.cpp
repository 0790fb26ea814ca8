// Finds a report file in the caller's folder, then in the program's, names matched in any case.
#include "platform/report/ReportFiles.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <set>

using qv::textscan::asciiUppered;
using qv::textscan::equalsIgnoringCase;

namespace qv::report {

namespace {

// Looks for report files in two folders, the caller's or database's first and the program's
// second, so that a file in the first hides its namesake in the second. FindReportFile resolves
// one requested name through FindIn, which tries the exact spelling before it scans the folder for
// another letter case. ListReports gathers both folders through IsUserReport and sorts the result.
// A folder that is empty or missing is passed over without an error.
std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return std::nullopt;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && equalsIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    }
    return std::nullopt;
}

// "*.v?.rpt" as the file system of the reports' origin matched it: in any case.
bool IsUserReport(const std::string& name) {
    const std::string upper = asciiUppered(name);
    // The shortest name let through has one character before ".V7.RPT", eight in all; the length
    // check also keeps the subtractions here and below from wrapping.
    if (upper.size() < 8 || upper.compare(upper.size() - 4, 4, ".RPT") != 0) return false;
    // In "AGING.V7.RPT", 12 characters, ".V" must stand at 5; the character after it may be
    // anything.
    if (upper.compare(upper.size() - 7, 2, ".V") != 0) return false;
    const std::string title = upper.substr(0, upper.size() - 4);
    return title != "SUBMIT" && title != "REJECT" && title.find(".SPECIAL") == std::string::npos;
}

}  // namespace

std::vector<ReportListEntry> ListReports(const std::filesystem::path& databaseFolder,
                                         const std::filesystem::path& programFolder) {
    std::vector<ReportListEntry> entries;
    std::set<std::string> names;   // upper case
    for (const std::filesystem::path& folder : {databaseFolder, programFolder}) {
        std::error_code error;
        if (folder.empty() || !std::filesystem::is_directory(folder, error)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            // The name is recorded last, once the other tests pass, so a directory or an unwanted
            // file cannot block a later report of that name.
            if (entry.is_regular_file(error) && IsUserReport(name) && names.insert(asciiUppered(name)).second) {
                files.push_back(entry.path());
            }
        }
        for (const std::filesystem::path& file : files) {
            std::string text = file.stem().string();
            // "Aging.v7.rpt" has the stem "Aging.v7", 8 characters, cut to 5.
            if (text.size() >= 3 && text.compare(text.size() - 2, 2, "v7") == 0) text.resize(text.size() - 3);
            entries.push_back({text, file});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const ReportListEntry& a, const ReportListEntry& b) {
        const std::string ua = asciiUppered(a.text), ub = asciiUppered(b.text);
        // Titles that differ only in case fall back to their exact spelling, which keeps their
        // order fixed.
        return ua != ub ? ua < ub : a.text < b.text;
    });
    return entries;
}

std::optional<std::filesystem::path> FindReportFile(const std::filesystem::path& requested,
                                                    const std::filesystem::path& programFolder) {
    const std::string name = requested.filename().string();
    if (name.empty()) return std::nullopt;
    // A bare file name has an empty parent path, finds nothing here and goes on to the program's
    // folder.
    if (auto found = FindIn(requested.parent_path(), name)) return found;
    return FindIn(programFolder, name);
}

}  // namespace qv::report
