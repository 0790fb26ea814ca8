// The database path, a first run's database, and the trial open and verification at start-up.
#include "quorvia/db/DatabaseLocation.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseRepair.h"
#include "platform/db/PasswordOpen.h"
#include "platform/db/PrivateFile.h"
#include "platform/db/SchemaEditor.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/settings/SettingsStore.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/CleanExit.h"
#include "quorvia/db/DatabaseRepair.h"
#include "quorvia/db/GlobalOptions.h"
#include "quorvia/db/NewerSchema.h"
#include "quorvia/db/ProgramLogs.h"
#include "quorvia/db/UpdateDB.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Older releases named the primary index after its column or after the table; the upgrade
// accepts all three, and so does the check for it.
bool hasPrimaryIndex(qv::SchemaEditor& schema, const std::string& table, const std::string& column) {
    for (const std::string& name : {std::string("PrimaryKey"), column, table + "_" + column + "_PK"}) {
        if (schema.indexExists(table, name)) return true;
    }
    return false;
}

}  // namespace

void SetDatabasePath(const std::string& path) {
    WriteProfileString("Defaults", "Database", path);
    SetDatabasePathInMemory(path);
    WriteDBLocationLog(path);
}

bool CreateDefaultDatabase(const fs::path& path) {
    std::error_code error;
    if (path.empty()) {
        ProgramBox("Could not create the Quorvia database: there is no home folder to keep it in.",
            qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return false;
    }
    if (fs::exists(path, error)) return true;
    // Each missing folder is made for the owner only: the database holds patients' data.
    fs::path folder;
    for (const fs::path& part : path.parent_path()) {
        folder /= part;
        if (fs::is_directory(folder, error)) continue;
        if (!qv::createPrivateFolder(folder) && !fs::is_directory(folder, error)) {
            ProgramBox("Could not create the folder for the Quorvia database:\n" + folder.string(), qv::MessageButtons::Ok,
                qv::MessageIcon::Warning);
            return false;
        }
    }
    // Made under a temporary name and then renamed: a program stopped half-way leaves no
    // half-made database where the next start would take it for the real one.
    const fs::path making = path.string() + ".new-" + std::to_string(::getpid());
    try {
        fs::remove(making, error);
        CreateInstalledDatabase(making);
        fs::rename(making, path);
    } catch (const fs::filesystem_error& failure) {
        fs::remove(making, error);
        ProgramBox("Could not create the Quorvia database:\n" + path.string() + "\n\n" + failure.code().message(),
            qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return false;
    } catch (const qv::DbError& failure) {
        fs::remove(making, error);
        ProgramBox("Could not create the Quorvia database:\n" + path.string() + "\n\n" + failure.description(),
            qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return false;
    }
    // The new file is at the current level, as an installed one was. Naming it in the profile
    // lets every program of the suite that reads "Database" find it.
    WriteProfileInt("Defaults", "DBUpdated", CurrentSchemaLevel);
    WriteProfileString("Defaults", "Database", path.string());
    return true;
}

std::optional<std::string> PasswordOpening(const fs::path& path, const std::string& known) {
    qv::Database database;
    qv::OpenOptions options;
    options.password = known;
    try {
        database.open(path, options);
        return known;
    } catch (const qv::DbError& error) {
        if (error.code() != qv::DbError::NotValidPassword) throw;
    }
    // The password held is the other database's: tried again, it would turn the first question
    // into "That is not the database password" before anything was typed.
    const std::string held = qv::heldDatabasePassword();
    qv::holdDatabasePassword({});
    std::optional<std::string> typed;
    try {
        qv::openAskingPassword(database, path);
        typed = qv::heldDatabasePassword();
    } catch (const qv::DbError& error) {
        qv::holdDatabasePassword(held);
        if (error.code() != qv::DbError::NotValidPassword) throw;
        return std::nullopt;
    }
    qv::holdDatabasePassword(held);
    return typed;
}

bool OpenAndVerifyDatabase(const DatabaseVerifyHooks& hooks) {
    ProgramState& program = Program();
    const std::string path = hooks.locate ? hooks.locate() : std::string();
    if (path.empty()) {
        SetDatabasePathInMemory({});
        return false;
    }
    // The mark of this run goes on before anything is read: a run that dies from here on, even
    // during the check, leaves the next one to check the file.
    const bool fullCheck = FullCheckNeededAtOpen(path, program.checkDatabase);
    MarkDatabaseOpen();
    RemoveWhatKilledRunsLeft(path);

    // The suite's one asking loop: the password given so far (none, or the command line's), then
    // the Enter Password dialog, again after a wrong password, until the right one or Cancel. The
    // connection that proved it is the one verified: proving a password is slow by design.
    qv::Database database;
    try {
        qv::OpenOptions options;
        options.password = program.databasePassword;
        qv::openAskingPassword(database, path, options);
        if (qv::heldDatabasePassword() != program.databasePassword) SetDatabasePassword(qv::heldDatabasePassword());
        // The engine reads a damaged page only when it reaches it; when the file is in doubt, find
        // out now, not mid-edit.
        if (fullCheck) qv::checkIntegrity(database);
        // Nothing of this program may write into a layout it does not know: not the upgrade,
        // not the workstation's row, not the user's work.
        if (const auto newer = NewerSchemaRefusal(database, path)) {
            ProgramBox(*newer, qv::MessageButtons::Ok, qv::MessageIcon::Error);
            return false;
        }
        qv::SchemaEditor schema(database);
        if (schema.tableExists("Global Options")) ReadGlobalOptions(database);
        const std::pair<const char*, const char*> keyed[] = {
            {"Patient Table", "PatientID"}, {"Billing Item Table", "BillingItemID"}, {"Claim Form Table", "ClaimID"}};
        for (const auto& [table, column] : keyed) {
            if (!schema.tableExists(table)) throw qv::DbError::fromCode(qv::DbError::TableNotFound, table);
            if (!hasPrimaryIndex(schema, table, column)) WriteProfileInt("Defaults", "DBUpdated", 0);
        }
        if (!schema.tableExists("Payer Table") || schema.columnSize("Payer Table", "PayerAddr1") == 30) {
            WriteProfileInt("Defaults", "DBUpdated", 0);
        }
        database.close();
        return true;
    } catch (const qv::DbError& error) {
        switch (error.code()) {
        case qv::DbError::NotValidPassword:
            ProgramBox("The Quorvia database is password protected.  Please supply the correct password to open the "
                "database.\n\nDatabase File: " + path);
            return false;
        case qv::DbError::UnrecognizedFormat:
            if (ProgramBox("The Quorvia database file has been damaged.\n\nAttempt to repair database?",
                    qv::MessageButtons::YesNo, qv::MessageIcon::Warning) != qv::MessageAnswer::Yes) {
                return false;
            }
            ProgramBox("Make sure ALL other users have closed Quorvia then click OK.");
            if (!RepairDatabase(path)) return false;
            ProgramBox("Database file successfully repaired!");
            WriteProfileInt("Defaults", "DBUpdated", 0);
            return true;
        default:
            ProgramBox("Validate Database: " + error.description());
            return false;
        }
    }
}
