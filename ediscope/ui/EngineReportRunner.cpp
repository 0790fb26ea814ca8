// Runs the analyzer's reports through the suite's report engine over the billing database.
#include "ediscope/ui/EngineReportRunner.h"

#include "ediscope/ui/AnalyzerWindows.h"
#include "platform/db/Database.h"
#include "platform/db/PasswordOpen.h"
#include "platform/messages/MessageService.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ui/ReportPrinting.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/ui/WaitCursor.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ediscope::ui {

namespace {

// Goes through whichever message service is installed at the time, so the same warning can reach a
// console or a message box.
void tell(const std::string& text) {
    qv::messages().inform(text, "Ediscope", qv::MessageIcon::Warning);
}

// The comments field held 511 characters.
constexpr std::size_t kCommentsLength = 511;

}  // namespace

EngineReportRunner::EngineReportRunner(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

// Defaulted here, where the dialog and document types are complete, because destroying the members
// that own them needs their full definitions.
EngineReportRunner::~EngineReportRunner() = default;

// Failures up to the run are told to the user and end the call before any output; only a false
// result from beforeOutput ends it silently.
void EngineReportRunner::PrintReport(const std::string& reportFile, const std::string& selectionFormula, bool toPrinter,
                                     const std::string& criteriaText, const std::string& formulaName,
                                     const std::string& formulaValue, const ReportDataCheck& beforeOutput) {
    qv::ui::WaitCursor wait;
    // A copy beside the billing database comes first; the program folder's is the one shipped.
    const std::filesystem::path database = qv::billingDatabasePath();
    const std::filesystem::path shipped = programFolder_ / reportFile;
    // With a database at /data/billing.db and a report a.rpt, the first candidate is /data/a.rpt;
    // with no database path it is the program folder's copy.
    const std::optional<std::filesystem::path> file = qv::report::FindReportFile(
        database.empty() ? shipped : database.parent_path() / reportFile, programFolder_);
    if (!file) {
        tell("The report " + shipped.string() + " could not be found.");
        return;
    }
    qv::report::CReportEngine engine(true);
    qv::report::CReportJob* job = engine.OpenJob(*file);
    if (job == nullptr) {
        tell(engine.GetErrorText());
        return;
    }
    qv::Database db;
    try {
        qv::OpenOptions options;
        options.readOnly = true;
        qv::openAskingPassword(db, database, options);
    } catch (const qv::DbError& error) {
        // A refused password is told as it stands: it names the database and how to give the password.
        if (error.code() == qv::DbError::NotValidPassword) tell(error.description());
        else tell("The report " + file->string() + " cannot read the billing database " + database.string() + ": " +
                  error.description());
        return;
    }
    // An empty formula leaves the report's own selection in place.
    if (!selectionFormula.empty() && !job->SetSelectionFormula(selectionFormula)) {
        tell(job->GetErrorText());
        return;
    }
    // The summary is read before it is written back, so fields other than the comments keep their
    // values. The 17-character prefix counts towards the limit, leaving 494 characters for the
    // criteria text.
    if (!criteriaText.empty() && criteriaText != kAllDataCriteria) {
        qv::report::ReportSummary summary;
        job->GetReportSummaryInfo(summary);
        summary.comments = ("Report Criteria: " + criteriaText).substr(0, kCommentsLength);
        job->SetReportSummaryInfo(summary);
    }
    // The value stays a value: quotes or stars in a file name are shown as they are.
    if (!formulaName.empty()) job->SetFormula(formulaName, formulaValue);
    job->SetDataSource(db.readOnlyPeer());
    if (!job->Start()) {
        tell(job->GetErrorText());
        return;
    }
    // Asked only after the job has run, so the check can depend on what the run produced.
    if (beforeOutput && !beforeOutput()) return;
    // Kept in a member because the engine, job and database end with this call, while the preview
    // paints later.
    document_ = std::make_unique<qv::report::ReportDocument>(job->document());

    if (toPrinter) {
        QPrinter printer;
        const std::string error = qv::report::PaintReport(*document_, printer);
        if (!error.empty()) tell(error);
        return;
    }
    preview_ = std::make_unique<QPrintPreviewDialog>();
    preview_->setWindowTitle("Ediscope Results");
    const qv::report::ReportDocument* document = document_.get();
    // The preview asks for its pages whenever it needs them, so painting may happen many times.
    QObject::connect(preview_.get(), &QPrintPreviewDialog::paintRequested,
                     [document](QPrinter* printer) { qv::report::PaintReport(*document, *printer); });
    // Returns at once without waiting for the window to close, which is why the dialog is also a
    // member.
    preview_->showMaximized();
}

void EngineReportRunner::CloseReport() {
    // Destroying the dialog closes its window; with no preview open this does nothing. The
    // document stays until the next report replaces it.
    preview_.reset();
}

}  // namespace ediscope::ui
