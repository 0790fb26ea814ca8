// Where the billing database is and whether it can be used: a first run's database in the
// user's data folder, the change of path, and the trial open and verification at start-up.
// The questions that need windows (choosing a file, typing a password) come in as functions.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// What a database that cannot be opened or upgraded is usually down to, for the end of the message.
inline constexpr const char* DatabaseKnownCauses =
    "\n\nThere are five known causes for this error (listed in most common order):\n1. Other users are in Quorvia "
    "using the database.\n2. The database is marked as read only (files copied directly from a CD are normally "
    "marked read only).\n3. You do not have permission to updated the database file.\n4. You are not opening an "
    "Quorvia database.\n5. The database is corrupted or not an Access 97 database.\n\nPlease see the manual or help "
    "file in the troubleshooting section for more information.";

// Stores a new path in the profile (Defaults/Database) and in memory, and logs the change.
void SetDatabasePath(const std::string& path);

// Where OpenAndVerifyDatabase finds the database.
struct DatabaseVerifyHooks {
    // Finds the database (GetDatabasePath): the path of an existing file, or empty when the user
    // gave up; it sets the path in memory when it returns one.
    std::function<std::string()> locate;
};

// True when the file could be opened with the database password (or was repaired); may write
// Defaults/DBUpdated = 0 so that the upgrade runs next. Reads the global options. A protected
// file the password given does not open is asked at the program's database password prompt
// (qv::installDatabasePasswordPrompt), again after a wrong one; the right one becomes the
// program's database password.
bool OpenAndVerifyDatabase(const DatabaseVerifyHooks& hooks);

// The password that opens the database file at path before the program moves to it: `known`
// when that one does (a file without a password takes any), else the one typed at the program's
// database password prompt, which asks this file's own password and asks again after a wrong
// one. nullopt on Cancel or when no prompt is installed. Any other failure to open is thrown as
// qv::DbError. The password the program holds is left as it was.
std::optional<std::string> PasswordOpening(const std::filesystem::path& path, const std::string& known);

// A first run's database: when no file is at path, makes its folder (owner only) and an installed
// database there, and notes the current upgrade level and the path ("Database") in the profile.
// True when a file is there. The path is the suite's default (qv::defaultBillingDatabasePath).
bool CreateDefaultDatabase(const std::filesystem::path& path);
