// "Previous Submission Reports" (dialog 169): the export batches recorded on the claims, to
// pick one whose claims the export list shows again.
#pragma once

#include <QDialog>

#include <string>

class QTableWidget;

class CSubmissionReportsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 169;
    static constexpr int IDC_LIST = 1246;

    explicit CSubmissionReportsDlg(QWidget* parent = nullptr);
    void SetContractID(std::string groupId) { groupId_ = std::move(groupId); }
    // The columns and the list.
    void OnInitDialog();
    void OnHeaderClick(int column);

    const std::string& ChosenFileName() const { return fileName_; }
    const std::string& ChosenBatchNumber() const { return batchNumber_; }
    QTableWidget* List() const { return list_; }

    void accept() override;

private:
    void fill();

    QTableWidget* list_ = nullptr;
    std::string groupId_ = "-1";
    std::string fileName_;
    std::string batchNumber_;
};
