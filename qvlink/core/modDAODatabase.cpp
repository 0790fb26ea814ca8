// QvLink's one billing-database connection, opened on first need and shared by every window.
#include "qvlink/core/modDAODatabase.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modUtilities.h"
#include "quorvia/db/NewerSchema.h"

#include <chrono>

namespace modDAODatabase {

bool OpenDB(const std::string& DatabaseName, bool Exclusive, bool ReadOnly,
            const std::optional<std::string>& Password) {
    qv::Database& database = gDatabase();
    if (database.isOpen()) return true;
    try {
        qv::OpenOptions options;
        options.exclusive = Exclusive;
        options.readOnly = ReadOnly;
        if (Password) options.password = *Password;
        // Another program's exclusive hold is reported at once instead of after a long wait.
        options.busyTimeout = std::chrono::seconds(2);
        qv::Database opened;
        opened.open(DatabaseName, options);
        // A file the engine opens lazily is proved readable here, not at the first window's query.
        opened.tables();
        if (const auto newer = NewerSchemaRefusal(opened, DatabaseName)) {
            qv::messages().inform(*newer, "OpenDB", qv::MessageIcon::Error);
            return false;
        }
        database = std::move(opened);
        return true;
    } catch (const qv::DbError& error) {
        qv::messages().inform("Error: " + std::to_string(error.code()) + ". " + error.description(), "OpenDB",
                              qv::MessageIcon::None);
        return false;
    }
}

}  // namespace modDAODatabase

bool UpdateDatabase() {
    gHasPaymentsTable() = false;
    if (!modDAODatabase::OpenDB(gDatabasePath(), false, false)) {
        qv::messages().inform("Could not update the database.  Make sure Quorvia is not open and no one else is using "
                              "the Quorvia Database (QvData.mdb).",
                              "QvLink Program", qv::MessageIcon::Warning);
        return false;
    }
    if (modUtilities::IsExistingTable(gDatabase(), "Billing Item Payments Table")) gHasPaymentsTable() = true;
    gDatabase().close();
    return true;
}
