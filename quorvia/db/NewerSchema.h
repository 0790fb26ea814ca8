// A billing database of a newer release's schema: this release does not know what that release
// added or changed, so none of the suite's programs writes into it.
#pragma once

#include "platform/db/Database.h"

#include <chrono>
#include <optional>
#include <string>

// A schema level this release does not know: one a newer release wrote.
bool IsNewerSchemaLevel(int level);

// How a database of schema level `level` (above this release's) is described: "was made by a
// newer release of the program (schema level 999; this release knows levels up to 9)."
std::string NewerReleaseText(int level);

// The refusal to show when the open database is of a newer release's schema, naming the file,
// both levels and the release it needs; nullopt when this release knows its level. Reads only.
// Throws qv::DbError when the level cannot be read.
std::optional<std::string> NewerSchemaRefusal(qv::Database& db, const std::string& databasePath);

// The same for the file at databasePath, opened read-only for the look without proving its
// password (the level is no data of the practice's); nullopt also when the file cannot be read as
// a database, which the caller's own open then reports. callersWait: how long that open waits for
// a writer elsewhere; the look waits no longer.
std::optional<std::string> NewerSchemaRefusalOfFile(const std::string& databasePath,
                                                    std::chrono::milliseconds callersWait = qv::DefaultBusyTimeout);
