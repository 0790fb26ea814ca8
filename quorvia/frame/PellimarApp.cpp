// The application object: start-up in the fixed order of its steps, shut-down, and the
// application-wide commands.
#include "quorvia/frame/PellimarApp.h"

#include "platform/db/DatabaseRepair.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/types/DateValue.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/admin/AutoFillDlg.h"
#include "shared/ui/PasswordDlg.h"
#include "quorvia/admin/ProgramSetup.h"
#include "quorvia/admin/automation/DocumentAutomation.h"
#include "quorvia/admin/ProgramPassword.h"
#include "quorvia/admin/UserLoginDlg.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/ClaimPageHooks.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/engine/Recurring.h"
#include "quorvia/claims/recurring/RecurringClaims.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/controls/SplashWindow.h"
#include "quorvia/controls/TipOfDayDlg.h"
#include "quorvia/db/AutoFillLists.h"
#include "quorvia/db/CleanExit.h"
#include "quorvia/db/DatabaseBackup.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/PracticeSetup.h"
#include "quorvia/db/ProgramLogs.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/edi/printimage/PrintImageRun.h"
#include "quorvia/edi/ui/ElectronicClaims.h"
#include "quorvia/edi/ui/SubmissionReportsDlg.h"
#include "quorvia/edi/ui/TerminalDlg.h"
#include "quorvia/frame/AboutDlg.h"
#include "quorvia/frame/DatabaseLocator.h"
#include "quorvia/frame/ExchangeHooks.h"
#include "quorvia/frame/HelpMap.h"
#include "quorvia/frame/MainFrame.h"
#include "quorvia/frame/OptionsHooks.h"
#include "quorvia/frame/PellimarDoc.h"
#include "quorvia/print/ClaimFormCommands.h"
#include "quorvia/print/ReportPreviewDlg.h"
#include "quorvia/print/ReportsDlg.h"
#include "quorvia/mainview/MainView.h"
#include "quorvia/frame/SingleInstance.h"
#include "quorvia/libraries/LibraryHooks.h"
#include "quorvia/libraries/io/LegacyCodeFiles.h"
#include "shared/IniFile.h"
#include "shared/ProgramSettings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

CPellimarApp* theApp = nullptr;

StartupUi& currentStartupUi() {
    static StartupUi ui = DefaultStartupUi();
    return ui;
}

const char* const KnownCauses =
    "\n\nHere are the known causes for this error (listed in most common order):\n1. Other users are in Quorvia "
    "using the database.\n2. The database is marked as read only (files copied directly from a CD are normally "
    "marked read only).\n3. You do not have permission to updated the database file.\n4. You are not opening an "
    "Quorvia database.\n5. The database is corrupted or not an Access 97 database.\n6. The database is password "
    "protected and the incorrect database password was given.\n\nPlease see the manual or help file in the "
    "troubleshooting section for more information.";

std::string replaceStars(std::string text) {
    std::replace(text.begin(), text.end(), '*', '\n');
    return text;
}

// The machine-wide copy of a first run: the database the machine's installation names, in the
// main program's Defaults under the machine's root.
void copyMachineWideDatabase() {
    if (GetProfileInt("Defaults", "RegCopied", 0) == 0) {
        CProgramSettings machine = MainProgramDefaults();
        machine.RootKey(kLocalMachineRootKey);
        // A machine without a machine-wide key is the ordinary case here: nothing to copy.
        if (machine.KeyExists()) {
            const std::string database = machine.ReadEntry("Database", "");
            if (!database.empty()) {
                WriteProfileString("Defaults", "Database", database);
            } else {
                qv::Message message;
                message.text = "The system cannot find the file specified.";
                message.caption = "Error";
                message.icon = qv::MessageIcon::Information;
                qv::messages().show(message);
            }
            WriteProfileInt("Defaults", "DBUpdated", 5);
        }
        WriteProfileInt("Defaults", "RegCopied", 1);
    }
}

