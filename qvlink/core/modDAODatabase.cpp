// QvLink's one billing-database connection, opened on first need and shared by every window.
#include "qvlink/core/modDAODatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/PasswordOpen.h"
#include "platform/messages/MessageService.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modUtilities.h"
#include "quorvia/db/NewerSchema.h"

#include <chrono>

namespace {

enum class Opened { Yes, Refused, PasswordRefused };

// gDatabase opened, else the user told why. A protected file takes Password, else the password
// the program holds, else its prompt's answer; its refusal is told as it stands, as it says all
// a person needs.
Opened OpenTelling(const std::string& DatabaseName, bool Exclusive, bool ReadOnly,
                   const std::optional<std::string>& Password) {
    qv::Database& database = gDatabase();
    if (database.isOpen()) return Opened::Yes;
    try {
        qv::OpenOptions options;
        options.exclusive = Exclusive;
        options.readOnly = ReadOnly;
        if (Password) options.password = *Password;
        // Another program's exclusive hold is reported at once instead of after a long wait.
        options.busyTimeout = std::chrono::seconds(2);
        qv::Database opened;
        qv::openAskingPassword(opened, DatabaseName, options);
        // A file the engine opens lazily is proved readable here, not at the first window's query.
        opened.tables();
        if (const auto newer = NewerSchemaRefusal(opened, DatabaseName)) {
            qv::messages().inform(*newer, "OpenDB", qv::MessageIcon::Error);
            return Opened::Refused;
        }
        database = std::move(opened);
        return Opened::Yes;
    } catch (const qv::DbError& error) {
        if (error.code() == qv::DbError::NotValidPassword) {
            qv::messages().inform(error.description(), qvlink::ProgramTitle, qv::MessageIcon::Warning);
            return Opened::PasswordRefused;
        }
        qv::messages().inform("Error: " + std::to_string(error.code()) + ". " + error.description(), "OpenDB",
                              qv::MessageIcon::None);
        return Opened::Refused;
    }
}

}  // namespace

namespace modDAODatabase {

bool OpenDB(const std::string& DatabaseName, bool Exclusive, bool ReadOnly,
            const std::optional<std::string>& Password) {
    return OpenTelling(DatabaseName, Exclusive, ReadOnly, Password) == Opened::Yes;
}

}  // namespace modDAODatabase

bool UpdateDatabase() {
    gHasPaymentsTable() = false;
    switch (OpenTelling(gDatabasePath(), false, false, std::nullopt)) {
    case Opened::Yes: break;
    // Its own message says how to give the password; closing Quorvia would not help.
    case Opened::PasswordRefused: return false;
    case Opened::Refused:
        qv::messages().inform("Could not update the database.  Make sure Quorvia is not open and no one else is using "
                              "the Quorvia Database (QvData.mdb).",
                              "QvLink Program", qv::MessageIcon::Warning);
        return false;
    }
    if (modUtilities::IsExistingTable(gDatabase(), "Billing Item Payments Table")) gHasPaymentsTable() = true;
    gDatabase().close();
    return true;
}
