// Opening a database file that may be protected by a password, the way every program of the
// suite does: the password given, else the one the program holds, else the program's prompt.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>
#include <functional>
#include <string>

namespace qv {

// Opens `path` into `database` with options.password, or the held password when that is empty.
// When the file refuses it and a prompt is installed, asks until the right password is typed,
// which is then held for the program's next opens. No prompt, or Cancel: DbError
// NotValidPassword whose description names the file and how to give the password; `database`
// stays closed. Every other failure is Database::open's.
void openAskingPassword(Database& database, const std::filesystem::path& path, OpenOptions options = {});

// The same asking around a run that proves the file's password itself (a restore, which checks
// the database in its archive): attempt(password) returns false when the file at `path` refused
// that password. Starts with `password`, or the held one when that is empty; the throw is
// openAskingPassword's, and an error of attempt's own passes through.
void runAskingPassword(const std::filesystem::path& path, std::string password,
                       const std::function<bool(const std::string& password)>& attempt);

// The error openAskingPassword throws for a file whose password was not given or not right.
DbError databasePasswordError(const std::filesystem::path& path, bool passwordGiven);

}  // namespace qv
