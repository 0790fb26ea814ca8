// Vaultry's Backup Data (201) and Restore Data (200) dialogs. Each runs its archive operation
// once; a finished run closes it (accepted on success, rejected on failure) and the main
// dialog is there for the next step.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <string>

class CBackupDataDlg : public QDialog {
    Q_OBJECT
public:
    CBackupDataDlg(std::string databasePath, std::string autoFillFolder, QWidget* parent = nullptr);

    void OnBrowse();
    void OnBackupNow();

private:
    void fillControls();
    // The warning about the characters a file name cannot hold, shown only while the typed name has one.
    void showForbiddenWarning();

    std::string databasePath_;
    std::string autoFillFolder_;
    std::string archiveName_;
    QLineEdit* archive_ = nullptr;
    QLabel* forbiddenWarning_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

class CRestoreDataDlg : public QDialog {
    Q_OBJECT
public:
    explicit CRestoreDataDlg(const std::string& databasePath, QWidget* parent = nullptr);

    void OnBrowseFolder();
    void OnBrowseFile();
    void OnRestoreNow();

private:
    void fillControls();
    void takeControls();

    std::string restoreFolder_;
    std::string archiveName_;
    QLineEdit* folder_ = nullptr;
    QLineEdit* archive_ = nullptr;
    QProgressBar* progress_ = nullptr;
};
