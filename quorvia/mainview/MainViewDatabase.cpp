// The main view's commands on the database as a whole: backup, restore, a change of location and
// clearing every workstation's patient locks. The first three take the database away from all
// users for a moment, so they first make sure this workstation is alone.
#include "quorvia/mainview/MainView.h"

#include "platform/db/DbError.h"
#include "platform/types/UserLocale.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/admin/BackupDlg.h"
#include "quorvia/admin/RestoreDlg.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/db/DatabaseLocation.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/PatientGroups.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/db/WorkstationSessions.h"
#include "quorvia/mainview/OtherMisc.h"
#include "quorvia/mainview/PatientInfoPropPage.h"
#include "quorvia/mainview/PatientPayerPropPage.h"
#include "quorvia/mainview/ViewMessages.h"

#include <QFileDialog>

#include <filesystem>
#include <optional>
#include <string>

using mainview::tell;

struct CMainView::DatabaseInUse {
    std::string path = Program().databasePath;
    std::string password = Program().databasePassword;
    GlobalOptions options = Program().options;
    std::string lastDifferent = GetProfileString("Defaults", "LastDifferentDatabase", "");
    int upgradeLevel = GetProfileInt("Defaults", "DBUpdated", -1);

    // Points the program at this database again, as the profile had it; opening it is the caller's.
    void restore() const {
        SetDatabasePath(path);
        SetDatabasePassword(password);
        Program().options = options;
        WriteProfileString("Defaults", "LastDifferentDatabase", lastDifferent);
        if (upgradeLevel != -1) WriteProfileInt("Defaults", "DBUpdated", upgradeLevel);
    }
};

namespace {

bool sameFile(const std::string& one, const std::string& other) {
    std::error_code ignored;
    return one == other || std::filesystem::equivalent(one, other, ignored);
}

// A change that did not take, told as one message: why, and where the program still works.
std::string stillWorkingOn(const std::string& problem, const std::string& path) {
    return problem + "\n\nQuorvia is still working on the database:\n\n" + path;
}

// The password that opens `path` made the program's (asked for when the one held does not open
// it); the reason, when the file was not opened.
std::optional<std::string> usePasswordOf(const std::string& path) {
    std::optional<std::string> password;
    try {
        password = PasswordOpening(path, Program().databasePassword);
    } catch (const qv::DbError& error) {
        return "Could not open the database:\n\n" + path + "\n\n" + error.description();
    }
    if (!password) return "The database\n\n" + path + "\n\nis password protected, and its password was not given.";
    SetDatabasePassword(*password);
    return std::nullopt;
}

}  // namespace

CMainView::Exclusive CMainView::ExclusiveTest() {
    if (!SaveCurrentView()) return Exclusive::Refused;
    OnAddPatient();
    CheckAndLockPatient(ReleaseAllLocks);
    return IsLockTableEmpty(true) ? Exclusive::Alone : Exclusive::PatientsOpenElsewhere;
}

bool CMainView::reopenAndRegister() {
    // The document's connection first, with the database's own password: registering on a
    // closed connection would open it without one.
    const bool opened = !hooks_.openDatabase || hooks_.openDatabase();
    if (opened && RegisterComputer()) return true;
    // Unregistered, this workstation's patient locks would be cleared by the next workstation
    // that starts, and two clerks could edit one patient.
    for (const auto& [id, page] : pages_) page->setEnabled(false);
    tell("This workstation could not be registered with the database:\n\n" + Program().databasePath +
         "\n\nOther workstations would not see which patients are open here, so patients cannot be opened.  "
         "Please exit Quorvia and start it again.");
    return false;
}

std::optional<std::string> CMainView::verifyAndUpgrade(const std::string& path) {
    if (!hooks_.verifyDatabase || !hooks_.verifyDatabase()) {
        return "Could not open a valid database! \n\nDatabase Filename:\n" + path + DatabaseKnownCauses;
    }
    if (!UpgradeCurrentDatabase()) return "Could not update database! \n\nDatabase Filename:\n" + path + DatabaseKnownCauses;
    return std::nullopt;
}

bool CMainView::openChangedDatabase(const DatabaseInUse& before) {
    const std::string path = Program().databasePath;
    const bool opened = hooks_.openDatabase && hooks_.openDatabase();
    if (opened && RegisterComputer()) {
        changeStepDone(DatabaseChangeStep::Registered);
        return true;
    }
    if (opened) hooks_.closeDatabase();
    before.restore();
    if (reopenAndRegister()) tell(stillWorkingOn("Could not open the database:\n\n" + path, before.path));
    return false;
}

