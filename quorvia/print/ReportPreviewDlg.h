// Runs one report file of the program: preview in a maximised window with Print, Export and
// Refresh, straight to a printer, or to a PDF or CSV file. Every report command of the program
// reaches it through the program's report viewer.
#pragma once

#include "platform/report/ReportEngine.h"

#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace qv {
struct ReportRequest;
}

class CReportPreviewDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { Print = 0, Preview = 1, Export = 2 };
    // Control identifiers of the window's buttons.
    enum : int { IDC_PRINT = 1001, IDC_EXPORT = 1002, IDC_REFRESH = 1003 };

    explicit CReportPreviewDlg(QWidget* parent = nullptr);
    ~CReportPreviewDlg() override;

    void SetReportFile(const std::string& path) { m_strReportFile = path; }
    // Joined with the report's own selection; empty leaves the report's own in force.
    void SetSelectionFormula(const std::string& text) { m_strSelection = text; }
    // The printer the print dialog starts on (the program's); a private one when none is given.
    void SetPrinter(QPrinter* printer) { m_printer = printer; }

    std::vector<std::pair<std::string, std::string>> m_formulaValues;
    int m_mode = Preview;
    // Runs on the opened job before it starts (parameters, criteria, sections); false ends the run.
    std::function<bool(qv::report::CReportJob& job)> m_prepareJob;
    // Where Export writes; asked for when empty.
    QString m_exportPath;
    // The print dialog's copy count is ignored: one copy.
    bool m_oneCopy = false;

    // Runs the report as the mode says; true when it ran (for preview and export: the document is ready).
    bool RunReport();
    // Writes the report shown to a file: ".csv" the detail rows, anything else PDF. False after a message.
    bool ExportTo(const QString& path);
    // Paints the report shown onto the printer; false after a message.
    bool PrintOn(QPrinter& printer);
    const qv::report::ReportDocument* document() const;
    QPrintPreviewWidget* previewWidget() const { return m_preview; }

private:
    void OnPrint();
    void OnExport();
    void OnRefresh();

    std::string m_strReportFile;
    std::string m_strSelection;
    QPrinter* m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter;
    qv::report::CReportEngine m_engine;
    qv::report::CReportJob* m_pJob = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
};

// The program's report viewer: shows the request's report in a CReportPreviewDlg.
void ShowReportRequest(const qv::ReportRequest& request, QPrinter* printer);
