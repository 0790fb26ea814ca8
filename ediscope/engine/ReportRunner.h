// The analyzer's one way to print or preview a report, and the windows an analysis shows its
// outcome in. The windowed program installs them; a batch run has none, and nothing is shown.
#pragma once

#include "ediscope/engine/modAnalyze.h"

#include <functional>
#include <memory>
#include <string>

namespace ediscope {

// Asked once a report has read the billing data, before any of it is printed or shown: false
// drops the report (the check has told why). An empty check lets every report out.
using ReportDataCheck = std::function<bool()>;

// What drives the report engine: a report file of the program's folder, run over the billing
// database with the selection formula, to the printer or a preview window.
class ReportRunner {
public:
    virtual ~ReportRunner() = default;
    // The formula value is handed over as a value, never spliced into formula text.
    virtual void PrintReport(const std::string& reportFile, const std::string& selectionFormula, bool toPrinter,
                             const std::string& criteriaText, const std::string& formulaName,
                             const std::string& formulaValue, const ReportDataCheck& beforeOutput) = 0;
    // Closes the job the last report left open, and the engine.
    virtual void CloseReport() = 0;
};

// Installs the runner and returns the one it replaced; null removes it.
std::shared_ptr<ReportRunner> InstallReportRunner(std::shared_ptr<ReportRunner> runner);
// Through the installed runner; nothing without one.
void PrintReport(const std::string& reportFile, const std::string& selectionFormula, bool toPrinter,
                 const std::string& criteriaText, const std::string& formulaName, const std::string& formulaValue,
                 const ReportDataCheck& beforeOutput = {});
void CloseReport();

// A result window, shown modally for the results of a run: the caller waits until it closes.
using ResultWindow = std::function<void(const modAnalyze::RunState& run)>;
// The remittance (835) and authorization (278) result windows; an empty one shows nothing.
void SetResultWindows(ResultWindow remittance, ResultWindow authorization);
// Shows the window for an analysis result ("835" or "278") of the run; false for any other result.
bool ShowResultWindow(const std::string& result, const modAnalyze::RunState& run);

}  // namespace ediscope
