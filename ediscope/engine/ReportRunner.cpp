// The installed report runner and result windows of the process.
#include "ediscope/engine/ReportRunner.h"

#include <utility>

namespace ediscope {

namespace {

// Holds the process-wide report runner and the two result windows in function-local statics, which
// start empty, and forwards calls to whatever is installed at that moment. Installing a runner or
// the windows therefore has to come before the calls that need them.
std::shared_ptr<ReportRunner>& runner() {
    static std::shared_ptr<ReportRunner> installed;
    return installed;
}

ResultWindow& remittanceWindow() {
    static ResultWindow window;
    return window;
}

ResultWindow& authorizationWindow() {
    static ResultWindow window;
    return window;
}

}  // namespace

std::shared_ptr<ReportRunner> InstallReportRunner(std::shared_ptr<ReportRunner> newRunner) {
    // The old runner's ownership passes to the caller, who can install it again later to restore
    // it.
    return std::exchange(runner(), std::move(newRunner));
}

void PrintReport(const std::string& reportFile, const std::string& selectionFormula, bool toPrinter,
                 const std::string& criteriaText, const std::string& formulaName, const std::string& formulaValue,
                 const ReportDataCheck& beforeOutput) {
    // The local shared pointer keeps the runner alive until the call returns, even if another is
    // installed meanwhile.
    if (const std::shared_ptr<ReportRunner> current = runner()) {
        current->PrintReport(reportFile, selectionFormula, toPrinter, criteriaText, formulaName, formulaValue,
                             beforeOutput);
    }
}

void CloseReport() {
    if (const std::shared_ptr<ReportRunner> current = runner()) current->CloseReport();
}

void SetResultWindows(ResultWindow remittance, ResultWindow authorization) {
    remittanceWindow() = std::move(remittance);
    authorizationWindow() = std::move(authorization);
}

bool ShowResultWindow(const std::string& result, const modAnalyze::RunState& run) {
    // Copied: a window may install others while it is shown.
    ResultWindow window;
    if (result == "835") window = remittanceWindow();
    else if (result == "278") window = authorizationWindow();
    else return false;
    // An empty window still counts as handled, so clsZip::AnalyzeFiles does not go on to open
    // "835" as a document.
    if (window) window(run);
    return true;
}

}  // namespace ediscope
