// The main program's one way to show a report. The report engine installs its viewer when the
// program starts; until one is installed every report command is greyed and a question whose
// Yes would show a report says that reports are not available yet instead of doing anything.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct ReportRequest {
    enum class Destination { Preview, Printer };

    // The report file, usually in the database's folder.
    std::string reportFile;
    // The record selection formula; empty selects every record.
    std::string selection;
    // Named values the report's formulas and parameters read, in the order given.
    std::vector<std::pair<std::string, std::string>> values;
    Destination destination = Destination::Preview;
};

using ReportViewer = std::function<void(const ReportRequest&)>;

// Installs the viewer (an empty one removes it); returns the one it replaces.
ReportViewer InstallReportViewer(ReportViewer viewer);
bool ReportsAvailable();
// Shows the report through the installed viewer; false, showing nothing, when none is installed.
bool ShowReport(const ReportRequest& request);

// What a caller says when a report was asked for and none can be shown.
inline constexpr const char* kReportsNotAvailable = "Reports are not available yet.";

}  // namespace qv
