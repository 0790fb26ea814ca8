// Portava's main window: the claim files waiting for upload, the reports that came back, the
// activity of the last transfer, and the buttons of every command. Loading it prepares the
// folders and lists; its first activation runs the transfer the command line asked for.
#pragma once

#include "portava/core/ProgramOptions.h"
#include "portava/core/TransferCommands.h"
#include "portava/core/TransferToolRunner.h"
#include "portava/core/TransferWindow.h"
#include "shared/ui/ListViewEnh.h"

#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmMain : public QWidget, public TransferWindow {
    Q_OBJECT
public:
    // Form_Load: `arguments` are the program's, without its own name.
    explicit frmMain(const QStringList& arguments, QWidget* parent = nullptr);
    ~frmMain() override;

    // Runs the command-line switch once, at the first activation.
    void Form_Activate();
    // True when user ID, password, both folders and the server are set; sets the five
    // transfer buttons to match.
    bool SetButtonStates();
    void RefreshFileLists() override;
    // nSortOrder 0 ascending, 1 descending, -1 the other way round from now.
    void SortReports(int column, int nSortOrder);

    void OpenClaimFile();
    void OpenReport();
    void AddClaimFiles();
    void DeleteClaimFile();
    void DeleteReports();
    void ArchiveReports();
    void ShowOptions();
    void ShowBackupRestore();

    TransferCommands& Commands() { return *m_commands; }

    // TransferWindow
    std::string ActivityLog() const override;
    void SetActivityLog(const std::string& text) override;
    void Idle() override;
    void SetToolRunning(bool running) override;
    int ClaimCount() const override;
    void EnableButton(const std::string& control, bool enabled) override;
    std::optional<std::string> AskNewPassword(const std::string& prompt) override;
    bool StopRequested() const override { return m_stopRequested; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layOutControls();
    void connectControls();
    void loadForm();
    void ShowJavaVersion();
    void LoadReportsFromPath(const std::string& folder, bool& anyNew);
    // The full paths of the selected report rows once the user said Yes to `question`; none
    // without a selection or on No. Where the files go for good (`removes`) Enter answers No.
    std::vector<std::string> ConfirmedReports(const std::string& question, const std::string& title, bool removes) const;

    QStringList m_arguments;
    bool FirstActivation = true;
    CProgramOptions m_options;
    std::unique_ptr<TransferToolRunner> m_runner;
    std::unique_ptr<TransferCommands> m_commands;
    CListViewEnh m_claimsEnhancer;
    CListViewEnh m_reportsEnhancer;
    // The transfer buttons' states while a tool runs, put back when it ends.
    std::map<std::string, bool> m_enabledBeforeRun;
    bool m_stopRequested = false;
    bool m_closeWhenStopped = false;

    QTreeWidget* lvClaims;
    QTreeWidget* lvReports;
    QPlainTextEdit* txtActivityLog;
    QPlainTextEdit* txtJavaVersion;
    QCheckBox* chkViewArchived;
    QPushButton* cmdUploadClaims;
    QPushButton* cmdDownloadReports;
    QPushButton* cmdChangePassword;
    QPushButton* cmdListClaimFiles;
    QPushButton* cmdTestConnection;
};
