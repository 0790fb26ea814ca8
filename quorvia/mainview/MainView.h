// The main screen (dialog 132): six flat buttons over the tab control 1102, whose first four
// tabs show the patient, physician, payers and claim pages and whose further tabs stand for the
// claims of the patient on screen. It keeps the current patient row in add or edit mode
// between saves and holds this workstation's one patient lock for it.
#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CClaimDefaultsView;
class CClaimSet;
class CPatientInfoPropPage;
class CPatientPayerPropPage;
class CPatientSet;
class CPayerSet;
class QAction;
class QLabel;
class QMenuBar;
class QStackedWidget;
class QTabBar;

class CMainView : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 132;
    static constexpr int IDC_PATIENTTAB = 1102;
    static constexpr int PageClaim = 141;
    static constexpr int PagePatient = 142;
    static constexpr int PagePhysician = 143;
    static constexpr int PagePayers = 173;
    static constexpr int FixedTabs = 4;
    static constexpr int NewChargesTab = 3;

    // Command identifiers of the main menu.
    enum Command {
        ID_NEW_PATIENT = 32774,
        ID_NEW_FROM_TEMPLATE = 32826,
        ID_FIND_PATIENT = 32775,
        ID_CLAIM_ARCHIVES = 32778,
        ID_NEW_CHARGES = 32776,
        ID_EXIT = 32845,
        ID_DELETE_PATIENT = 32779,
        ID_DELETE_CLAIM = 32782,
        ID_OPEN_GROUP = 32813,
        ID_NEW_GROUP = 32814,
        ID_MOVE_PATIENT = 32817,
        ID_COPY_PATIENT = 32819,
        ID_MAKE_TEMPLATE = 32827,
        ID_APPLY_TEMPLATE = 32854,
        ID_COPY_CLAIM = 32848,
        ID_FIND_CLAIM_BY_ID = 32853,
        ID_FIND_BY_INSURED_ID = 32856,
        ID_FIND_BY_ACCOUNT = 32869,
        ID_FIND_PAYMENTS = 32850,
        ID_RECURRING_REVIEW = 32873,
        ID_RECURRING_MAKE = 32874,
        ID_FILE_PRINT = 57607,
        ID_FILE_PRINT_PREVIEW = 57609,
        ID_SELECT_CLAIMS_TO_PRINT = 32803,
        ID_PRINTER_ADJUSTMENT = 32781,
        ID_REPORTS = 32783,
        ID_ELECTRONIC_CLAIMS = 32805,
        ID_ELECTRONIC_CLAIMS_BAR = 32832,
        ID_TERMINAL = 32828,
        ID_PAYER_LIBRARY = 32804,
        ID_PHYSICIAN_LIBRARY = 32849,
        ID_PROCEDURE_LIBRARY = 32852,
        ID_AUTHORIZATION_LIBRARY = 32868,
        ID_OTHER_CODE_LIBRARIES = 32802,
        ID_AUTOFILL_LIBRARIES = 32799,
        ID_CODE_LOOKUP = 32812,
        ID_OPTIONS = 32771,
        ID_BACKUP = 32821,
        ID_RESTORE = 32822,
        ID_CHANGE_DATABASE = 32823,
        ID_CLEAR_LOCKS = 32825,
        ID_NEXT_TAB = 32846,
        ID_QVLINK = 32831,
        ID_AVAILITY = 32881,
        ID_GLOBAL_OPTIONS = 32872,
        ID_EDISCOPE = 32867,
        ID_ANSI_837_REFERENCE = 32870,
        ID_ONLINE_KNOWLEDGE_BASE = 32833,
        ID_ONLINE_TUTORIALS = 32851,
        ID_CHECK_FOR_UPDATES = 32847,
        ID_MAKER_HOME_PAGE = 32876,
        ID_EDIT_CUT = 57635,
        ID_EDIT_COPY = 57634,
        ID_EDIT_PASTE = 57637,
    };

    // What the Claim Archives list ends with: a chosen claim, or whether claims were deleted.
    struct ClaimListChoice {
        bool chosen = false;
        std::string claimId;
        long patientId = -1;
        bool archived = false;
        bool claimsDeleted = false;
    };

    // What the claim page's save did: refused (the view stays), or saved, with the id of a claim
    // row it added for a new claim, or after it deleted a claim that had lost every line.
    struct ClaimPageSave {
        bool saved = false;
        long addedClaim = 0;
        bool claimDeleted = false;
    };

    // What the templates list ends with: OK or not, the chosen template (or its special value)
    // and the overwrite box.
    struct TemplateChoice {
        bool ok = false;
        long chosen = -1;
        bool overwrite = false;
    };

    // The lasting steps of a move to another database file (Change Database, a restore's reopen), in
    // their order: this workstation registered in the new file, the "Database" setting naming it,
    // the workstation's row gone from the file it left. Each is one write that a kill leaves whole.
    enum class DatabaseChangeStep { Registered, Named, Left };

    // Windows that later parts of the program install; a command whose window is missing is greyed.
    struct Hooks {
        // The patient list: title, preselected PatientID, and a prefix of one column; the chosen
        // PatientID, or -1 when the list was cancelled.
        // Without it the view runs its own patient list.
        std::function<long(const std::string& title, long current, const std::string& column,
                           const std::string& prefix)> choosePatient;
        // The one-field find dialog: the typed text, or nothing on Cancel. Without it the view runs CFindDlg.
        std::function<std::optional<std::string>(const std::string& title, const std::string& prompt)> askFindText;
        // The Select Payer dialog: the chosen PayerKey, or nothing.
        std::function<std::optional<long>()> selectPayer;
        std::map<int, std::function<void()>> commands;
        // The group chooser of Open Group and Select New Group: the chosen ContractID, or nothing.
        // Without it the view runs CSelectGroupDlg.
        std::function<std::optional<long>(const std::string& title)> chooseGroup;
        // The New Group name prompt: the typed name, or nothing on Cancel. Without it CNameInputDlg.
        std::function<std::optional<std::string>()> askGroupName;
        // The Claim Archives list given the claim on the claim page (0 when none). Without it CClaimListDlg.
        std::function<ClaimListChoice(long currentClaim)> claimArchives;
        // The claim page: shows the saved claim, or with 0 a blank claim for the patient on screen.
        // Until it is installed the page says that claim entry is not available.
        std::function<void(long claimId)> loadClaim;
        // The claim page's provider pickers read again from the Physician/Facility Library.
        std::function<void()> reloadClaimProviders;
        // The claim page's part of SaveCurrentView. Without it the claim page has nothing to save.
        std::function<ClaimPageSave()> saveClaim;
        // The document's database, closed while a backup, restore or change of location runs and
        // opened again after; those three commands are greyed until both are installed.
        std::function<bool()> closeDatabase;
        std::function<bool()> openDatabase;
        // Opens and checks the database at the program's path (Program().databasePath, which the
        // "Database" setting does not name yet) with the program's own questions; false when it is
        // not usable. Without it a change of location or a restore is refused.
        std::function<bool()> verifyDatabase;
        // Hears each step of a move to another database file once it is done (a test looks at the
        // files there, as a program killed at that moment would leave them).
        std::function<void(DatabaseChangeStep)> databaseChangeStep;
        // The modal windows of the database commands. Without them the view runs CBackupDlg (the
        // archive written, nothing when none), CRestoreDlg (true when a database was restored) and
        // the file question (the chosen file, empty on Cancel).
        std::function<std::optional<std::string>()> runBackup;
        std::function<bool()> runRestore;
        std::function<std::string()> chooseDatabaseFile;
        // The templates list given the patient on screen and whether to offer overwriting, and the
        // new template's name prompt. Without them CPatientTemplatesDlg and CTemplateNameDlg run.
        std::function<TemplateChoice(long shownPatient, bool offerOverwrite)> chooseTemplate;
        std::function<std::optional<std::string>()> askTemplateName;
        // The closing backup reminder, with its "Don't ask me again" box: an ExtMessageBox answer.
        // Without it the box itself is shown.
        std::function<int(const std::string& text)> askBackupReminder;
        // The link files of the outside programs: the patient on screen appended to the file of
        // the target ("TurboDoc" or "QvSchedule") after a save that changed its linked fields.
        std::function<void(CPatientSet& patients, const std::string& target)> exportPatientRecord;
        // The exchange at the view's first display, before the blank new patient: the optional
        // bulk export of the link files and the scheduler's imports.
        std::function<void(CPatientSet& patients)> firstDisplay;
        // While an outside document manager is connected, Exit hides the main window instead of
        // ending the program: true when it did.
        std::function<bool()> managerExit;
        // The document manager shows the folder of the patient just shown or saved; the flag
        // offers to create a folder when the patient has none.
        std::function<void(const std::string& folderId, bool offerToCreate)> showPatientFolder;
        // The Reports window for a patient and a claim (-1: none); Reports is greyed without it.
        std::function<void(long patientId, long claimId)> reports;
        // The notes dialog on the patient's note (patient id -1 while the patient is not stored):
        // the text to keep, or nothing. Until it is installed "Patient Notes" does nothing.
        std::function<std::optional<std::string>(const std::string& note, long patientId)> editPatientNotes;
    };

    // What the exclusive-use test found.
    enum class Exclusive { Refused, Alone, PatientsOpenElsewhere };

    // Without the document's payer recordset the view keeps one of its own on the patients' database.
    CMainView(CPatientSet* patients, CClaimSet* claims, QWidget* parent = nullptr, CPayerSet* payers = nullptr);
    ~CMainView() override;

    void SetHooks(Hooks hooks);
    // Puts the claim page (dialog 141) in place of the page that says claim entry is missing.
    void InstallClaimPage(QWidget* page);
    // Puts the patient's claim defaults page (dialog 143) under the physician tab.
    void InstallPhysicianPage(CClaimDefaultsView* page);
    // Start-up: a blank new patient, the tabs, the patient page.
    void OnInitialUpdate();
    // Adds the view's commands to the frame's menu bar; the frame then finds them by id.
    void InstallCommands(QMenuBar* menuBar);
    QAction* commandAction(int id) const;
    // Availability by the user's rights and the selected tab; the actions are refreshed whenever
    // that state changes, and the rule is asked again when a command is started by its key.
    bool IsCommandEnabled(int id) const;
    void UpdateCommands();

    bool SaveCurrentView();
    void OnNewPatient();
    void OnAddPatient();
    void LoadPatient(const std::string& patientId, bool requery);
    void ShowPage(int page);
    bool LeaveCurrentPage(int nextPage);
    void SetTabs(const std::string& patientId);
    // The claim tabs again, archived claims included when asked, with the claim's tab selected;
    // nothing at all for a claim id of 0 or less.
    void SetTabs(const std::string& patientId, long claimId, bool includeArchived);
    // Shows a saved claim on the claim page, taking its patient's lock unless the patient id is -1;
    // false when it could not.
    bool ShowClaim(const std::string& claimId, long patientId, bool includeArchived);
    // The claim of the selected tab; 0 on the fixed tabs.
    long SelectedClaimID() const;
    void UpdateTitle();
    void NextPatientsBlankClaim();
    void PreviousPatientsBlankClaim();
    void OnFindPatient();
    // F6: choose a patient and show a blank claim for that patient.
    void OnNewClaim();
    void OnPatientDelete();
    void OnFindPatientByInsuredID();
    void OnFindPatientByAccount();
    void OnFindClaimByID();
    void OnDeleteClaim();
    // Reports, from the menu (-1, -1) or a page's button: checks the report right and saves the
    // screen first; with currentClaim a claim of -1 becomes the claim selected in the view.
    void OnReports(long patientId, long claimId, bool currentClaim);
    // "Patient Notes" on the patient page.
    void OnPatientNotes();
    void OnCopyClaim();
    void OnClaimArchives();
    void OnOpenGroup();
    void OnMakePatientTemplate();
    void OnNewPatientFromTemplate();
    void OnPatientApplytemplate();
    // The page on screen saved, a blank patient shown and this workstation's lock given up; then
    // no lock row may remain. Backup, Restore and the administration programs run only when Alone.
    Exclusive ExclusiveTest();
    void OnBackupData();
    void OnRestoreData();
    void OnChangeDatabase();
    void OnClearRecordLocks();
    // On closing: a backup more than a week old is offered once more.
    void BackupReminder();
    // Outside programs, all started from the program folder by argument vector.
    void OnQvLink();
    void OnGlobalOptions();
    void OnAvaility();
    void OnEdiscope();
    // The maker's web pages in the desktop's browser; the hosts are the profile's "WebSite" and
    // "SupportWebSite" (Defaults).
    void OnAnsi837Reference();
    void OnOnlineKnowledgeBase();
    void OnOnlineTutorials();
    void OnCheckForUpdates();
    void OnMakerHomePage();
    // Where the outside programs are looked for; the running program's folder unless set.
    void SetProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }
    // The outside document program's two entry points: open the patient of a folder ID (true
    // when it is on screen), and a new patient, blank or from the template.
    bool SOOpenPatient(const std::string& folderId);
    void AddPatient();
    void OnFileNewcontract();
    void OnMovePatient();
    void OnCopyPatient();
    // Called on close of the frame: false keeps the window open.
    bool OnClose();

    // The Exit button's caption (control 1027); the document manager makes it "OK".
    void SetExitCaption(const QString& caption);
    bool IsNewPatient() const { return newPatient_; }
    int CurrentPage() const { return currentPage_; }
    QString Title() const { return title_; }
    CPatientInfoPropPage* PatientPage() const { return patientPage_; }
    CPatientPayerPropPage* PayersPage() const { return payersPage_; }
    CClaimDefaultsView* PhysicianPage() const { return physicianPage_; }
    // The payer recordset the pages show payers from (the document's, or the view's own).
    CPayerSet* Payers() const { return payers_; }
    void SetTemplatePatientID(std::string id) { templatePatientID_ = std::move(id); }

