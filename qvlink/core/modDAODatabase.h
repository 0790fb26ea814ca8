// The program's one billing-database connection (gDatabase): opened on first need and shared by
// every window; UpdateDatabase checks the schema once at start-up and closes it again.
#pragma once

#include <optional>
#include <string>

namespace modDAODatabase {

// True when gDatabase is open: at once when it already is, whatever the arguments. A protected
// file takes Password, else the password the program holds, else the answer to its prompt. A
// failed open is told ("Error: <number>. <description>", titled "OpenDB"; a refused password by
// the refusal alone, which says how to give it) and gives false.
bool OpenDB(const std::string& DatabaseName, bool Exclusive, bool ReadOnly,
            const std::optional<std::string>& Password = std::nullopt);

}  // namespace modDAODatabase

// Opens gDatabasePath, notes whether it has "Billing Item Payments Table" (gHasPaymentsTable)
// and closes it. False, after telling the user, when the file cannot be opened: the program ends.
// A refused password is told once, by OpenDB's refusal.
bool UpdateDatabase();
