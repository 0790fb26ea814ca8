// Vaultry's Repair and Compact dialog: the database to work on, Browse, the status of each
// step and the sizes before and after. Only Close ends it.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <string>

class CCompactRepairDlg : public QDialog {
    Q_OBJECT
public:
    // activeDatabasePath is the program's: Browse changes it for every later operation.
    CCompactRepairDlg(std::string& activeDatabasePath, QWidget* parent = nullptr);

    void OnBrowse();
    void OnRepairAndCompact();
    long ShowFileSize(const std::string& path);
    void SetStatus(const std::string& text);

private:
    std::string& activeDatabasePath_;
    QCheckBox* repair_ = nullptr;
    QLineEdit* database_ = nullptr;
    QLabel* status_ = nullptr;
};