void CMainView::nameChangedDatabase() {
    const std::string path = Program().databasePath;
    const std::string current = GetProfileString("Defaults", "Database", "");
    if (path.empty() || current == path) return;
    if (current != GetProfileString("Defaults", "LastDifferentDatabase", "")) {
        WriteProfileString("Defaults", "LastDifferentDatabase", current);
    }
    SetDatabasePath(path);
    changeStepDone(DatabaseChangeStep::Named);
}

void CMainView::changeStepDone(DatabaseChangeStep step) const {
    if (hooks_.databaseChangeStep) hooks_.databaseChangeStep(step);
}

void CMainView::reloadAfterDatabaseChange() {
    SetCurrentContract("0");
    patientPage_->LoadAutoFillLists();
    payersPage_->MiscPage()->LoadLibraryNames();
    OnAddPatient();
    reloadProviderPickers();
}

void CMainView::OnBackupData() {
    switch (ExclusiveTest()) {
    case Exclusive::Refused: return;
    case Exclusive::PatientsOpenElsewhere:
        tell("Not all users have exited the program.  Please have everyone exit the program before backing up the "
             "database.\n\nPlease exit from Quorvia Appointment Scheduler if opened.\n\nBackup Message 1: Patient "
             "Record(s) Locked");
        return;
    case Exclusive::Alone: break;
    }
    UnRegisterComputer();
    if (!IsUserTableEmpty()) {
        tell("Not all users have exited the program.  Please have everyone exit any program using the Quorvia database "
             "before backing up the database.\n\nPlease exit from Quorvia Appointment Scheduler if opened.\n\nBackup "
             "Message 2: Additional User Records");
        RegisterComputer();
        return;
    }
    if (!hooks_.closeDatabase || !hooks_.closeDatabase()) {
        tell("Could not close the database for backup!\n\nBackup Message 3");
        RegisterComputer();
        return;
    }
    std::optional<std::string> archive;
    if (hooks_.runBackup) {
        archive = hooks_.runBackup();
    } else {
        CBackupDlg backup(this);
        if (backup.exec() == QDialog::Accepted) archive = backup.GetFileName().toStdString();
    }
    reopenAndRegister();
    OnAddPatient();
    if (!archive) {
        tell("The data has NOT been backed up.", qv::MessageIcon::Information);
        return;
    }
    tell("The data has been backed up to:\n\n" + *archive, qv::MessageIcon::Information);
    const std::string when = qv::locale::formatDateTime(qv::DateValue::now());
    WriteProfileString("Defaults", "LastBackup", when);
    ExecuteQuery(SharedDatabase(), R"(UPDATE "Reg Table" SET "LastBackup" = ?1)", {when});
}

void CMainView::OnRestoreData() {
    switch (ExclusiveTest()) {
    case Exclusive::Refused: return;
    case Exclusive::PatientsOpenElsewhere:
        tell("Not all users have exited the program.  Please have everyone exit the program before restoring the "
             "database.\n\nRestore Message 1");
        return;
    case Exclusive::Alone: break;
    }
    UnRegisterComputer();
    if (!IsUserTableEmpty()) {
        tell("Not all users have exited the program.  Please have everyone exit any program using the Quorvia database "
             "before restoring the database.\n\nRestore Message 2");
        RegisterComputer();
        return;
    }
    // Alone, this workstation registers again at once: a restore into another file leaves this one
    // only after the restored file holds the row and the "Database" setting names it.
    RegisterComputer();
    if (!hooks_.closeDatabase || !hooks_.closeDatabase()) {
        tell("Could not close the database for restore!\n\nRestore Message 3");
        return;
    }
    for (const auto& [id, page] : pages_) page->setEnabled(false);
    const DatabaseInUse before;
    bool restored = false;
    if (hooks_.runRestore) {
        restored = hooks_.runRestore();
    } else {
        CRestoreDlg restore(this);
        restored = restore.exec() == QDialog::Accepted;
    }
    // The restore points the program at the restored database and the password it was restored
    // with. Restored beside the one the program had, that one is still there to go back to;
    // restored over it, there is nothing else to open.
    bool wentBack = false;
    if (restored && !Program().databasePath.empty()) {
        const std::string path = Program().databasePath;
        std::optional<std::string> problem = usePasswordOf(path);
        if (!problem) problem = verifyAndUpgrade(path);
        if (problem && !sameFile(path, before.path)) {
            before.restore();
            tell(stillWorkingOn(*problem, before.path));
            wentBack = true;
        } else if (problem) {
            tell(*problem);
        }
    }
    const bool registered = reopenAndRegister();
    const std::string now = Program().databasePath;
    if (restored && !wentBack && !now.empty() && !sameFile(now, before.path)) {
        if (registered) changeStepDone(DatabaseChangeStep::Registered);
        nameChangedDatabase();
        UnRegisterComputerFrom(before.path, before.password);
        changeStepDone(DatabaseChangeStep::Left);
    }
    reloadAfterDatabaseChange();
    if (restored && !wentBack) {
        if (!Program().databasePath.empty()) {
            tell("Data has been restored successfully!\nThe database location is:\n\n" + Program().databasePath,
                 qv::MessageIcon::Information);
        } else {
            tell("No database was found to restore!");
        }
    }
    if (!registered) return;
    for (const auto& [id, page] : pages_) page->setEnabled(true);
    patientPage_->setEnabled(UserSecurity().Allows(UserPermission::PatientData));
}