// What start-up reads of the profile first: the machine-wide database of a first run, the
// contacts the About box shows and whether claim forms print the claim's number.
void readProgramProfile() {
    ProgramState& program = Program();
    copyMachineWideDatabase();
    program.salesContact = replaceStars(GetProfileString("VAR", "SALESCONTACT",
                                                         "Orvel Consulting*Sales*sales@orvel-consulting.example"));
    program.supportContact = replaceStars(GetProfileString("VAR", "SUPPORTCONTACT",
                                                           "Orvel Consulting*Support*support@orvel-consulting.example"));
    program.printClaimId = GetProfileInt("Defaults", "PrintClaimID", 0);
}

// The splash window, and what the screen must offer before any window is drawn.
bool checkDisplay() {
    if (GetProfileInt("Exports", "ExportAll", 0) != 1) CSplashWindow::EnableSplashScreen(true);

    // The control look comes from the application's style; without one nothing can be drawn.
    if (QApplication::style() == nullptr) {
        ProgramBox("Error Starting Program.");
        ProgramBox("Could not load the 3D Controls.");
        return false;
    }

    const StartupUi& ui = currentStartupUi();
    if (!ScreenWideEnough(ui.screenWidth ? ui.screenWidth() : 0)) {
        ProgramBox("This program requires 800x600 screen resolution or higher.  Please adjust your display settings and try "
            "again.");
        return false;
    }
    return true;
}

}  // namespace

// ---- command line ----

void CPellimarCommandLineInfo::ParseParam(const std::string& param, bool /*isFlag*/, bool /*isLast*/) {
    if (param == "CheckDatabase") Program().checkDatabase = true;
}

void CPellimarCommandLineInfo::ParseArguments(const QStringList& arguments, std::istream& standardInput) {
    if (qv::takeDatabasePasswordFromEnvironment()) SetDatabasePassword(qv::heldDatabasePassword());
    std::vector<std::string> params;
    for (const QString& argument : arguments) params.push_back(argument.toStdString());
    // The suite's one reader of the switch; this program alone still takes a written password.
    if (qv::takeDatabasePasswordFromArguments(params, standardInput, qv::WrittenPassword::Taken) !=
        qv::PasswordArgument::None) {
        SetDatabasePassword(qv::heldDatabasePassword());
    }
    CPellimarCommandLineInfo info;
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string param = params[i];
        const bool isFlag = !param.empty() && (param[0] == '/' || param[0] == '-');
        if (isFlag) param.erase(0, 1);
        info.ParseParam(param, isFlag, i + 1 == params.size());
    }
}

bool CPellimarCommandLineInfo::HasAutomationSwitch(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument.size() < 2 || (argument[0] != QLatin1Char('/') && argument[0] != QLatin1Char('-'))) continue;
        const QString name = argument.mid(1);
        if (name.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// ---- windows start-up asks through ----

StartupUi DefaultStartupUi() {
    StartupUi ui;
    ui.userLogin = []() -> std::optional<std::pair<std::string, std::string>> {
        CUserLoginDlg dialog;
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return std::make_pair(dialog.m_strUserName.toStdString(), dialog.m_strPassword.toStdString());
    };
    ui.askPassword = [](const std::string& prompt) -> std::optional<std::string> {
        CPasswordDlg dialog;
        dialog.SetPrompt(QString::fromStdString(prompt));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.GetPassword().toStdString();
    };
    ui.followupQuestion = [](const std::string& text) {
        return ExtMessageBox(nullptr, QString::fromStdString(text), QStringLiteral("Followup Report"),
                             MB_YESNO | MB_ICONQUESTION | EMB_DONT_ASK_AGAIN);
    };
    ui.tipAtStartup = [](QWidget* parent) {
        CTipOfDayDlg dialog(parent);
        if (dialog.m_bStartup) dialog.exec();
    };
    ui.screenWidth = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->geometry().width() : 0;
    };
    ui.programSetup = [](QWidget* parent) { RunProgramSetup(parent); };
    ui.reportPreview = ShowReportRequest;
    return ui;
}

StartupUi SetStartupUi(StartupUi ui) {
    std::swap(ui, currentStartupUi());
    return ui;
}

bool ScreenWideEnough(int width) {
    return width >= 700;
}

// ---- application object ----

CPellimarApp* PellimarApp() {
    return theApp;
}

