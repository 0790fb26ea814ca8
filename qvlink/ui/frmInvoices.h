// The claim list window: the claims (or the claim charges and each payment) of the billing
// database narrowed by group, status and four boxes remembered between sessions; the user checks
// rows and transfers them, marks them by hand, prints the list or opens the options. The run and
// the hand marks are engines of the core that report back through TransferView.
#pragma once

#include "platform/report/ReportEngine.h"
#include "qvlink/core/ClaimList.h"
#include "qvlink/core/TransferClaims.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QPrintPreviewDialog;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frmInvoices : public QDialog, public qvlink::TransferView {
    Q_OBJECT
public:
    // Builds the window and loads it (saved filters, groups, the list).
    explicit frmInvoices(QWidget* parent = nullptr);
    ~frmInvoices() override;

    void Form_Load();
    void LoadQvGroupList();
    void cmdButton_Click(int index);
    void cmdResetFilters_Click();
    void cmdPrintList_Click();
    void lvInvoices_ColumnClick(int column);

    // TransferView: what the transfer run and the hand marks report.
    void SetStatus(const std::string& text) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgressValue(int value) override;
    void UncheckRow(int position) override;
    void LoadInvoices() override;

    // The list as it stands: rows in list order with their checks and values.
    qvlink::ClaimList CurrentList() const;
    int CheckedCount() const { return checkedCount_; }
    // True while a transfer run or the hand marks go.
    bool Busy() const { return busy_; }
    // The report Print List ran last; null when none.
    const qv::report::CReportJob* PrintJob() const { return printJob_; }

    // What Transfer runs; the claim transfer unless a test puts another in.
    std::function<void(const qvlink::TransferRequest&, qvlink::TransferView&)> transferRun = qvlink::TransferClaims;
    // Whether Ctrl is held as a click is handled; the keyboard's state unless a test says.
    std::function<bool()> ctrlHeld;
    // Where the list's report definitions are found; the program's folder unless a test says.
    std::filesystem::path reportFolder;

protected:
    void reject() override;
    void closeEvent(class QCloseEvent* event) override;

private:
    // The window's parts, top to bottom: the filters, the claim list, the check count with the
    // status and progress, the buttons.
    QLayout* MakeFilters();
    QWidget* MakeInvoiceList();
    void AddProgressRows(QVBoxLayout& layout);
    QLayout* MakeButtons();
    void chkShowOnly_Click(int index);
    void cmbPatientGroup_Click();
    void cmbClaimStatus_Click();
    void lvInvoices_ItemCheck(QTreeWidgetItem* item, int column);
    void Form_Unload();
    void ShowCount();
    void SetRowChecked(QTreeWidgetItem* item, bool checked);
    // A full stable sort of the list by the texts of these columns, the first the outermost.
    void SortRows(const std::vector<int>& columns, bool ascending);
    qvlink::ClaimListFilter Filter() const;
    std::int64_t SelectedGroup() const;
    void Transfer();
    void MarkByHand(bool clearing);

    QTreeWidget* lvInvoices_ = nullptr;
    QComboBox* cmbPatientGroup_ = nullptr;
    QComboBox* cmbClaimStatus_ = nullptr;
    std::array<QCheckBox*, 4> chkShowOnly_{};
    QCheckBox* chkSilent_ = nullptr;
    std::array<QPushButton*, 8> cmdButton_{};
    QPushButton* cmdResetFilters_ = nullptr;
    QPushButton* cmdPrintList_ = nullptr;
    QLabel* lblCheckCount_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;

    // The rows of the last load; each list item holds its row's index here.
    qvlink::ClaimList loaded_;
    bool loading_ = false;
    bool busy_ = false;
    bool unloaded_ = false;
    int checkedCount_ = 0;
    bool sorted_ = false;
    int sortColumn_ = 0;
    bool sortAscending_ = true;

    qv::report::CReportEngine engine_;
    qv::report::CReportJob* printJob_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewDialog* preview_ = nullptr;
};