signals:
    void titleChanged(const QString& title);

private:
    void onTabChanged(int index);
    void stepPatient(bool forward);
    bool writePatient(bool newRow, const std::function<bool()>& exchange);
    bool savePatientPage();
    bool savePayersPage();
    bool savePhysicianPage();
    // The payer and physician pages' write: asked first when the patient has no name. Nothing
    // when the write failed; otherwise whether the row was written.
    std::optional<bool> writeNamedPatient(const std::function<bool()>& exchange);
    // After a page's write: the new patient is one no longer, and its folder is shown.
    void patientWritten();
    // The provider pickers of the physician and claim pages again, after the library or the database changed.
    void reloadProviderPickers();
    void runCommand(int id);
    // The patient list (the hook when installed) to pick one patient; `commandsOffered` false shows
    // it without the commands that change patients, where the pick is all the caller wants.
    long choosePatient(const std::string& title, long current, const std::string& column, const std::string& prefix,
                       bool commandsOffered = true);
    void findPatientBy(const char* title, const char* prompt, const char* column);
    std::optional<long> chooseGroup(const std::string& title);
    void switchToGroup(const std::string& group);
    void selectTab(int index);
    // After the database changed: group 0, the pages' lists again, a blank patient.
    void reloadAfterDatabaseChange();
    // Writes the patient row and keeps it current in edit mode; with automatic account numbers
    // the account number becomes the PatientID, written the same way. DbError passed on.
    void writeTemplatedPatient();
    TemplateChoice chooseTemplate(bool offerOverwrite);
    // The special answers of the templates list; true when the choice was one of them.
    bool handleSpecialTemplateChoice(long chosen);
    // The database reopened and this workstation registered again after a backup or restore.
    // False, with the user told, when it could not register: the pages then stay disabled.
    bool reopenAndRegister();
    // The database the program works on, kept while a change of database or a restore moves to
    // another file, so that a failure leaves the program on it (MainViewDatabase.cpp).
    struct DatabaseInUse;
    // The database the program now points at verified and brought to this release's schema; the
    // reason, told to nobody yet, when it cannot be used.
    std::optional<std::string> verifyAndUpgrade(const std::string& path);
    // The database the program now points at opened and this workstation registered on it; when
    // that fails, back to `before`, saying so, and false.
    bool openChangedDatabase(const DatabaseInUse& before);
    // The program's path named in the "Database" setting, once this workstation is registered there.
    void nameChangedDatabase();
    void changeStepDone(DatabaseChangeStep step) const;
    std::filesystem::path outsideProgram(const std::string& relative) const;
    bool startOutsideProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    void openWebPage(const std::string& address, bool fullStop);
    void buildTabs(const std::string& patientId, bool includeArchived, const char* errorPrefix);

    CPatientSet* patients_;
    CClaimSet* claims_;
    Hooks hooks_;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    CPatientInfoPropPage* patientPage_ = nullptr;
    CPatientPayerPropPage* payersPage_ = nullptr;
    CClaimDefaultsView* physicianPage_ = nullptr;
    std::unique_ptr<CPayerSet> ownPayers_;
    CPayerSet* payers_ = nullptr;
    std::map<int, QWidget*> pages_;
    std::map<int, QAction*> actions_;
    int currentPage_ = 0;
    int prevTab_ = 0;
    bool newPatient_ = true;
    bool switchingTabs_ = false;
    std::string templatePatientID_ = "-1";
    // Set once the accounting transfer program was started: the next load reads the patients again.
    bool requeryPatients_ = false;
    std::filesystem::path programFolder_;
    QString title_;
    bool firstDisplayDone_ = false;
    // The focus, and the focused field's selection, which Cut and Copy follow.
    QMetaObject::Connection focusWatch_;
    QMetaObject::Connection focusedSelection_;
};
