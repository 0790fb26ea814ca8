// The suite's one way of opening a password-protected database: see PasswordOpen.h.
#include "platform/db/PasswordOpen.h"

#include "platform/settings/DatabasePassword.h"

#include <optional>
#include <string>
#include <utility>

namespace qv {

DbError databasePasswordError(const std::filesystem::path& path, bool passwordGiven) {
    return DbError(DbError::NotValidPassword, databasePasswordRefusal(path, passwordGiven),
                   "the file's password was not proved");
}

void runAskingPassword(const std::filesystem::path& path, std::string password,
                       const std::function<bool(const std::string& password)>& attempt) {
    if (password.empty()) password = heldDatabasePassword();
    bool refusedBefore = false;
    while (!attempt(password)) {
        const bool passwordGiven = refusedBefore || !password.empty();
        const DatabasePasswordPrompt& prompt = databasePasswordPrompt();
        std::optional<std::string> typed = prompt ? prompt(path, passwordGiven) : std::nullopt;
        if (!typed) throw databasePasswordError(path, passwordGiven);
        password = std::move(*typed);
        refusedBefore = true;
    }
    if (refusedBefore) holdDatabasePassword(password);
}

void openAskingPassword(Database& database, const std::filesystem::path& path, OpenOptions options) {
    runAskingPassword(path, options.password, [&](const std::string& password) {
        options.password = password;
        try {
            database.open(path, options);
            return true;
        } catch (const DbError& error) {
            if (error.code() != DbError::NotValidPassword) throw;
            return false;
        }
    });
}

}  // namespace qv
