// The claim and report lists from their folders: what each row shows, the unpacking of
// downloaded zip files, and how a report is opened. The folders are the only store.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace FileLists {

struct ClaimRow {
    std::string name;
    std::optional<std::time_t> created;   // the zero date when unknown
    std::int32_t claimCount = 0;          // form feeds + 1
};

struct ReportRow {
    std::string name;
    std::string type;
    bool isNew = false;                   // never opened: last access = last write, to the second
    std::optional<std::time_t> created;
    std::filesystem::path fullPath;
};

// The files of the claims folder whose names end in ".txt" (any letter case).
std::vector<ClaimRow> LoadClaimFiles(const std::filesystem::path& claimsFolder);

// "Daily Verification" and the other clearinghouse types by the name's last four characters;
// empty for any other name.
std::string ReportType(const std::string& name);

// The type text of a file no clearinghouse ending names (the desktop's description).
using TypeDescriber = std::function<std::string(const std::filesystem::path&)>;

// The regular files of one folder (no subfolders); an unreadable folder gives no rows.
std::vector<ReportRow> LoadReportsFromPath(const std::filesystem::path& folder, const TypeDescriber& describe);

// Unpacks each "*.zip" of the folder into the folder; a zip goes only after every member was
// extracted. Members that name absolute paths, "..", links or anything but a regular file, a
// member that would replace a file, and archives past the size cap leave the zip as it is.
void UnzipReports(const std::filesystem::path& folder);

// New rows first, then newest first.
void OrderReports(std::vector<ReportRow>& rows);

enum class Opening { Desktop, Analyzer, TextViewer, Blank, Unreadable };
// ZIP and PDF go to the desktop's opener; a first line beginning "ISA" or "AA0" to the
// analyzer; an empty file is blank; any other to the text viewer.
Opening ChooseOpening(const std::filesystem::path& report);

// Stamps the access time, then opens the report as ChooseOpening says: the analyzer is
// `quorviaFolder`/ediscope with the path as its one argument, and in its environment alone the
// database password this program holds; the desktop's opener serves
// documents and text alike (it knows the desktop's text viewer). Messages go to the user.
void OpenReport(const std::filesystem::path& report, const std::filesystem::path& quorviaFolder);

}  // namespace FileLists
