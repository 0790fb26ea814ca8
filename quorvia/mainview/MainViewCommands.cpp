// The view's command table: every menu command as a QAction carrying its id, its keys, and its
// availability by the user's rights and the selected tab.
#include "quorvia/mainview/MainView.h"

#include "quorvia/mainview/ClaimDefaultsView.h"

#include "quorvia/base/Profile.h"
#include "quorvia/base/UserSecurity.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QWidget>

namespace {

// One row of the command table. InstallCommands turns each row into one QAction and finds it again
// by id, so an id may stand in the table only once.
struct CommandSpec {
    int id;
    const char* menu;   // the menu it sits in; nullptr for a key-only command
    // May carry a tab and the key's name after the label; InstallCommands cuts that part off, and
    // the key that works is the one in keys.
    const char* text;
    // In the form QKeySequence reads, such as "Ctrl+F4"; nullptr gives the command no shortcut.
    const char* keys;
};

// Menus in the order they stand on the menu bar after File.
constexpr const char* Menus[] = {"&Edit", "&Patient", "&Claim", "&Libraries", "&Tools"};

// Rows of one menu appear in it in table order. The menu text must match an entry of Menus to the
// letter, ampersand included, because InstallCommands looks the menu up by it; an unknown name
// would yield a null menu and a crash on addAction.
constexpr CommandSpec Commands[] = {
    {CMainView::ID_EDIT_CUT, "&Edit", "Cu&t\tCtrl+X", "Ctrl+X"},
    {CMainView::ID_EDIT_COPY, "&Edit", "&Copy\tCtrl+C", "Ctrl+C"},
    {CMainView::ID_EDIT_PASTE, "&Edit", "&Paste\tCtrl+V", "Ctrl+V"},
    {CMainView::ID_NEW_PATIENT, "&Patient", "&New Patient\tF2", "F2"},
    {CMainView::ID_NEW_FROM_TEMPLATE, "&Patient", "New Patient using a &Template\tF3", "F3"},
    {CMainView::ID_FIND_PATIENT, "&Patient", "&Find Patient\tF4", "F4"},
    {CMainView::ID_FIND_BY_INSURED_ID, "&Patient", "Find Patient by Insured's &ID\tCtrl-F4", "Ctrl+F4"},
    {CMainView::ID_FIND_BY_ACCOUNT, "&Patient", "Find Patient by Account Num\tShift-F4", "Shift+F4"},
    {CMainView::ID_DELETE_PATIENT, "&Patient", "&Delete Patient", nullptr},
    {CMainView::ID_OPEN_GROUP, "&Patient", "&Open Group...", nullptr},
    {CMainView::ID_NEW_GROUP, "&Patient", "New &Group...", nullptr},
    {CMainView::ID_MOVE_PATIENT, "&Patient", "&Move Patient to New Group", nullptr},
    {CMainView::ID_COPY_PATIENT, "&Patient", "&Copy Patient to New Group", nullptr},
    {CMainView::ID_MAKE_TEMPLATE, "&Patient", "Ma&ke a New Patient Template", nullptr},
    {CMainView::ID_APPLY_TEMPLATE, "&Patient", "&Apply Template to Patient", nullptr},
    {CMainView::ID_CLAIM_ARCHIVES, "&Claim", "&Claim Archives...\tF5", "F5"},
    {CMainView::ID_NEW_CHARGES, "&Claim", "&Enter New Claim Charges...\tF6", "F6"},
    {CMainView::ID_DELETE_CLAIM, "&Claim", "&Delete Claim\tCtrl-D", "Ctrl+D"},
    {CMainView::ID_COPY_CLAIM, "&Claim", "Copy Claim to &Another Patient", nullptr},
    {CMainView::ID_FIND_CLAIM_BY_ID, "&Claim", "Find Claim by &ID\tCtrl-F5", "Ctrl+F5"},
    {CMainView::ID_FIND_PAYMENTS, "&Claim", "&Find Payments by Reference", "F9"},
    {CMainView::ID_RECURRING_REVIEW, "&Claim", "Review and Enter &Recurring Claims", nullptr},
    {CMainView::ID_RECURRING_MAKE, "&Claim", "&Make this Claim a Recurring Claim ", nullptr},
    {CMainView::ID_FILE_PRINT, "&Claim", "&Print...\tCtrl+P", "Ctrl+P"},
    {CMainView::ID_FILE_PRINT_PREVIEW, "&Claim", "Print Pre&view", nullptr},
    {CMainView::ID_SELECT_CLAIMS_TO_PRINT, "&Claim", "&Select Claims to Print", nullptr},
    {CMainView::ID_PRINTER_ADJUSTMENT, "&Claim", "Printer Ad&justment", nullptr},
    {CMainView::ID_REPORTS, "&Claim", "Repor&ts\tF8", "F8"},
    {CMainView::ID_ELECTRONIC_CLAIMS, "&Claim", "E&lectronic Claims...", nullptr},
    {CMainView::ID_PAYER_LIBRARY, "&Libraries", "&Payer Library", nullptr},
    {CMainView::ID_PHYSICIAN_LIBRARY, "&Libraries", "P&hysician/Facility Library", nullptr},
    {CMainView::ID_PROCEDURE_LIBRARY, "&Libraries", "P&rocedure Code Library", nullptr},
    {CMainView::ID_AUTHORIZATION_LIBRARY, "&Libraries", "A&uthorization Library", nullptr},
    {CMainView::ID_OTHER_CODE_LIBRARIES, "&Libraries", "Other &Code Libraries", nullptr},
    {CMainView::ID_AUTOFILL_LIBRARIES, "&Libraries", "&Auto Fill Libraries", nullptr},
    {CMainView::ID_CODE_LOOKUP, "&Libraries", "Code &Lookup\tF7", "F7"},
    {CMainView::ID_OPTIONS, "&Tools", "&Options...", nullptr},
    {CMainView::ID_BACKUP, "&Tools", "&Backup Data", nullptr},
    {CMainView::ID_RESTORE, "&Tools", "&Restore Data", nullptr},
    {CMainView::ID_TERMINAL, "&Tools", "&Terminal Program", nullptr},
    {CMainView::ID_EDISCOPE, "&Tools", "&Ediscope Analyzer...", nullptr},
    {CMainView::ID_EXIT, nullptr, "Exit", "F10"},
    {CMainView::ID_NEXT_TAB, nullptr, "Next Tab", "Ctrl+Tab"},
    {CMainView::ID_CHANGE_DATABASE, nullptr, "Change Database", "Ctrl+Alt+O"},
    {CMainView::ID_CLEAR_LOCKS, nullptr, "Clear Locks", "Ctrl+Alt+U"},
};

// The commands this view carries out itself; every other one needs the window a later part of
// the program installs through the hooks.
constexpr int OwnCommands[] = {CMainView::ID_NEW_PATIENT, CMainView::ID_DELETE_PATIENT, CMainView::ID_NEXT_TAB,
                               CMainView::ID_FIND_PATIENT, CMainView::ID_FIND_BY_INSURED_ID, CMainView::ID_FIND_BY_ACCOUNT,
                               CMainView::ID_EXIT,        CMainView::ID_EDIT_CUT,       CMainView::ID_EDIT_COPY,
                               CMainView::ID_EDIT_PASTE,  CMainView::ID_OPEN_GROUP,     CMainView::ID_NEW_GROUP,
                               CMainView::ID_MOVE_PATIENT, CMainView::ID_COPY_PATIENT,  CMainView::ID_FIND_CLAIM_BY_ID,
                               CMainView::ID_DELETE_CLAIM, CMainView::ID_COPY_CLAIM,    CMainView::ID_CLAIM_ARCHIVES,
                               CMainView::ID_CLEAR_LOCKS, CMainView::ID_QVLINK,         CMainView::ID_GLOBAL_OPTIONS,
                               CMainView::ID_AVAILITY,    CMainView::ID_EDISCOPE,       CMainView::ID_ANSI_837_REFERENCE,
                               CMainView::ID_ONLINE_KNOWLEDGE_BASE, CMainView::ID_ONLINE_TUTORIALS,
                               CMainView::ID_CHECK_FOR_UPDATES, CMainView::ID_MAKER_HOME_PAGE,
                               CMainView::ID_MAKE_TEMPLATE, CMainView::ID_NEW_FROM_TEMPLATE, CMainView::ID_APPLY_TEMPLATE};

// Gives nullptr when nothing has the focus or when the focused widget is not a QLineEdit, so
// callers test the result or have had it tested.
QLineEdit* focusedEdit() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

}  // namespace

