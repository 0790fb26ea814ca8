// Runs one report file to a preview window, a printer, or a PDF or CSV file; every report command comes
// here.
#include "quorvia/print/ReportPreviewDlg.h"

#include "platform/messages/MessageService.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportFormula.h"
#include "platform/report/ui/PrivateSaveFile.h"
#include "platform/report/ui/ReportPrinting.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/print/PrintFileName.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Takes a report through one fixed sequence: permission, engine, file, selection, formulas, the
// caller's hook, data source and start. The finished document then goes to a printer, a file or
// the preview, as m_mode says. RunReport is where m_pJob is set, and document() gives null until a
// job has pages, which guards painting, printing and exporting. The Print and Export buttons work
// on the document already run, while Refresh goes through the sequence again. ShowReportRequest
// wraps all this for a single request and returns when the window is closed.
constexpr int kDialogId = 275;

void Tell(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::Warning) {
    qv::messages().inform(text, "Quorvia", icon);
}

// What a printed report's file is named after: its title, else its file's name.
QString reportName(const qv::report::CReportJob& job) {
    // An untitled report in "reject.rpt" is printed under the name "reject".
    const std::string& title = job.document().title;
    return QString::fromStdString(title.empty() ? job.file().stem().string() : title);
}

// Selection and page range are switched off because PrintOn hands over the document as a whole.
void setUpPrintDialog(QPrintDialog& dialog) {
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
}

}  // namespace

CReportPreviewDlg::CReportPreviewDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, kDialogId);
    setWindowTitle("Quorvia Report");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* text, int id, void (CReportPreviewDlg::*handler)()) {
        auto* button = new QPushButton(tr(text), this);
        qv::ui::setControlId(button, id);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    };
    addButton("&Print", IDC_PRINT, &CReportPreviewDlg::OnPrint);
    addButton("E&xport", IDC_EXPORT, &CReportPreviewDlg::OnExport);
    addButton("&Refresh", IDC_REFRESH, &CReportPreviewDlg::OnRefresh);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Made before the preview, which draws on it. It also serves as the printer for the Print
    // button when SetPrinter gave none.
    m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_preview = new QPrintPreviewWidget(m_ownPrinter.get(), this);
    // The preview asks for its pages whenever it has to lay them out, which can be before the
    // first run or after a failed one; document() is then null and nothing is painted.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (const auto* shown = document()) qv::report::PaintReport(*shown, *printer);
    });
    layout->addWidget(m_preview, 1);
}

// Defined here because the unique_ptr needs the complete QPrinter to delete it, and the header
// just declares the class.
CReportPreviewDlg::~CReportPreviewDlg() = default;

// The pointer leads into the current job, so don't keep it across a RunReport, which closes the
// engine and drops the job.
const qv::report::ReportDocument* CReportPreviewDlg::document() const {
    return m_pJob != nullptr && !m_pJob->document().pages.empty() ? &m_pJob->document() : nullptr;
}

bool CReportPreviewDlg::RunReport() {
    qv::ui::WaitCursor wait;
    // Asked on each run, so a Refresh is checked as well.
    if (!UserSecurity().Allows(UserPermission::Reports)) {
        Tell("You do not have report printing permissions");
        return false;
    }
    m_engine.Close();
    // Cleared together with the engine, so that an early return below leaves document() null and
    // not a pointer to a job of the closed engine.
    m_pJob = nullptr;
    if (!m_engine.Open()) {
        Tell("Could not open report engine!");
        return false;
    }
    // The database folder's own copy of a report comes first; the program's is the one shipped.
    const auto found = qv::report::FindReportFile(m_strReportFile, qv::programFolder());
    // A file that was not found is still tried under the path as given: opening it fails and the
    // engine's own error text reaches the user.
    m_pJob = m_engine.OpenJob(found ? *found : std::filesystem::path(m_strReportFile));
    if (m_pJob == nullptr) {
        Tell(m_engine.GetErrorText());
        return false;
    }
    std::string own;
    m_pJob->GetSelectionFormula(own);
    if (!m_strSelection.empty() && !m_pJob->SetSelectionFormula(qv::report::JoinSelection(own, m_strSelection))) {
        Tell(m_pJob->GetErrorText());
        return false;
    }
    // The request's formula values go in ahead of the hook, so the hook works on a job that
    // already has them. Selection, formulas and data source must be in place before Start.
    for (const auto& [name, value] : m_formulaValues) m_pJob->SetFormula(name, value);
    // Silent on purpose: a hook that returns false has to tell the user why, as those of the
    // reports dialog do.
    if (m_prepareJob && !m_prepareJob(*m_pJob)) return false;
    m_pJob->SetDataSource(SharedDatabase().readOnlyPeer());
    if (!m_pJob->Start()) {
        Tell(m_pJob->GetErrorText());
        return false;
    }
    if (m_mode == Print) {
        QPrinter& printer = m_printer != nullptr ? *m_printer : *m_ownPrinter;
        // By now the report has run, since the job supplies the name for the print. A cancelled
        // dialog makes the run return false without a message.
        if (!RunPrintDialog(this, printer, reportName(*m_pJob), setUpPrintDialog)) return false;
        // Set after the dialog, which would otherwise put the user's number back.
        if (m_oneCopy) printer.setCopyCount(1);
        return PrintOn(printer);
    }
    if (m_mode == Export) {
        QString path = m_exportPath;
        if (path.isEmpty()) {
            path = QFileDialog::getSaveFileName(this, tr("Export Report"), QString(),
                                                tr("PDF files (*.pdf);;Detail rows as CSV (*.csv)"));
        }
        // A cancelled file dialog gives an empty path, which ends the run with false and no
        // message.
        return !path.isEmpty() && ExportTo(path);
    }
    // Makes the preview emit paintRequested, and the handler in the constructor then paints the
    // new document.
    m_preview->updatePreview();
    return true;
}

