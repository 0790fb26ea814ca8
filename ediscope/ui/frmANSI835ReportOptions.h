// The remittance report options: quick reports, custom criteria from the boxes, and the
// explanation-of-benefits report of the file analyzed last.
#pragma once

#include "ediscope/engine/RemittanceReportCriteria.h"
#include "ediscope/engine/ReportRunner.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;

class frmANSI835ReportOptions : public QDialog {
    Q_OBJECT
public:
    // beforeOutput: asked of every report once it has read the remittance, before it is printed
    // or shown (see ReportDataCheck).
    explicit frmANSI835ReportOptions(QWidget* parent = nullptr, ediscope::ReportDataCheck beforeOutput = {});

    std::string BuildSelectionFormula() const;
    std::string BuildCriteriaCaption() const;
    void ClearAllCriteria();

private:
    QGroupBox* quickReports();
    QGroupBox* customCriteria();
    ediscope::ReportCriteria criteria() const;
    void RunRemittanceReport(bool toPrinter);
    void cmdEOB_Click();
    void showCaption();
    void select(QComboBox* box, const std::string& item);

    std::array<QComboBox*, 2> cmbClaimStatusCode_{};
    std::array<QComboBox*, 4> cmbAdjReasonCodes_{};
    QComboBox* cmbTransferWarningMessage_ = nullptr;
    QLabel* lblReportCriteria_ = nullptr;
    ediscope::ReportDataCheck beforeOutput_;
};
