// "Reports" (dialog 150): the user's reports of the database and program folders, a fixed set of
// criteria turned into the report's selection and a sentence in its comments, and the run to the
// printer, a preview or a file. "Submission Reports" reprints an export batch's submit.rpt.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CReportPreviewDlg;
struct ReportCriteriaInput;
class CDateEdit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;

namespace qv::report {
class CReportJob;
}

class CReportsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 150;
    enum : int {
        IDC_REPORTS = 1010, IDC_DOWNLOADS = 1919, IDC_DESCRIPTION = 1805, IDC_CURRENT_CLAIM = 1584, IDC_HIDE_DETAIL = 1656,
        IDC_NO_DATES = 1789, IDC_FROM = 1126, IDC_TO = 1127, IDC_PICK_FROM = 1226, IDC_PICK_TO = 1227,
        IDC_PREV_MONTH = 1589, IDC_NEXT_MONTH = 1590, IDC_RANGE_SOURCE = 1541, IDC_FACILITY = 1438, IDC_PAYER = 1440,
        IDC_PATIENT = 1439, IDC_GROUPS = 1533, IDC_CLAIM_STATUS = 1834, IDC_RESPONSIBLE = 1690, IDC_PROCEDURE = 1897,
        IDC_DIAGNOSIS = 1896, IDC_ACTIVE_ONLY = 1360, IDC_PREVIEW = 1278, IDC_EXPORT = 1358
    };
    enum Mode { Print = 0, Preview = 1, Export = 2 };

    // The submission chosen in "Previous Submission Reports" for a group filter; nullopt when
    // the user ended that dialog any other way than OK.
    struct Submission {
        std::string fileName;
        std::string batchNumber;
    };
    using SubmissionPicker = std::function<std::optional<Submission>(const std::string& groupId)>;

    explicit CReportsDlg(QWidget* parent = nullptr);
    ~CReportsDlg() override;

    long m_nPatientID = -1;
    long m_nClaimID = -1;
    void SetPrinter(QPrinter* printer) { m_printer = printer; }
    void SetSubmissionPicker(SubmissionPicker picker) { m_pickSubmission = std::move(picker); }
    // Where Export writes, instead of asking.
    void SetExportPath(const QString& path);

    void OnInitDialog();
    int exec() override;
    void LoadListBox(bool patientsOnly);
    void OnSelchangeReportList();
    void OnSelchangeGroups();
    void OnDoNotUseDateRange();
    void OnPrevMonth() { stepMonth(-1); }
    void OnNextMonth() { stepMonth(1); }
    void RunSelectedReport(int mode);

    // The window of the last run (a preview stays open until the next run or report choice).
    CReportPreviewDlg* LastRun() const { return m_run.get(); }
    // The criteria as the dialog shows them now, for the report's query.
    ReportCriteriaInput Criteria(const std::string& queryName) const;

private:
    QGroupBox* makeReportList();
    QGridLayout* makeSettings();
    void connectControls();
    // The preview of the report run, in front of this dialog.
    void showPreview();
    struct Summary {
        std::string subject;
        std::string keywords;
    };
    Summary ReadReportSummary(const std::filesystem::path& file);
    void UpdateDateRangeSources();
    void stepMonth(int months);
    void closeRun();
    std::optional<std::filesystem::path> selectedReport(std::string& text) const;
    bool prepareJob(qv::report::CReportJob& job);
    void ReprintSubmissionReports(int mode);

    QListWidget* m_reports = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_downloads = nullptr;
    QCheckBox* m_currentClaim = nullptr;
    QCheckBox* m_hideDetail = nullptr;
    QCheckBox* m_noDates = nullptr;
    CDateEdit* m_from = nullptr;
    CDateEdit* m_to = nullptr;
    QComboBox* m_rangeSource = nullptr;
    QComboBox* m_facility = nullptr;
    QComboBox* m_payer = nullptr;
    QComboBox* m_patient = nullptr;
    QListWidget* m_groups = nullptr;
    QComboBox* m_claimStatus = nullptr;
    QComboBox* m_responsible = nullptr;
    QLineEdit* m_procedure = nullptr;
    QLineEdit* m_diagnosis = nullptr;
    QCheckBox* m_activeOnly = nullptr;
    std::vector<QWidget*> m_dateControls;

    std::string m_strContractID = "-1";
    std::string m_strGroupFilter;
    std::string m_strGroupCriteria;
    std::string m_queryName;
    bool m_rangeSourcePicked = false;   // the user chose the date range source from its list
    std::map<std::string, std::filesystem::path> m_files;   // entry text to its report
    QPrinter* m_printer = nullptr;
    SubmissionPicker m_pickSubmission;
    QString m_exportPath;
    std::unique_ptr<CReportPreviewDlg> m_run;
};
