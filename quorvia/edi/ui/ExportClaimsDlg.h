// "Claim List to Export" (dialog 139): the claims to put into an electronic claim file, the
// format and the submitter/receiver entry, the export run and analysis, an earlier batch listed
// again, and the send buttons each format shows.
#pragma once

#include "quorvia/edi/send/DialUpCalls.h"

#include "quorvia/edi/export/ExportClaims.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class CExportClaimsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 139;
    static constexpr int IDC_LIST = 1036;
    static constexpr int IDC_SELECT_ALL = 1204;
    static constexpr int IDC_DESELECT_ALL = 1205;
    static constexpr int IDC_HELP = 1032;
    static constexpr int IDC_NOT_PRINTED = 1207;
    static constexpr int IDC_NOT_EXPORTED = 1206;
    static constexpr int IDC_NOT_PAID = 1013;
    static constexpr int IDC_READY = 1761;
    static constexpr int IDC_ALL_GROUPS = 2017;
    static constexpr int IDC_FORMAT = 1280;
    static constexpr int IDC_RECEIVER = 1856;
    static constexpr int IDC_RECEIVER_LABEL = 1538;
    static constexpr int IDC_LIBRARY_DOTS = 2004;
    static constexpr int IDC_LIBRARY = 1361;
    static constexpr int IDC_ZIP = 1344;
    static constexpr int IDC_ANALYZE = 1582;
    static constexpr int IDC_PREVIOUS_BATCH = 1751;
    static constexpr int IDC_COUNT = 1364;
    static constexpr int IDC_EXPORT_AND_SEND = 1385;
    static constexpr int IDC_SEND = 1483;
    static constexpr int IDC_CHECK_MAIL = 1484;
    static constexpr int IDC_MODEM_SETUP = 1485;
    static constexpr int IDC_LOGIN_SETUP = 1808;
    static constexpr int ExportSortColumn = 12;
    static constexpr int PatientIdColumn = 13;

    // What only a person at the screen gives; tests replace them.
    struct Hooks {
        std::function<bool()> ctrlHeld;   // read when a button is clicked
        std::function<std::optional<std::filesystem::path>(const std::filesystem::path& initial)> saveAs;
        // The Previous Submission Reports dialog: the chosen file name and batch number.
        std::function<std::optional<std::pair<std::string, std::string>>(const std::string& groupId)> previousBatch;
        // The Submitter/Receiver Library dialog, with the entry to preselect.
        std::function<void(long entryId)> receiverLibrary;
        std::function<void(const std::filesystem::path& file)> sendExportedClaims;
        // The help topic of a dialog, by its id; without it "&Help" is greyed.
        std::function<void(int dialogId)> help;
        // The line clock of the dial-up calls; the system clock when empty.
        qv::comm::CommClock* commClock = nullptr;
    };

    explicit CExportClaimsDlg(QWidget* parent = nullptr);
    ~CExportClaimsDlg() override;
    void SetHooks(Hooks hooks);

    // The start: receivers, stored choices, the list.
    void OnInitDialog();
    void FillClaimList();
    void FillReceivers();
    void UpdateFormat();
    void UpdateSendButtons();
    void SortByColumn(int column, bool ascending);
    void OnHeaderClick(int column);
    void ExportClaims(bool analyze, bool fullReport);

    const std::string& EffectiveFormat() const { return format_; }
    QTableWidget* List() const { return list_; }
    // The double-click result, read after the dialog closed.
    bool OpenClaim() const { return openClaim_; }
    long SelectedClaimId() const { return selectedClaimId_; }
    long SelectedPatientId() const { return selectedPatientId_; }

    void reject() override;
    void done(int result) override;

private:
    void makeControls();
    void layOutControls();
    void connectControls();
    void onOk();
    void onExportAndSend();
    void onCheckMail();
    // Runs a dial-up call with this dialog disabled, so that nothing else starts meanwhile.
    void runCall(const std::function<void(const DialUpEnvironment&)>& call);
    void onLoginSetup();
    void onModemSetup();
    void onShowPreviousBatch();
    void onLibrary();
    void onSelectionChanged();
    void onDoubleClick(int row);
    void saveSettings();
    void saveFilterSettings();
    bool ctrlHeld() const;
    std::vector<ExportListRow> rows() const;
    void applyRows(const std::vector<ExportListRow>& rows);
    QPushButton* button(int id) const;

    Hooks hooks_;
    QTableWidget* list_ = nullptr;
    QComboBox* formatBox_ = nullptr;
    QComboBox* receiverBox_ = nullptr;
    QLabel* receiverLabel_ = nullptr;
    QLabel* countText_ = nullptr;
    QCheckBox* zipBox_ = nullptr;
    QCheckBox* notPrinted_ = nullptr;
    QCheckBox* notExported_ = nullptr;
    QCheckBox* notPaid_ = nullptr;
    QCheckBox* ready_ = nullptr;
    QCheckBox* allGroups_ = nullptr;
    std::string format_;
    bool formatChosen_ = false;
    bool providerCodeLayout_ = false;
    bool sendAfterExport_ = false;
    bool openClaim_ = false;
    long selectedClaimId_ = 0;
    long selectedPatientId_ = 0;
    std::string batchFilter_;
    std::string fileFilter_;
    std::vector<long> receiverIds_;
    std::vector<bool> receiverZip_;
    std::vector<std::string> receiverFormats_;
    int lastSorted_ = 0;
    bool ascending_ = true;
    bool settingsSaved_ = false;
};
