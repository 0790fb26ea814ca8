// The merge utilities' hold on the billing database: the path from the main program's
// Defaults, the one exclusive connection every statement of the window runs on, and the
// start-up that opens it before any window is shown.
#pragma once

#include "platform/db/Database.h"

#include <string>

namespace merge {

// The open billing database (closed until OpenDB succeeds) and its path, for the process.
qv::Database& gDatabase();
std::string& gDatabasePath();

// Defaults/"Database" of the main program's settings key; the main program's default database
// when the value is missing, empty or no text.
std::string ReadDatabasePath();

// Opens path into gDatabase; true when gDatabase is open on return. An open gDatabase is kept
// whatever the arguments. A protected file opens with password, else the password held, else one
// typed at the program's prompt. Refusals are shown: a refused password by the one text that
// names the file and how to give the password; the exclusive-access text when another program
// holds the database or a workstation is still registered in it; else "Error: <number>. <text>"
// captioned "OpenDB".
bool OpenDB(const std::string& path, bool exclusive, bool readOnly, const std::string& password = {});

// Closes gDatabase (the window's unload).
void CloseDB();

// Start-up without the window: the path into gDatabasePath and the exclusive open. False after
// "Could not open the database." and the path were shown, captioned programName (after a refused
// password, its refusal alone).
bool Main(const std::string& programName);

}  // namespace merge
