// Vaultry's hold on the billing database: the active database path and auto-fill folder it
// takes from the main program's Defaults, the Change of that path, the availability test the
// backup and the compact share, and the clearing of the lock and workstation rows.
#pragma once

#include <string>

namespace vaultry {

// The caption of every plain message of the program.
inline constexpr const char* kProgramName = "Vaultry";

struct StartPaths {
    std::string databasePath;     // the active database
    std::string autoFillFolder;   // ends in a separator
};

// Both empty when the main program's Defaults key does not exist; a value that cannot be read
// as text gives the main program's default database, or that database's folder.
StartPaths ReadStartPaths();

// Writes Defaults/"Database"; false when it could not be stored.
bool StoreDatabasePath(const std::string& path);

// True when the database cannot be opened exclusively, after telling the user why. A file the
// engine finds damaged passes: it may still be repaired.
bool IsDatabaseUnavailable(const std::string& path);

// Empties [Record Lock Table] and [User Table] together, holding the database exclusively.
// True when done (or there is no database to work on); false after the refusal was shown, both
// tables then as they were.
bool ClearRecordLocks(const std::string& path);

}  // namespace vaultry
