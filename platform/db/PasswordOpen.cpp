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

void openAskingPassword(Database& database, const std::filesystem::path& path, OpenOptions options) {
    if (options.password.empty()) options.password = heldDatabasePassword();
    bool refusedBefore = false;
    for (;;) {
        try {
            database.open(path, options);
            if (refusedBefore) holdDatabasePassword(options.password);
            return;
        } catch (const DbError& error) {
            if (error.code() != DbError::NotValidPassword) throw;
        }
        const bool passwordGiven = refusedBefore || !options.password.empty();
        const DatabasePasswordPrompt& prompt = databasePasswordPrompt();
        std::optional<std::string> typed = prompt ? prompt(path, passwordGiven) : std::nullopt;
        if (!typed) throw databasePasswordError(path, passwordGiven);
        options.password = std::move(*typed);
        refusedBefore = true;
    }
}

}  // namespace qv
