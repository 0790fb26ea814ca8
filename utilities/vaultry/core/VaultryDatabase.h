// Vaultry's hold on the billing database: the active database path and auto-fill folder it
// takes from the main program's Defaults, the Change of that path, the availability test the
// backup and the compact share, and the clearing of the lock and workstation rows.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace qv {
class Database;
}

namespace vaultry {

// The caption of every plain message of the program.
inline constexpr const char* kProgramName = "Vaultry";
// A plain message of the program: the text, OK and the caption.
void Tell(const std::string& text);

// How long an exclusive open waits for another connection: another program's refusal is
// reported at once, as the exclusive open always did; the short wait only rides out a
// workstation's momentary write.
inline constexpr std::chrono::milliseconds kExclusiveWait{1000};

struct StartPaths {
    std::string databasePath;     // the active database
    std::string autoFillFolder;   // ends in a separator
};

// Both empty when the main program's Defaults key does not exist; a value that cannot be read
// as text gives the main program's default database, or that database's folder.
StartPaths ReadStartPaths();

// Writes Defaults/"Database"; false when it could not be stored.
bool StoreDatabasePath(const std::string& path);

// An idle connection of a running Quorvia does not keep an exclusive open out, but a compact
// replaces the file under it (its later writes would be lost), and a password changes only
// while nobody works in the file: a workstation still registered in it counts as in use. nullopt when none is; else the
// refusal, naming the file and the step ("Checking for database availability"). Clearing the
// locks removes a crashed workstation's row.
std::optional<std::string> WorkstationsRefusal(qv::Database& database, const std::string& path, const std::string& step);

// True when the database cannot be opened exclusively, after telling the user why. A file the
// engine finds damaged passes: it may still be repaired. A protected file opens only with its
// password (held, or typed at the program's prompt); refused, the refusal is all that is shown.
bool IsDatabaseUnavailable(const std::string& path);

// False, after the refusal was shown, when the database at path is protected and neither the
// password held nor one typed at the prompt opens it. Any other failure to open passes: the run
// that follows reports it.
bool ProveDatabasePassword(const std::string& path);

// Empties [Record Lock Table] and [User Table] together, holding the database exclusively
// (with its password, as IsDatabaseUnavailable). True when done (or there is no database to work on); false after the refusal was shown, both
// tables then as they were.
bool ClearRecordLocks(const std::string& path);

}  // namespace vaultry
