// The remittance results window: the staged 835 in one grid, sortable by any heading, posted
// into the billing tables by "&Apply Payments into Quorvia", with its reports, options and
// spreadsheet export.
#pragma once

#include "ediscope/posting/modApplyPayments.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modAnalyze {
struct RunState;
}

class FlexADO;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

class frmANSI835Data : public QDialog, public modApplyPayments::PostingView {
    Q_OBJECT
public:
    explicit frmANSI835Data(QWidget* parent = nullptr);
    ~frmANSI835Data() override;

    // Shows the window modally over the analyzer's window for the run's remittance; nothing when
    // the run could not reach the billing database.
    static void ShowModal(const modAnalyze::RunState& run);

    // The result query, ordered by the sort expression when it is not empty.
    static std::string ResultsQuery(const std::string& sortExpression);
    // The sort expression a click on the heading of the column gives.
    static std::string SortExpression(int column);

    // Runs the query and puts its rows in the grid. False when the billing database cannot be
    // connected (said), the grid unchanged; false when the staging no longer holds the remittance
    // this window loaded (said), the grid emptied. A failing query throws.
    bool LoadGrid(const std::string& sortExpression);
    FlexADO* Data() const { return data_; }

    void SetStatus(const std::string& text) override;
    void SetProgress(float value, float maximum) override;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdApplyPayments_Click();
    void cmdViewReport_Click();
    void cmdOptions_Click();
    void cmdExportToExcel_Click();
    void Form_Unload();
    // The analyzer's connection, opened when it is not; false when it cannot be (said).
    bool connected();
    // Whether the staging still holds the remittance this window loaded; when it does not, the
    // grid is emptied and the clerk told which analysis replaced it. Asked after each read of the
    // staging for the grid or its reports and before what was read is shown, saved or printed: a
    // staging another analysis replaced never holds this window's key again, so what was read
    // while it still did is this analysis's. Database errors are thrown.
    bool stagingStillShown();
    void emptyGrid();
    void setRunning(bool running);
    void showStatus();
    void applyStatus();

    std::array<QPushButton*, 5> buttons_{};
    QLabel* lblStatus_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QTableView* fg_ = nullptr;
    FlexADO* data_ = nullptr;
    // The staged remittance of this program's analysis, noted at load: the window shows, saves
    // and prints it, and Apply posts it, only while the staging still holds it.
    modApplyPayments::LoadedStaging loaded_;
    bool running_ = false;
    bool unloaded_ = false;
    // The newest status text and bar a run gave, not shown yet (see SetStatus).
    std::string status_;
    float progress_ = 0, progressMaximum_ = 0;
    bool statusNew_ = false, progressNew_ = false;
    QElapsedTimer sinceRepaint_;
    QTimer* showLater_ = nullptr;
    modApplyPayments::PostingView* previousView_ = nullptr;
};