// Builds the menus and actions and ties them to runCommand. It must run after the frame has put
// its own menus on the bar, since their number and order decide where everything goes, and after
// tabs_ exists, since the first UpdateCommands reads the selected tab.
void CMainView::InstallCommands(QMenuBar* menuBar) {
    // The view's menus go after File (the frame's first menu) and before Help (its last).
    QAction* before = menuBar->actions().size() > 1 ? menuBar->actions().back() : nullptr;
    // Keyed by std::string so that a lookup compares the text; equal literals in Menus and
    // Commands need not share an address.
    std::map<std::string, QMenu*> menus;
    for (const char* name : Menus) {
        auto* menu = new QMenu(QString::fromUtf8(name), menuBar);
        // Every menu goes in before the same action, which keeps the order of Menus. With a null
        // before, Qt appends instead.
        menuBar->insertMenu(before, menu);
        menus[name] = menu;
    }
    for (const CommandSpec& spec : Commands) {
        // "&New Patient\tF2" becomes "&New Patient"; the menu draws the key from the action's
        // shortcut, so keeping the tail would show it twice.
        auto* action = new QAction(QString::fromUtf8(spec.text).section('\t', 0, 0), this);
        action->setData(spec.id);
        if (spec.keys) {
            action->setShortcut(QKeySequence(QString::fromUtf8(spec.keys)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        if (spec.menu) {
            menus[spec.menu]->addAction(action);
        } else {
            // A shortcut works only while its action belongs to a widget, so a command without a
            // menu is added to the view itself.
            addAction(action);
        }
        // The id is captured by value, leaving the connection independent of the loop variable.
        connect(action, &QAction::triggered, this, [this, id = spec.id] { runCommand(id); });
        actions_[spec.id] = action;
    }
    // For the commands outside the table: they get no shortcut, and the caller's insert decides
    // where the action stands. Registering in actions_ is what lets UpdateCommands grey them like
    // the rest.
    auto addCommand = [this](int id, const QString& text, auto insert) {
        auto* action = new QAction(text, this);
        action->setData(id);
        insert(action);
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        actions_[id] = action;
    };
    // The administration program is offered only where it is installed, beside this program.
    if (std::filesystem::exists(outsideProgram("QvAdmin"))) {
        addCommand(ID_GLOBAL_OPTIONS, QStringLiteral("&Global Options..."),
                   [&](QAction* action) { menus["&Tools"]->insertAction(actions_[ID_OPTIONS], action); });
    }
    // The web pages head the frame's Help menu, before Help Topics.
    if (before && before->menu()) {
        QMenu* help = before->menu();
        // Null when the Help menu is still empty; the insertions below then append.
        QAction* topics = help->actions().value(0);
        const std::pair<int, const char*> pages[] = {
            {ID_ANSI_837_REFERENCE, "Online ANSI 837 &Reference"}, {ID_ONLINE_KNOWLEDGE_BASE, "Online &QvAnswer..."},
            {ID_ONLINE_TUTORIALS, "Online &Tutorials..."}, {ID_CHECK_FOR_UPDATES, "&Check for Updates..."}};
        for (const auto& [id, text] : pages) {
            addCommand(id, QString::fromUtf8(text), [&](QAction* action) { help->insertAction(topics, action); });
        }
        help->insertSeparator(topics);
    }
    // The commands on the menu bar itself, from position 5.
    QAction* fifth = menuBar->actions().value(5);
    auto onBar = [&](QAction* action) { menuBar->insertAction(fifth, action); };
    addCommand(ID_ELECTRONIC_CLAIMS_BAR, QStringLiteral("Electronic Claim&s!"), onBar);
    addCommand(ID_QVLINK, QStringLiteral("&QvLink!"), onBar);
    QString site = QString::fromStdString(GetProfileString("Defaults", "WebSite", "https://www.quorvia.com"));
    // Only the label is shortened: a lower-case scheme and the closing slashes go, while a path
    // after the host name stays.
    site.remove(QRegularExpression(QStringLiteral("^[a-z]+://"))).remove(QRegularExpression(QStringLiteral("/+$")));
    addCommand(ID_MAKER_HOME_PAGE, QStringLiteral("&") + site, onBar);
    // Read once, here: a change of the setting shows only when the menus are built again.
    if (GetProfileInt("Defaults", "AvailityRT", 0) != 0) addCommand(ID_AVAILITY, QStringLiteral("&Availity!"), onBar);
    // The commands follow the state they depend on as it changes (a greyed item is never just
    // stale): the selected tab, and the focused field with its selection for Cut, Copy and Paste.
    connect(tabs_, &QTabBar::currentChanged, this, &CMainView::UpdateCommands);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Just one edit is watched at a time. Without this, each field ever focused would keep
        // calling UpdateCommands, and returning to a field would connect it twice.
        disconnect(focusedSelection_);
        if (auto* edit = qobject_cast<QLineEdit*>(now)) {
            focusedSelection_ = connect(edit, &QLineEdit::selectionChanged, this, &CMainView::UpdateCommands);
        }
        // Runs for every kind of widget, so that Cut, Copy and Paste go grey when the focus leaves
        // a text field.
        UpdateCommands();
    });
    UpdateCommands();
}

// nullptr for an id that was not installed, such as ID_GLOBAL_OPTIONS where the administration
// program is absent.
QAction* CMainView::commandAction(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

// Answers in two stages: first whether the user's rights, the selected tab or the focused field
// allow the command, then whether anything is there to carry it out. Menus, shortcuts and
// OnReports all go by this one answer, so a new command's rule belongs here.
bool CMainView::IsCommandEnabled(int id) const {
    const int tab = tabs_->currentIndex();
    // A command without a case below needs no right and depends only on the second stage.
    bool allowed = true;
    switch (id) {
    case ID_NEW_PATIENT: case ID_NEW_FROM_TEMPLATE: case ID_MOVE_PATIENT: case ID_COPY_PATIENT: case ID_MAKE_TEMPLATE:
    case ID_APPLY_TEMPLATE: case ID_DELETE_PATIENT: case ID_NEW_GROUP: case ID_PAYER_LIBRARY: case ID_AUTOFILL_LIBRARIES:
    case ID_OPTIONS:
    // The physician, procedure and authorization libraries change libraries like the others.
    case ID_PHYSICIAN_LIBRARY: case ID_PROCEDURE_LIBRARY: case ID_AUTHORIZATION_LIBRARY:
        allowed = UserSecurity().Allows(UserPermission::PatientData);
        break;
    case ID_SELECT_CLAIMS_TO_PRINT: case ID_FILE_PRINT: case ID_FILE_PRINT_PREVIEW: case ID_PRINTER_ADJUSTMENT:
        allowed = UserSecurity().Allows(UserPermission::PrintClaims);
        break;
    case ID_REPORTS: allowed = UserSecurity().Allows(UserPermission::Reports); break;
    case ID_ELECTRONIC_CLAIMS: case ID_ELECTRONIC_CLAIMS_BAR: case ID_TERMINAL:
        allowed = UserSecurity().Allows(UserPermission::ElectronicClaims);
        break;
    case ID_OTHER_CODE_LIBRARIES: allowed = UserSecurity().Allows(UserPermission::CodeLibraries); break;
    // Changing the database and clearing every workstation's locks weigh as much as a restore.
    case ID_BACKUP: case ID_RESTORE: case ID_CHANGE_DATABASE: case ID_CLEAR_LOCKS:
        allowed = UserSecurity().Allows(UserPermission::BackupRestore);
        break;
    case ID_NEW_CHARGES: case ID_RECURRING_REVIEW: allowed = UserSecurity().Allows(UserPermission::ChargesEntry); break;
    // Strictly beyond the new charges tab, because only a saved claim can be copied. Making a
    // claim recurring, in the next case, is open on the new charges tab as well.
    case ID_COPY_CLAIM: allowed = tab > NewChargesTab && UserSecurity().Allows(UserPermission::ChargesEntry); break;
    case ID_RECURRING_MAKE: allowed = tab >= NewChargesTab && UserSecurity().Allows(UserPermission::ChargesEntry); break;
    case ID_DELETE_CLAIM: allowed = tab < NewChargesTab ? UserSecurity().Allows(UserPermission::ChargesEntry) : true; break;
    case ID_EDIT_CUT: {
        QLineEdit* edit = focusedEdit();
        allowed = edit && edit->hasSelectedText() && !edit->isReadOnly();
        break;
    }
    case ID_EDIT_COPY: {
        QLineEdit* edit = focusedEdit();
        allowed = edit && edit->hasSelectedText();
        break;
    }
    // The clipboard is not looked at: Paste is offered in any writable field, even with nothing to
    // paste.
    case ID_EDIT_PASTE: {
        QLineEdit* edit = focusedEdit();
        allowed = edit && !edit->isReadOnly();
        break;
    }
    default: break;
    }
    if (!allowed) return false;
    // These close the document's database, which only the program's frame can do.
    if (id == ID_BACKUP || id == ID_RESTORE || id == ID_CHANGE_DATABASE) return hooks_.closeDatabase && hooks_.openDatabase;
    if (id == ID_REPORTS) return static_cast<bool>(hooks_.reports);
    // A new claim needs the claim page.
    if (id == ID_NEW_CHARGES) return static_cast<bool>(hooks_.loadClaim);
    // The claim defaults page answers the code lookup itself while it is shown.
    if (id == ID_CODE_LOOKUP && physicianPage_ && currentPage_ == PagePhysician) return true;
    for (int own : OwnCommands) {
        if (own == id) return true;
    }
    // A command waiting for its window stays grey until a hook with its id is there. Adding the
    // hook refreshes nothing by itself; the item follows at the next UpdateCommands.
    return hooks_.commands.count(id) != 0;
}

// Runs on every change of tab, focus or text selection and asks the rule for each action, so
// IsCommandEnabled has to stay quick and free of side effects.
void CMainView::UpdateCommands() {
    for (const auto& [id, action] : actions_) action->setEnabled(IsCommandEnabled(id));
}

// Every installed action ends here. Commands with a handler return from the switch; those that
// break out of it are looked up among the hooks.
void CMainView::runCommand(int id) {
    // A key reaches here without a menu's refresh: the rule is asked again.
    if (!IsCommandEnabled(id)) return;
    switch (id) {
    case ID_REPORTS: OnReports(-1, -1, false); return;
    case ID_NEW_PATIENT: OnNewPatient(); return;
    case ID_FIND_PATIENT: OnFindPatient(); return;
    case ID_NEW_CHARGES: OnNewClaim(); return;
    case ID_FIND_BY_INSURED_ID: OnFindPatientByInsuredID(); return;
    case ID_FIND_BY_ACCOUNT: OnFindPatientByAccount(); return;
    case ID_DELETE_PATIENT: OnPatientDelete(); return;
    case ID_OPEN_GROUP: OnOpenGroup(); return;
    case ID_NEW_GROUP: OnFileNewcontract(); return;
    case ID_MOVE_PATIENT: OnMovePatient(); return;
    case ID_COPY_PATIENT: OnCopyPatient(); return;
    case ID_FIND_CLAIM_BY_ID: OnFindClaimByID(); return;
    case ID_DELETE_CLAIM: OnDeleteClaim(); return;
    case ID_COPY_CLAIM: OnCopyClaim(); return;
    case ID_CLAIM_ARCHIVES: OnClaimArchives(); return;
    case ID_BACKUP: OnBackupData(); return;
    case ID_RESTORE: OnRestoreData(); return;
    case ID_CHANGE_DATABASE: OnChangeDatabase(); return;
    case ID_CLEAR_LOCKS: OnClearRecordLocks(); return;
    case ID_QVLINK: OnQvLink(); return;
    case ID_MAKE_TEMPLATE: OnMakePatientTemplate(); return;
    case ID_NEW_FROM_TEMPLATE: OnNewPatientFromTemplate(); return;
    case ID_APPLY_TEMPLATE: OnPatientApplytemplate(); return;
    case ID_GLOBAL_OPTIONS: OnGlobalOptions(); return;
    case ID_AVAILITY: OnAvaility(); return;
    case ID_EDISCOPE: OnEdiscope(); return;
    case ID_ANSI_837_REFERENCE: OnAnsi837Reference(); return;
    case ID_ONLINE_KNOWLEDGE_BASE: OnOnlineKnowledgeBase(); return;
    case ID_ONLINE_TUTORIALS: OnOnlineTutorials(); return;
    case ID_CHECK_FOR_UPDATES: OnCheckForUpdates(); return;
    case ID_MAKER_HOME_PAGE: OnMakerHomePage(); return;
    // Wraps round: with four tabs, index 3 gives (3 + 1) % 4 = 0. The tab bar must hold at least
    // one tab, or the remainder would divide by zero.
    case ID_NEXT_TAB: tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count()); return;
    case ID_EXIT:
        // Hidden for the document manager, the program goes on: what the page holds is saved now.
        if (hooks_.managerExit && (!SaveCurrentView() || hooks_.managerExit())) return;
        // window() returns the view itself when it stands in no frame; then there is no window to
        // close.
        if (window() != this) window()->close();
        return;
    // The focused edit is used without a test in these three cases because IsCommandEnabled, asked
    // at the top of this call, has just found one.
    case ID_EDIT_CUT: focusedEdit()->cut(); return;
    case ID_EDIT_COPY: focusedEdit()->copy(); return;
    case ID_EDIT_PASTE: focusedEdit()->paste(); return;
    case ID_CODE_LOOKUP:
        // On the claim defaults page the lookup is answered by the page; anywhere else the break
        // leads to the hook for this id.
        if (physicianPage_ && currentPage_ == PagePhysician) return physicianPage_->OnCodeLookup();
        break;
    default: break;
    }
    const auto hook = hooks_.commands.find(id);
    if (hook != hooks_.commands.end()) hook->second();
    // The library window may have added or changed providers, so the pickers are read again once
    // the hook has returned.
    if (id == ID_PHYSICIAN_LIBRARY) reloadProviderPickers();
}

// Asks the rule itself because it can be called without runCommand; the test also makes sure
// hooks_.reports is set before it is called below. An ID of -1 means that no particular patient or
// claim was given, which is what the menu command passes.
void CMainView::OnReports(long patientId, long claimId, bool currentClaim) {
    if (!IsCommandEnabled(ID_REPORTS) || !SaveCurrentView()) return;
    // A claim ID given by the caller wins over the selected tab. With (-1, -1, true) on the tab of
    // claim 812 the hook gets -1 and 812; with false it gets -1 twice. The tab is read after the
    // save, so a number it gains by being saved is the one passed on.
    if (currentClaim && claimId == -1) claimId = SelectedClaimID();
    hooks_.reports(patientId, claimId);
}
