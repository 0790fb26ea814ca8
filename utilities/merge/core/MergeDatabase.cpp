// The merge utilities' one exclusive connection to the billing database the main program names.
#include "utilities/merge/core/MergeDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/PasswordOpen.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "quorvia/db/NewerSchema.h"

#include <chrono>

namespace merge {

namespace {

// The title of the running utility: plain messages carry it.
std::string& programTitle() {
    static std::string title;
    return title;
}

constexpr const char* kExclusiveText =
    "This utility requires exclusive access to the Quorvia database, please have all users exit the Quorvia "
    "software before running this program.";

// A Quorvia whose connection is idle does not keep an exclusive open out, but it would go on
// writing the keys it holds in memory after the merge: a workstation still registered counts as
// a user. Vaultry's clearing of locks removes a crashed workstation's row.
bool workstationsRegistered(qv::Database& database) {
    qv::Statement table = database.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'User Table'");
    if (!table.step()) return false;
    qv::Statement rows = database.prepare("SELECT 1 FROM \"User Table\" LIMIT 1");
    return rows.step();
}

enum class Opened { Yes, Refused, PasswordRefused };

// OpenDB, saying whether a refused password was the reason: that refusal is the only message.
Opened openDatabase(const std::string& path, bool exclusive, bool readOnly, const std::string& password) {
    qv::Database& database = gDatabase();
    if (database.isOpen()) return Opened::Yes;
    try {
        qv::OpenOptions options;
        options.exclusive = exclusive;
        options.readOnly = readOnly;
        options.password = password;
        // Another program's refusal is reported at once; the wait only rides out a momentary write.
        options.busyTimeout = std::chrono::seconds(1);
        qv::Database opened;
        qv::openAskingPassword(opened, path, options);
        if (exclusive && workstationsRegistered(opened)) {
            throw qv::DbError::fromCode(qv::DbError::InUseByOthers, path, "a workstation is registered in [User Table]");
        }
        if (const auto newer = NewerSchemaRefusal(opened, path)) {
            qv::messages().inform(*newer, "OpenDB", qv::MessageIcon::None);
            return Opened::Refused;
        }
        database = std::move(opened);
        return Opened::Yes;
    } catch (const qv::DbError& error) {
        if (error.code() == qv::DbError::NotValidPassword) {
            // Names the file and how to give the password; no procedure or engine number.
            qv::messages().inform(error.description(), programTitle(), qv::MessageIcon::None);
            return Opened::PasswordRefused;
        }
        if (error.code() == qv::DbError::InUseByOthers) {
            qv::messages().inform(kExclusiveText, programTitle(), qv::MessageIcon::None);
        } else {
            qv::messages().inform("Error: " + std::to_string(error.code()) + ". " + error.description(), "OpenDB",
                                  qv::MessageIcon::None);
        }
        return Opened::Refused;
    }
}

}  // namespace

qv::Database& gDatabase() {
    static qv::Database database;
    return database;
}

std::string& gDatabasePath() {
    static std::string path;
    return path;
}

std::string ReadDatabasePath() {
    return qv::billingDatabasePath().string();
}

bool OpenDB(const std::string& path, bool exclusive, bool readOnly, const std::string& password) {
    return openDatabase(path, exclusive, readOnly, password) == Opened::Yes;
}

void CloseDB() { gDatabase().close(); }

bool Main(const std::string& programName) {
    programTitle() = programName;
    gDatabasePath() = ReadDatabasePath();
    const Opened opened = openDatabase(gDatabasePath(), true, false, {});
    if (opened == Opened::Yes) return true;
    if (opened == Opened::PasswordRefused) return false;
    qv::messages().inform("Could not open the database.\n" + gDatabasePath(), programName, qv::MessageIcon::Warning);
    return false;
}

}  // namespace merge