CPellimarApp::CPellimarApp(QStringList arguments) : arguments_(std::move(arguments)) {
    theApp = this;
}

CPellimarApp::~CPellimarApp() {
    frame_.reset();
    document_.reset();
    if (theApp == this) theApp = nullptr;
}

QPrinter& CPellimarApp::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>();
        // The claim form is a US Letter form, whatever the machine's locale would choose.
        printer_->setPageSize(QPageSize(QPageSize::Letter));
    }
    return *printer_;
}

bool CPellimarApp::InitInstance() {
    // The wait cursor for the whole of start-up, ended on every way out.
    qv::ui::WaitCursor wait;
    return runStartup();
}

// Start-up in its fixed order; a step that fails ends it.
bool CPellimarApp::runStartup() {
    installProgramHooks();
    readProgramProfile();
    if (!becomeTheOnlyCopy()) return false;
    CPellimarCommandLineInfo::ParseArguments(arguments_, std::cin);
    if (!openAndUpgradeDatabase()) return false;
    if (!identifyUser()) return false;
    if (!checkDisplay()) return false;
    if (!openSharedConnection()) return false;
    if (!checkProgramPassword()) return false;
    if (!RegisterComputer()) return false;
    firstRunSetup();
    if (!showMainWindow()) return false;
    runStartupChores();
    return true;
}

void CPellimarApp::installProgramHooks() {
    // Recordsets that find the shared connection closed open the program's database.
    SetDatabaseLocationSource([] { return DatabaseLocation{Program().databasePath, Program().databasePassword}; });
    SetBackupHooks({[](const std::string& line) { WriteDBLocationLog(line); },
                    [](const std::string& path) { SetDatabasePathInMemory(path); }});
    SetExtMessageBoxHelpHandler([this](unsigned id) {
        if (id == 0) OpenHelpPage(std::nullopt);
        else WinHelp(id, 1);
    });
}

// One copy per user: a second start brings the running copy's window to the front and ends.
bool CPellimarApp::becomeTheOnlyCopy() {
    if (!IsFirstInstance()) return false;
    if (!instance_->listen([this] {
            if (!frame_) return;
            QWidget* target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : frame_.get();
            if (frame_->isMinimized()) frame_->showNormal();
            target->show();
            target->raise();
            target->activateWindow();
        })) {
        // Ending without a word would look like a start that failed for no reason.
        const std::string problem = instance_->problem().toStdString();
        std::cerr << "quorvia: " << problem << '\n';
        ProgramBox(problem, qv::MessageButtons::Ok, qv::MessageIcon::Error);
        return false;
    }
    classRegistered_ = true;
    return true;
}

bool CPellimarApp::openAndUpgradeDatabase() {
    ProgramState& program = Program();
    if (!OpenAndVerifyDatabase()) {
        if (!program.databasePath.empty()) {
            ProgramBox("Could not open a valid database! \n\nCurrent Database Filename:\n" + program.databasePath + KnownCauses);
        }
        return false;
    }
    databaseFound_ = true;

    UpdateDBSettings upgrade;
    upgrade.databasePath = program.databasePath;
    upgrade.databasePassword = program.databasePassword;
    upgrade.backupDatabaseToZip = [](std::string& name) { return BackupDatabaseToZip(name); };
    if (!UpdateDB(upgrade)) {
        ProgramBox("Could not update database! \n\nDatabase Filename:\n" + program.databasePath + KnownCauses);
        return false;
    }

    if (GetProfileString("Defaults", "PreviousDatabase", "") != program.databasePath) {
        WriteDBLocationLog(program.databasePath);
    }
    return true;
}

// Who works: the log-on name, the log-in when user security is on, and the patient group.
bool CPellimarApp::identifyUser() {
    ProgramState& program = Program();
    logonName_ = LogonUserName();
    program.logonName = logonName_;
    program.programUserName = logonName_;
    if (!logIn()) return false;

    if (program.programUserName.empty()) program.programUserName = "UNKNOWN";
    SetCurrentContract(GetProfileString("Defaults", "ContractID", "0"));
    contractSet_ = true;
    return true;
}