bool CReportPreviewDlg::PrintOn(QPrinter& printer) {
    const auto* shown = document();
    if (shown == nullptr) return false;
    // Checked before painting starts: a returned text is the reason for refusing the output file,
    // and it is shown with nothing painted yet.
    if (const std::string refused = qv::report::PreparePrintFile(printer.outputFileName()); !refused.empty()) {
        Tell(refused);
        return false;
    }
    const std::string error = qv::report::PaintReport(*shown, printer);
    if (!error.empty()) Tell(error);
    return error.empty();
}

bool CReportPreviewDlg::ExportTo(const QString& path) {
    const auto* shown = document();
    if (shown == nullptr) return false;
    // The ending alone decides, in either case of letters: "Claims.CSV" is written as CSV,
    // "claims.txt" as PDF.
    const std::string error = path.endsWith(".csv", Qt::CaseInsensitive) ? qv::report::WriteReportCsv(*shown, path)
                                                                         : qv::report::WriteReportPdf(*shown, path);
    if (!error.empty()) {
        Tell(error);
        return false;
    }
    Tell("Export is complete!", qv::MessageIcon::Information);
    return true;
}

void CReportPreviewDlg::OnPrint() {
    if (document() == nullptr) return;
    QPrinter& printer = m_printer != nullptr ? *m_printer : *m_ownPrinter;
    if (RunPrintDialog(this, printer, reportName(*m_pJob), setUpPrintDialog)) PrintOn(printer);
}

void CReportPreviewDlg::OnExport() {
    if (document() == nullptr) return;
    // The button asks for a file each time; m_exportPath applies to runs in Export mode.
    const QString path = QFileDialog::getSaveFileName(this, tr("Export Report"), QString(),
                                                      tr("PDF files (*.pdf);;Detail rows as CSV (*.csv)"));
    if (!path.isEmpty()) ExportTo(path);
}

// Repeats the run in the same m_mode, with the hook, so a hook that prompts will prompt again.
void CReportPreviewDlg::OnRefresh() { RunReport(); }

void ShowReportRequest(const qv::ReportRequest& request, QPrinter* printer) {
    // Over the window that asked (a modal dialog first), so it opens in front of it.
    QWidget* over = QApplication::activeModalWidget();
    CReportPreviewDlg dialog(over != nullptr ? over : QApplication::activeWindow());
    dialog.SetReportFile(request.reportFile);
    dialog.SetSelectionFormula(request.selection);
    dialog.m_formulaValues = request.values;
    dialog.SetPrinter(printer);
    dialog.m_mode = request.destination == qv::ReportRequest::Destination::Printer ? CReportPreviewDlg::Print
                                                                                   : CReportPreviewDlg::Preview;
    // A print is finished when RunReport returns, and a failed run has nothing to show, so neither
    // opens the window.
    if (!dialog.RunReport() || dialog.m_mode == CReportPreviewDlg::Print) return;
    dialog.showMaximized();
    dialog.exec();
}