// The patient on screen stays open, and locked, and the workstation registered on the database
// it works on, until the chosen one has opened with its own password and proved usable: a change
// that fails leaves everything as it was. The chosen file is the program's in memory until this
// workstation is registered there; only then does the "Database" setting name it, and only then
// does the workstation leave the old file, so that a program killed at any moment is registered
// in the file the setting names.
void CMainView::OnChangeDatabase() {
    if (!SaveCurrentView()) return;
    std::string chosen;
    if (hooks_.chooseDatabaseFile) {
        chosen = hooks_.chooseDatabaseFile();
    } else {
        chosen = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("Billing database (*.mdb *.db)")).toStdString();
    }
    if (chosen.empty()) return;
    const DatabaseInUse before;
    if (const std::optional<std::string> problem = usePasswordOf(chosen)) {
        tell(stillWorkingOn(*problem, before.path));
        return;
    }
    SetDatabasePathInMemory(chosen);
    if (const std::optional<std::string> problem = verifyAndUpgrade(chosen)) {
        before.restore();
        tell(stillWorkingOn(*problem, before.path));
        return;
    }
    // From here this workstation leaves the database it had: its patient there goes.
    OnAddPatient();
    CheckAndLockPatient(ReleaseAllLocks);
    if (!hooks_.closeDatabase || !hooks_.closeDatabase()) {
        before.restore();
        tell(stillWorkingOn("Could not close the database!", before.path));
        return;
    }
    if (openChangedDatabase(before)) {
        nameChangedDatabase();
        if (!sameFile(chosen, before.path)) {
            UnRegisterComputerFrom(before.path, before.password);
            changeStepDone(DatabaseChangeStep::Left);
        }
    }
    reloadAfterDatabaseChange();
}

void CMainView::BackupReminder() {
    if (GetProfileInt("Defaults", "LastBackupDontAsk", 0) != 0) return;
    std::string last;
    try {
        qv::Database& db = patients_->GetDatabase();
        qv::Statement row = db.prepare(R"(SELECT "LastBackup" FROM "Reg Table" WHERE "ProgID" = 'QuorviaPL')");
        if (row.step()) {
            last = row.getOptionalText(0).value_or("");
            row.reset();
            // A database never backed up starts its week now.
            if (last.empty()) {
                last = qv::locale::formatDateTime(qv::DateValue::now());
                db.prepare(R"(UPDATE "Reg Table" SET "LastBackup" = ?1 WHERE "ProgID" = 'QuorviaPL')").bind(1, last).exec();
            }
        }
    } catch (const qv::DbError& error) {
        tell("CMainView::OnDestroy: " + error.description());
        last.clear();
    }
    // Only a readable date counts; a garbled one reminds of nothing.
    const std::optional<qv::DateValue> then = qv::locale::parseDateTime(last);
    if (!then) return;
    const qv::DateValue now = qv::DateValue::now();
    long days = then->daysUntil(now);
    const auto secondsOfDay = [](const qv::DateValue& d) { return d.hour() * 3600 + d.minute() * 60 + d.second(); };
    if (secondsOfDay(now) < secondsOfDay(*then)) --days;
    if (days <= 7) return;
    const std::string text =
        "Your last backup was " + std::to_string(days) + " days ago on " + last + ".  Do you want to backup now?";
    const int answer = hooks_.askBackupReminder
                           ? hooks_.askBackupReminder(text)
                           : ExtMessageBox(this, QString::fromStdString(text), QStringLiteral("Backup Data"),
                                           MB_YESNO | MB_ICONQUESTION | EMB_DONT_ASK_AGAIN);
    if ((answer & EMB_DONT_ASK_AGAIN) != 0) WriteProfileInt("Defaults", "LastBackupDontAsk", 1);
    if ((answer & 0x0F) == IDYES) OnBackupData();
}

void CMainView::OnClearRecordLocks() {
    if (!ProgramConfirmDiscard("Are you sure you want to clear the patient record locks?")) return;
    ClearLockTable();
}
