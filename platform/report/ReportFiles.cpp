#include "platform/report/ReportFiles.h"

#include <algorithm>
#include <cctype>

namespace qv::report {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return std::nullopt;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && SameName(entry.path().filename().string(), name)) return entry.path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FindReportFile(const std::filesystem::path& requested,
                                                    const std::filesystem::path& programFolder) {
    const std::string name = requested.filename().string();
    if (name.empty()) return std::nullopt;
    if (auto found = FindIn(requested.parent_path(), name)) return found;
    return FindIn(programFolder, name);
}

}  // namespace qv::report
