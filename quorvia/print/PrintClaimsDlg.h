// "Claim List to Print" (dialog 162): the claims of a patient group, narrowed by three filters,
// from which the batch print takes the selected ones in list order, with the Print Form choice.
#pragma once

#include <QDialog>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class CPrintClaimsDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 162;
    static constexpr int kList = 1036;
    static constexpr int kPrint = 1;
    static constexpr int kClose = 2;
    static constexpr int kSelectAll = 1204;
    static constexpr int kDeselectAll = 1205;
    static constexpr int kHelp = 1032;
    static constexpr int kNotPrinted = 1215;
    static constexpr int kNotExported = 1206;
    static constexpr int kNotPaid = 1013;
    static constexpr int kPrintForm = 1434;
    static constexpr int kCount = 1362;
    static constexpr int kGroup = 1533;

    // The selected claims are appended to claimIds when the user prints.
    explicit CPrintClaimsDlg(std::vector<std::uint32_t>* claimIds, QWidget* parent = nullptr);
    ~CPrintClaimsDlg() override;

    bool GetPrintForm() const { return printForm_; }
    // The groups (when asked) and then the claims; false after a database error in the claims.
    bool LoadListBox(bool reloadGroups);
    // The group shown: its ContractID, -1 for all groups.
    long group() const { return group_; }

    void OnSelectAll();
    void OnDeselectAll();
    void OnColumnClick(int column);
    void OnGroupChanged(int index);
    void OnOK();

private:
    void OnItemChanged();
    void OnFilterChanged();
    // True when no other workstation holds a patient of the group (-1: of any group); the message
    // otherwise.
    bool groupIsFree(long group) const;

    std::vector<std::uint32_t>* claimIds_;
    bool printForm_ = false;
    long group_ = -1;
    std::map<long, std::string> groupNames_;
    QTreeWidget* list_;
    QPushButton* print_;
    QCheckBox* notPrinted_;
    QCheckBox* notExported_;
    QCheckBox* notPaid_;
    QCheckBox* printFormBox_;
    QLabel* count_;
    QComboBox* groupBox_;
};
