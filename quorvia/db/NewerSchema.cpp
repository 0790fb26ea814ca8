// The refusal of a database a newer release of the program made, shared by every program of the suite.
#include "quorvia/db/NewerSchema.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "quorvia/db/UpdateDB.h"

#include <algorithm>
#include <chrono>

bool IsNewerSchemaLevel(int level) {
    return level > CurrentSchemaLevel;
}

std::string NewerReleaseText(int level) {
    return "was made by a newer release of the program (schema level " + std::to_string(level) +
           "; this release knows levels up to " + std::to_string(CurrentSchemaLevel) + ").";
}

std::optional<std::string> NewerSchemaRefusal(qv::Database& db, const std::string& databasePath) {
    const int level = qv::SchemaEditor(db).storedSchemaLevel();
    if (!IsNewerSchemaLevel(level)) return std::nullopt;
    return "The billing database " + databasePath + " " + NewerReleaseText(level) +
           "  Open it with that release or a later one: this release does not know its layout, and changes nothing "
           "in it.";
}

std::optional<std::string> NewerSchemaRefusalOfFile(const std::string& databasePath, std::chrono::milliseconds callersWait) {
    try {
        qv::OpenOptions options;
        options.readOnly = true;
        options.withoutPasswordCheck = true;
        // A file another program holds is for the caller's own hold to name, at once: the check
        // only rides out a momentary write, as that hold does, rather than a whole lock wait.
        options.busyTimeout = std::min<std::chrono::milliseconds>(callersWait, std::chrono::seconds(1));
        qv::Database database;
        database.open(databasePath, options);
        return NewerSchemaRefusal(database, databasePath);
    } catch (const qv::DbError&) {
        return std::nullopt;
    }
}
