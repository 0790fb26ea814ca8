// Finds and shows a batch's exported-claims report and the analyzer's findings through the report viewer.
#include "quorvia/edi/export/SubmissionReports.h"

#include "platform/messages/MessageService.h"
#include "platform/report/ReportFiles.h"
#include "quorvia/app/ProgramReports.h"

#include <optional>

namespace fs = std::filesystem;

namespace {

void inform(const std::string& text) {
    qv::messages().inform(text, "", qv::MessageIcon::None);
}

// The report file, or nothing: a missing database ends quietly, a missing report says so.
bool findReport(const fs::path& databasePath, const fs::path& programFolder, const std::string& name,
                const std::string& missing, fs::path& report) {
    std::error_code error;
    // The error overload makes a path that can't be checked count as missing, without an
    // exception.
    if (databasePath.empty() || !fs::exists(databasePath, error)) return false;
    // The database's own folder is searched by the path passed in, and the program folder is the
    // fallback.
    const std::optional<fs::path> found = qv::report::FindReportFile(databasePath.parent_path() / name, programFolder);
    if (!found) {
        inform(missing);
        return false;
    }
    // The output path is set on success alone, so callers must return on false before they use it.
    report = *found;
    return true;
}

void show(const qv::ReportRequest& request) {
    // A false result from ShowReport is turned into a message here, so neither report function has
    // to check for a viewer.
    if (!qv::ShowReport(request)) inform(qv::kReportsNotAvailable);
}

}  // namespace

// Looks up the report first and builds the request only when it was found. The selection limits
// the report to claims whose strBatchNumber equals the given batch, so the batch number must be
// the text stored on the claims.
void PrintSubmissionReport(const fs::path& databasePath, const fs::path& programFolder, const std::string& batchNumber,
                           const std::string& fileName) {
    fs::path report;
    if (!findReport(databasePath, programFolder, "submit.rpt",
                    "Could not find the exported claims report (submit.rpt)!\nIt should be located in the same "
                    "directory as the database (QvData.mdb).",
                    report)) {
        return;
    }
    qv::ReportRequest request;
    request.reportFile = report.string();
    // Joined to the report's own formula by the report engine.
    request.selection = "{Claim Form Table.strBatchNumber} = \"" + batchNumber + "\" ";
    // The value carries its own quotes, since it is passed as a quoted text: claims.txt becomes
    // "claims.txt" with the quotes included.
    request.values = {{"FileName", "\"" + fileName + "\""}};
    request.destination = qv::ReportRequest::Destination::Printer;
    show(request);
}

// Sets no selection, so the report isn't narrowed to a batch, and it opens as a preview where the
// submission report goes to the printer.
void ShowAnalyzerReport(const fs::path& databasePath, const fs::path& programFolder) {
    fs::path report;
    if (!findReport(databasePath, programFolder, "analyzer.special.rpt",
                    "Could not find the analzyer report (analyzer.special.rpt)!\nIt should be located in the same "
                    "directory as the database (QvData.mdb).",
                    report)) {
        return;
    }
    // Destination is set explicitly in both functions, and the tests check it.
    qv::ReportRequest request;
    request.reportFile = report.string();
    request.destination = qv::ReportRequest::Destination::Preview;
    show(request);
}