// The shared connection opens now, with the database password, so that the program password
// and the workstation row are read and written through it.
bool CPellimarApp::openSharedConnection() {
    ProgramState& program = Program();
    document_ = std::make_unique<CPellimarDoc>();
    try {
        if (!SharedDatabase().isOpen()) {
            SharedDatabase().open(program.databasePath, SharedDatabaseOptions(program.databasePassword));
        }
        program.programPassword = ReadProgramPassword(&SharedDatabase());
    } catch (const qv::DbError& error) {
        ProgramBox("OnNewDocument, OpenDatabase: " + error.description());
        WriteProfileInt("Defaults", "DBUpdated", 0);
        return false;
    }
    return true;
}

// The frame with the main view on the document's recordsets, the one-time imports, and the
// Tip of the Day.
bool CPellimarApp::showMainWindow() {
    ProgramState& program = Program();
    frame_ = std::make_unique<CMainFrame>(this);
    if (!document_->OnNewDocument()) {
        WriteProfileInt("Defaults", "DBUpdated", 0);
        return false;
    }
    auto* view = new CMainView(&document_->m_PatientSet, &document_->m_ClaimSet, frame_.get(), &document_->m_PayerSet);
    frame_->InstallMainView(view);
    installViewHooks(view);
    InstallPrintImageExport();
    view->OnInitialUpdate();
    ImportLegacyCodeFilesOnce(SharedDatabase(), program.databaseFolder);
    importLegacyAutoFill();
    qApp->installEventFilter(this);
    frame_->show();
    if (document_->m_Automation) document_->m_Automation->ConnectToManager(program.options.documentManager);

    ShowTipAtStartup(arguments_);
    return true;
}

// What follows once the window is up: the printer of the last run, the report window, the
// follow-up question and the recurring claims due.
void CPellimarApp::runStartupChores() {
    // The printer selection loads the print system: made here only when there is a printer to
    // restore, else when first used (at the latest at shut-down, which saves its name).
    const std::string lastPrinter = GetProfileString("Defaults", "Last Printer", "");
    if (!lastPrinter.empty() && lastPrinter != "Error") RestoreLastPrinter(lastPrinter, printer());
    printerRestored_ = true;

    if (const auto preview = currentStartupUi().reportPreview) {
        qv::InstallReportViewer([this, preview](const qv::ReportRequest& request) { preview(request, &printer()); });
        reportViewerInstalled_ = true;
    }
    followupReminder();
    recurringClaimsCheck();
}

