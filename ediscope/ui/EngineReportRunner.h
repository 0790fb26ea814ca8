// The analyzer's reports through the suite's report engine: a report file of the program's
// folder over the billing database, with the selection, the criteria in the summary comments and
// one formula set to a value, to the printer or a preview window titled "Ediscope Results".
#pragma once

#include "ediscope/engine/ReportRunner.h"

#include <filesystem>
#include <memory>
#include <string>

class QPrintPreviewDialog;

namespace qv::report {
struct ReportDocument;
}

namespace ediscope::ui {

class EngineReportRunner : public ReportRunner {
public:
    explicit EngineReportRunner(std::filesystem::path programFolder);
    ~EngineReportRunner() override;

    // A report that cannot be read or run shows why, naming the file; nothing is printed then,
    // nor when the check refuses what the report read.
    void PrintReport(const std::string& reportFile, const std::string& selectionFormula, bool toPrinter,
                     const std::string& criteriaText, const std::string& formulaName, const std::string& formulaValue,
                     const ReportDataCheck& beforeOutput) override;
    // Closes the preview the last report left open.
    void CloseReport() override;

    // The last report run, for its preview and for tests; null before the first run.
    const qv::report::ReportDocument* lastDocument() const { return document_.get(); }
    QPrintPreviewDialog* preview() const { return preview_.get(); }

private:
    std::filesystem::path programFolder_;
    std::unique_ptr<qv::report::ReportDocument> document_;
    std::unique_ptr<QPrintPreviewDialog> preview_;
};

inline constexpr const char* kAllDataCriteria = "All data will be printed on the report.";

}  // namespace ediscope::ui
