// The slot the report engine installs its viewer into at start; report commands stay greyed until it does.
#include "quorvia/app/ProgramReports.h"

namespace qv {

namespace {

ReportViewer& installedViewer() {
    static ReportViewer viewer;
    return viewer;
}

}  // namespace

ReportViewer InstallReportViewer(ReportViewer viewer) {
    std::swap(viewer, installedViewer());
    return viewer;
}

bool ReportsAvailable() {
    return static_cast<bool>(installedViewer());
}

bool ShowReport(const ReportRequest& request) {
    const ReportViewer& viewer = installedViewer();
    if (!viewer) return false;
    viewer(request);
    return true;
}

}  // namespace qv