void CPellimarApp::installViewHooks(CMainView* view) {
    CMainView::Hooks hooks;
    hooks.closeDatabase = [this] { return document_->CloseDatabase(); };
    hooks.openDatabase = [this] { return document_->OpenDatabase(); };
    hooks.verifyDatabase = [] { return OpenAndVerifyProgramDatabase(); };
    // The claim page, once installed below: a claim printed or exported from it shows its new status.
    auto claimPage = std::make_shared<CClaimPage*>(nullptr);
    // Electronic Claims, from the Claim menu and from the menu bar; a claim double-clicked in its
    // list is then shown. The page on screen is saved first, so that the export takes what the
    // clerk sees, and the claim is read again after, as the export marks it.
    auto electronicClaims = [this, view, claimPage] {
        if (!view->SaveCurrentView()) return;
        const std::optional<ClaimToShow> shown =
            RunElectronicClaims(frame_.get(), [](int dialogId) { OpenHelpPage(HelpTopicForDialog(dialogId)); });
        const long claimId = view->SelectedClaimID();
        if (*claimPage != nullptr && view->CurrentPage() == CClaimPage::IDD && claimId > 0) {
            (*claimPage)->LoadClaim(document_->m_PatientSet.m_PatientID, claimId, false);
        }
        if (shown) view->LoadPatient(std::to_string(shown->patientId), true);
    };
    hooks.commands[CMainView::ID_ELECTRONIC_CLAIMS] = electronicClaims;
    hooks.commands[CMainView::ID_ELECTRONIC_CLAIMS_BAR] = electronicClaims;
    hooks.commands[CMainView::ID_TERMINAL] = [this] { RunTerminalProgram(frame_.get(), printer()); };
    // Print and Print Preview: the claim on the claim form, or the patient sheet. Ctrl and Shift
    // held as Print is chosen multiply the printed units.
    auto printClaimForm = [this, view, claimPage](bool preview) {
        const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
        const bool multiplyUnits = !preview && keys.testFlag(Qt::ControlModifier) && keys.testFlag(Qt::ShiftModifier);
        if (!view->SaveCurrentView()) return;
        ClaimFormCommand command;
        command.page = view->CurrentPage();
        command.claimId = view->SelectedClaimID();
        command.claimHasLines = *claimPage != nullptr && (*claimPage)->Entry().lines.lineCount() > 0;
        command.patientId = document_->m_PatientSet.m_PatientID;
        command.preview = preview;
        command.multiplyUnits = multiplyUnits;
        const bool printed = RunClaimFormCommand(frame_.get(), printer(), command);
        if (printed && !preview && *claimPage != nullptr && command.page == CClaimPage::IDD && command.claimId > 0) {
            (*claimPage)->LoadClaim(command.patientId, command.claimId, false);
        }
    };
    hooks.commands[CMainView::ID_FILE_PRINT] = [printClaimForm] { printClaimForm(false); };
    hooks.commands[CMainView::ID_FILE_PRINT_PREVIEW] = [printClaimForm] { printClaimForm(true); };
    hooks.commands[CMainView::ID_SELECT_CLAIMS_TO_PRINT] = [this, view] {
        RunSelectClaimsToPrint(frame_.get(), printer(),
                               {[view] { return view->SaveCurrentView(); }, [view] { view->OnAddPatient(); }});
    };
    hooks.commands[CMainView::ID_PRINTER_ADJUSTMENT] = [this] { RunPrinterAdjustment(frame_.get(), printer()); };
    hooks.reports = [this](long patientId, long claimId) {
        CReportsDlg dialog(frame_.get());
        dialog.m_nPatientID = patientId;
        dialog.m_nClaimID = claimId;
        dialog.SetPrinter(&printer());
        dialog.SetSubmissionPicker([this](const std::string& groupId) -> std::optional<CReportsDlg::Submission> {
            CSubmissionReportsDlg pick(frame_.get());
            pick.SetContractID(groupId);
            pick.OnInitDialog();
            if (pick.exec() != QDialog::Accepted) return std::nullopt;
            return CReportsDlg::Submission{pick.ChosenFileName(), pick.ChosenBatchNumber()};
        });
        dialog.exec();
    };
    AddLibraryHooks(hooks, view);
    AddOptionsHooks(hooks, view, &document_->m_PatientSet);
    AddExchangeHooks(hooks);
    AddDocumentAutomation(hooks, *document_, frame_.get(), view);
    *claimPage = AddClaimPageHooks(hooks, view, document_->m_PatientSet, SharedDatabase());
    view->SetHooks(std::move(hooks));
}

bool CPellimarApp::logIn() {
    ProgramState& program = Program();
    CIniFile rules;
    rules.SetPath(SettingsIniPath(program.databaseFolder));
    rules.ReadFile();
    CUserSecurity& security = UserSecurity();
    switch (GetLoginMode(rules)) {
    case LoginMode::SecurityOff:
        security.bSecurityEnabled = false;
        return true;
    case LoginMode::NoLogin:
        security.bSecurityEnabled = true;
        return true;
    case LoginMode::QuorviaLogin: {
        const StartupUi& ui = currentStartupUi();
        const auto typed = ui.userLogin ? ui.userLogin() : std::nullopt;
        if (!typed) {
            WriteAccessLog(logonName_, program.programUserName, "Login with Quorvia user name cancelled.");
            return false;
        }
        program.programUserName = typed->first;
        if (!security.CheckUser(typed->first, typed->second)) {
            ProgramBox("Incorrect Login.  The program will now close.");
            WriteAccessLog(logonName_, program.programUserName, "Incorrect password or Quorvia user name.  Access Denied.");
            return false;
        }
        WriteAccessLog(logonName_, program.programUserName, "Login with Quorvia user name successful.  Opening Program");
        return true;
    }
    case LoginMode::WindowsLogin:
        if (!security.CheckWindowsUser(program.programUserName)) {
            WriteAccessLog(logonName_, program.programUserName, "Windows user name not found.  Access Denied.");
            ProgramBox("'" + program.programUserName +
                "' login name was not found in the Quorvia user list.  The program will now close.");
            return false;
        }
        WriteAccessLog(logonName_, program.programUserName, "Login with Windows user name successful.");
        return true;
    }
    return false;
}

