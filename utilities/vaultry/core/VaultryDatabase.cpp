// Vaultry's hold on the billing database: the path taken from the main program, its change and checks.
#include "utilities/vaultry/core/VaultryDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/PasswordOpen.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"
#include "quorvia/db/NewerSchema.h"

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace vaultry {

namespace {

namespace fs = std::filesystem;

// Opens the billing database for Vaultry's checks and its lock clearing, and reads and stores the
// path it is found under. Each open goes through one helper that may ask for the password and
// throws qv::DbError on failure; the public functions catch that, show the reason with Tell and
// return a bool. The availability test and the workstation refusal rest on the rows of [User
// Table], which ClearRecordLocks empties. No connection outlives the function that opened it, so a
// run that follows a check must open the file for itself.
constexpr std::string_view kAutoFillValue = "AutoFillPath";

qv::Database openWithPassword(const std::string& path, bool exclusive, bool readOnly) {
    qv::OpenOptions options;
    options.exclusive = exclusive;
    options.readOnly = readOnly;
    // The same short wait applies to shared opens too, not only to exclusive ones.
    options.busyTimeout = kExclusiveWait;
    qv::Database database;
    qv::openAskingPassword(database, path, options);
    return database;
}

std::int64_t registeredWorkstations(qv::Database& database) {
    // A database without the table has no workstation registered. Asking first matters because
    // preparing the count against a missing table would fail.
    qv::Statement table = database.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'User Table'");
    if (!table.step()) return 0;
    qv::Statement count = database.prepare("SELECT COUNT(*) FROM \"User Table\"");
    return count.step() ? count.getInt64(0) : 0;
}

std::string withSeparator(const fs::path& folder) {
    std::string text = folder.string();
    // An empty folder stays empty, since a separator added to it would name the root; "/data"
    // becomes "/data/" and "/" is left alone.
    if (!text.empty() && text.back() != fs::path::preferred_separator) text += fs::path::preferred_separator;
    return text;
}

}  // namespace

void Tell(const std::string& text) {
    qv::messages().inform(text, kProgramName, qv::MessageIcon::None);
}

StartPaths ReadStartPaths() {
    const qv::SettingsStore store(qv::SettingsRoot::CurrentUser);
    StartPaths paths;
    if (!store.keyExists(qv::kBillingDatabaseKey)) return paths;
    const fs::path fallback = qv::defaultBillingDatabasePath();
    // Missing and not text both give nullopt, so each of the two paths falls back by itself: a
    // stored database path can go with the default auto-fill folder.
    const auto text = [&](std::string_view name) -> std::optional<std::string> {
        const auto value = store.read(qv::kBillingDatabaseKey, name);
        if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
        return std::get<std::string>(*value);
    };
    paths.databasePath = text(qv::kBillingDatabaseValue).value_or(fallback.string());
    paths.autoFillFolder = text(kAutoFillValue).value_or(withSeparator(fallback.parent_path()));
    return paths;
}

bool StoreDatabasePath(const std::string& path) {
    return qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(qv::kBillingDatabaseKey, qv::kBillingDatabaseValue, path);
}

std::optional<std::string> WorkstationsRefusal(qv::Database& database, const std::string& path, const std::string& step) {
    const std::int64_t workstations = registeredWorkstations(database);
    if (workstations == 0) return std::nullopt;
    // With one row the text reads "on 1 workstation.", with two "on 2 workstations.".
    return "Database File: " + path + "\n\n" + step + ":\nThe database is open in Quorvia on " +
           std::to_string(workstations) + (workstations == 1 ? " workstation" : " workstations") +
           ".  Please have everyone exit the program, or clear the locks of workstations that are no longer running.";
}

bool IsDatabaseUnavailable(const std::string& path) {
    try {
        // Exclusive, to find out whether anyone else has the file, but read-only, as the test
        // writes nothing.
        qv::Database database = openWithPassword(path, true, true);
        const std::optional<std::string> refusal = WorkstationsRefusal(database, path, "Checking for database availability");
        // Closed before the message, so that the exclusive hold does not last until the user
        // answers it.
        database.close();
        if (!refusal) return false;
        Tell(*refusal);
        return true;
    } catch (const qv::DbError& error) {
        if (error.code() == qv::DbError::UnrecognizedFormat) return false;
        // The refusal names the file and says how to give the password: nothing is to be added.
        if (error.code() == qv::DbError::NotValidPassword) Tell(error.description());
        else Tell("Database File: " + path + "\n\nChecking for database availability:\n" + error.description());
        return true;
    }
}

bool ProveDatabasePassword(const std::string& path) {
    try {
        // The returned connection is dropped at once; only whether the open throws matters. It is
        // not exclusive, so other users of the file do not make it fail.
        openWithPassword(path, false, true);
    } catch (const qv::DbError& error) {
        if (error.code() != qv::DbError::NotValidPassword) return true;
        Tell(error.description());
        return false;
    }
    return true;
}

bool ClearRecordLocks(const std::string& path) {
    if (path.empty()) return true;
    try {
        qv::Database database = openWithPassword(path, true, false);
        // Checked before the first delete, so a file with a newer layout is left untouched. The
        // registered workstations are not checked here, because their rows are what this call
        // removes.
        if (const auto newer = NewerSchemaRefusal(database, path)) {
            Tell(*newer);
            return false;
        }
        // Together, so that a refusal half-way leaves both tables as they were.
        qv::Transaction transaction(database);
        database.execute("DELETE FROM \"Record Lock Table\"");
        database.execute("DELETE FROM \"User Table\"");
        transaction.commit();
    } catch (const qv::DbError& error) {
        if (error.code() == qv::DbError::NotValidPassword) Tell(error.description());
        else Tell("Database File: " + path + "\n\nOpening Database: " + error.description());
        return false;
    }
    // Reached only after the commit, so the message is never shown for rows that are still there.
    Tell("All patient and user locks have been cleared.");
    return true;
}

}  // namespace vaultry
