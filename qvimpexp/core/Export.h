// The export: the statement of a .qve format file run on a read-only connection, limited to
// the chosen patient group unless it has a condition of its own, its rows written to a
// delimited text file.
#pragma once

#include <filesystem>
#include <string>

struct ExportRequest {
    std::filesystem::path DatabasePath;   // the wizard's txtDBLocation
    std::filesystem::path FormatFolder;   // where the .qve files lie: the program folder
    std::string FormatName;
    std::string FileName;
    std::string ContractIdText;           // the wizard's txtContractID
    bool ShowFieldHeadings = false;
    bool Silent = false;
};

namespace Export {

// True when the export file was written (also with no rows); every failure is shown first.
bool RunExport(const ExportRequest& request);

// The first item of a format file's text: blanks before it skipped, a quoted item to the next
// quote (quotes dropped), any other item to the first comma or line end.
std::string FirstItem(const std::string& text);

// Appends the patient-group condition, with a "?" for the group, when the statement has no
// " WHERE " of its own; true when it did.
bool SetWhereClause(std::string& statement);

}  // namespace Export