bool CPellimarApp::checkProgramPassword() {
    ProgramState& program = Program();
    const CUserSecurity& security = UserSecurity();
    if (ProgramPasswordPromptNeeded(security, program.programPassword, program.databasePassword)) {
        const StartupUi& ui = currentStartupUi();
        const auto typed =
            ui.askPassword ? ui.askPassword("Quorvia is password protected.  Please enter the password below.")
                           : std::nullopt;
        if (!typed) {
            ProgramBox("You must enter the correct password to open Quorvia.\n\nClosing program.");
            WriteAccessLog(logonName_, program.programUserName, "Login cancelled.");
            return false;
        }
        if (!ProgramPasswordMatches(*typed, program.programPassword)) {
            ProgramBox("Incorrect password, access denied.\n\nClosing program.");
            WriteAccessLog(logonName_, program.programUserName, "Incorrect password.  Access Denied.");
            return false;
        }
        RenewProgramPasswordHash(*typed, program.programPassword, &SharedDatabase());
        WriteAccessLog(logonName_, program.programUserName, "Login successful.  Opening Program.");
    } else if (!security.bSecurityEnabled) {
        WriteAccessLog(logonName_, program.programUserName, "Quorvia opened.");
    }
    return true;
}

void CPellimarApp::importLegacyAutoFill() { ImportAutoFill(qv::programFolder()); }

void CPellimarApp::firstRunSetup() {
    if (GetProfileInt("Defaults", "FirstRun", 0) != 0) return;
    // The wizard sets up the practice, which lives in the shared database: a workstation that
    // joins a database another one set up has nothing of its own to enter there.
    bool practiceThere = false;
    try {
        practiceThere = PracticeAlreadySetUp(SharedDatabase());
    } catch (const qv::DbError&) {
        // Unreadable here: the wizard is offered, as to a new practice.
    }
    if (practiceThere) {
        WriteProfileInt("Defaults", "FirstRun", 1);
        return;
    }
    // The wizard edits the first group; whether it was finished or cancelled, it is not offered again.
    SetCurrentContract("0");
    if (const auto& setup = currentStartupUi().programSetup) setup(nullptr);
    WriteProfileInt("Defaults", "FirstRun", 1);
    SetCurrentContract("0");
}

void CPellimarApp::followupReminder() {
    // Without a report viewer the reminder's Yes could lead nowhere, so it is not shown at all.
    if (!qv::ReportsAvailable()) return;
    const StartupUi& ui = currentStartupUi();
    if (GetProfileInt("Defaults", "ShowFollowupReport", 1) == 0) return;
    long count = 0;
    try {
        qv::Statement query = SharedDatabase().prepare(
            "SELECT COUNT(*) FROM \"Claim Form Table\" WHERE \"dtmFollowUp\" <= ?1");
        query.bind(1, qv::DateValue::now().toIsoDateTime());
        if (query.step()) count = static_cast<long>(query.getInt64(0));
    } catch (const qv::DbError& error) {
        ProgramBox("Quorvia: Check for followups: " + error.description());
        return;
    }
    if (count == 0) return;
    char text[256];
    std::snprintf(text, sizeof text,
                  "You have %ld claims to followup on.  Do you want to view the claims for followup?", count);
    const int result = ui.followupQuestion ? ui.followupQuestion(text) : IDNO;
    if ((result & EMB_DONT_ASK_AGAIN) != 0) WriteProfileInt("Defaults", "ShowFollowupReport", 0);
    if ((result & 0x0F) == IDYES) {
        qv::ReportRequest request;
        request.reportFile = Program().databaseFolder + "Followup.Special.rpt";
        request.selection = "{Claim Form Table.dtmFollowUp} <= CurrentDate";
        qv::ShowReport(request);
    }
}

