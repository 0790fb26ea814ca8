// The database password's set, change and removal, with the database held alone.
#include "utilities/vaultry/core/DatabasePasswordChange.h"

#include "platform/db/Database.h"
#include "platform/db/UnfinishedWrite.h"
#include "platform/settings/DatabasePassword.h"
#include "quorvia/db/NewerSchema.h"
#include "utilities/vaultry/core/VaultryDatabase.h"

#include <istream>
#include <ostream>

namespace vaultry {

namespace {

// Sets, changes or removes the password of a database file, from a dialog's values or from lines
// of input. The input route first asks whether the file has a password, to know whether the old
// one is needed, then hands over to the same change function. That function checks the new
// password, opens the file exclusively with the old one and makes the change, giving its result
// back as text. The password held by the program is replaced only once the change has succeeded.
constexpr const char* kPasswordStep = "Changing the database password";
constexpr const char* kPasswordUnchanged = "  The database password was not changed.";

std::string passwordStepFailure(const std::string& path, const std::string& description) {
    return "Database File: " + path + "\n\n" + kPasswordStep + ":\n" + description;
}

}  // namespace

// Gives nullopt after showing the failure itself, so callers just stop; ChangeDatabasePassword
// returns its text instead.
std::optional<bool> DatabaseHasPassword(const std::string& path) {
    try {
        // Whether there is a password is no data of the practice's: no password is proved here.
        qv::Database database;
        database.open(path, {.readOnly = true, .withoutPasswordCheck = true, .busyTimeout = kExclusiveWait});
        return database.hasPassword();
    } catch (const qv::DbError& error) {
        // The change needs the file alone: Quorvia, once it rolled a stopped write back, is closed again.
        const bool unfinished = error.code() == qv::DbError::ReadOnlyOrDenied && qv::unfinishedWriteBeside(path);
        // A denied open with an unfinished write beside the file gets the text about that write;
        // other errors keep their own description.
        Tell(passwordStepFailure(
            path, unfinished ? qv::unfinishedWriteError(path, error.detail(), qv::AfterRollBack::CloseQuorviaAndTryAgain).description()
                             : error.description()));
        return std::nullopt;
    }
}

PasswordChangeOutcome ChangeDatabasePassword(const std::string& path, const std::string& oldPassword,
                                             const std::string& newPassword, const std::string& confirmation) {
    // Both checks on the new password come before the open, so a typing mistake does not touch the
    // file.
    if (newPassword != confirmation) {
        return {false, std::string("The new password and its confirmation are not the same.") + kPasswordUnchanged};
    }
    if (newPassword.size() > qv::kDatabasePasswordMaxLength) {
        return {false, "The new password is longer than " + std::to_string(qv::kDatabasePasswordMaxLength) +
                           " characters, the most the Enter Password dialog takes." + kPasswordUnchanged};
    }
    bool hadPassword = false;
    try {
        qv::Database database;
        // The open also proves the old password: a wrong one throws NotValidPassword, caught
        // below.
        database.open(path, {.exclusive = true, .password = oldPassword, .busyTimeout = kExclusiveWait});
        if (const auto newer = NewerSchemaRefusal(database, path)) return {false, *newer};
        if (const auto open = WorkstationsRefusal(database, path, kPasswordStep)) return {false, *open};
        hadPassword = database.hasPassword();
        // An empty new password means removal, which needs a password to be there.
        if (!hadPassword && newPassword.empty()) {
            return {false, "The database has no password to remove.\n\nDatabase File: " + path};
        }
        // The caller may pass an old password for a file that has none, such as one still held, so
        // it is replaced by an empty one here.
        database.setPassword(hadPassword ? oldPassword : std::string(), newPassword);
    } catch (const qv::DbError& error) {
        if (error.code() == qv::DbError::NotValidPassword) {
            return {false, std::string("The old password is not the database password.") + kPasswordUnchanged};
        }
        return {false, passwordStepFailure(path, error.description()) + kPasswordUnchanged};
    }
    // Later opens use the held password, so it must follow the file; after a removal it becomes
    // empty.
    qv::holdDatabasePassword(newPassword);
    const char* what = newPassword.empty() ? "removed" : hadPassword ? "changed" : "set";
    return {true, "The database password has been " + std::string(what) + ".\n\nDatabase File: " + path};
}

bool ChangeDatabasePasswordFromInput(const std::string& path, std::istream& input,
                                     const std::function<void(const std::string& what)>& ask, std::ostream& out,
                                     std::ostream& err) {
    const std::optional<bool> protectedFile = DatabaseHasPassword(path);
    if (!protectedFile) return false;
    const auto line = [&](const std::string& what) {
        ask(what);
        return qv::readPasswordLine(input);
    };
    // A held password is used without asking. If it is not the file's, the change is refused as a
    // wrong old password.
    std::string oldPassword = qv::heldDatabasePassword();
    if (*protectedFile && oldPassword.empty()) oldPassword = line("Old password: ");
    const std::string newPassword = line("New password (empty to remove it): ");
    const std::string confirmation = line("New password again: ");
    // Tested before the change, because an empty new password means removal and input that ended
    // early must not pass for one.
    if (!input) {
        err << "The passwords were not all given: the old one (when the database has one), then the new one twice, "
               "each on a line of its own." << kPasswordUnchanged << '\n';
        return false;
    }
    const PasswordChangeOutcome outcome = ChangeDatabasePassword(path, oldPassword, newPassword, confirmation);
    (outcome.done ? out : err) << outcome.message << '\n';
    return outcome.done;
}

}  // namespace vaultry