void CPellimarApp::recurringClaimsCheck() {
    claims::CheckRecurringClaimsAtStartup(SharedDatabase(), [this] {
        CRecurringClaims dialog(SharedDatabase(), frame_.get());
        dialog.exec();
    });
}

int CPellimarApp::ExitInstance() {
    // The viewer prints on this application's printer, so it goes with the application.
    if (reportViewerInstalled_) qv::InstallReportViewer(nullptr);
    reportViewerInstalled_ = false;
    ProgramState& program = Program();
    // A copy that ended before it knew its database or group must not overwrite what the
    // running copy stored.
    if (contractSet_) WriteProfileString("Defaults", "ContractID", program.currentContract);
    WriteAccessLog(logonName_, program.programUserName, "Quorvia closed.");
    if (classRegistered_ && instance_) {
        instance_->release();
        classRegistered_ = false;
    }
    if (databaseFound_) UnRegisterComputer();
    if (printerRestored_ && GetProfileString("Defaults", "Last Printer", "") != "Error") {
        const QString name = printer().printerName();
        if (!name.isEmpty()) WriteProfileString("Defaults", "Last Printer", name.toStdString());
    }
    if (databaseFound_) WriteProfileString("Defaults", "PreviousDatabase", program.databasePath);
    if (qApp) qApp->removeEventFilter(this);
    frame_.reset();
    if (document_) document_->CloseDatabase();
    document_.reset();
    // Only a run that verified its database and wrote its last row ends cleanly; any other way
    // out leaves the next start to check the file.
    if (databaseFound_) MarkCleanExit(program.databasePath);
    return 0;
}

bool CPellimarApp::eventFilter(QObject* watched, QEvent* event) {
    if (CSplashWindow::PreTranslateAppMessage(event)) return true;
    return QObject::eventFilter(watched, event);
}

void CPellimarApp::WinHelp(unsigned long data, unsigned command) {
    if (command != 1) return;
    OpenHelpPage(HelpTopicForDialog(static_cast<int>(data & 0xFFFF)));
}

std::string CPellimarApp::SetAutoFillPart(const std::string& text, int partIndex, const std::string& entry,
                                          const std::string& listName) {
    return ::SetAutoFillPart(text, partIndex, entry, listName);
}

void CPellimarApp::OnAppAbout() {
    CAboutDlg dialog(frame_.get());
    dialog.exec();
}

void CPellimarApp::OnTipOfTheDay() {
    CTipOfDayDlg dialog(frame_.get());
    dialog.exec();
}

void CPellimarApp::OnFilePrintSetup() {
    QPageSetupDialog dialog(&printer(), frame_.get());
    dialog.exec();
}

void CPellimarApp::OnFileNew() {
    if (document_) document_->OnNewDocument();
}

bool IsFirstInstance() {
    CPellimarApp* app = PellimarApp();
    if (app == nullptr) return false;
    // $QV_INSTANCE_DIR moves the guard (tests); the user's runtime folder otherwise.
    app->instance_ = std::make_unique<SingleInstance>(QString::fromLocal8Bit(qgetenv("QV_INSTANCE_DIR")));
    if (app->instance_->acquire()) return true;
    // Ending without a word looks like a start that failed; the running copy's window may also
    // stay behind others where the desktop refuses to hand it the focus.
    const std::string text =
        app->instance_->runningCopyAsked()
            ? "Quorvia is already running for this user; its window has been brought to the front."
            : "Quorvia is already running for this user, but it did not answer.  Wait until it has started, or "
              "close it, before starting it again.";
    std::cerr << "quorvia: " << text << '\n';
    ProgramBox(text, qv::MessageButtons::Ok, qv::MessageIcon::Information);
    app->instance_.reset();
    return false;
}

void ShowTipAtStartup(const QStringList& arguments) {
    if (CPellimarCommandLineInfo::HasAutomationSwitch(arguments)) return;
    const StartupUi& ui = currentStartupUi();
    if (ui.tipAtStartup) ui.tipAtStartup(PellimarApp() ? PellimarApp()->mainFrame() : nullptr);
}
