// The program password in [Reg Table] (row "QuorviaPL"): kept as a salted hash, never in clear,
// and the rules start-up and the Security page use to read, compare and store it. No windows.
#pragma once

#include <string>
#include <string_view>

namespace qv {
class Database;
}
class CUserSecurity;

// The ProgID of the main program's row.
inline constexpr std::string_view ProgramPasswordProgID = "QuorviaPL";

// Start-up's read: finds the "QuorviaPL" row (adding it, with nothing else, when missing) and
// returns its stored Password (empty when none), which goes into Program().programPassword.
// A password still stored in clear by an older release is replaced by its hash on the way;
// when that write fails the clear value is returned and still accepted, and the next start
// tries again. Without a database the shared connection is used. Throws qv::DbError.
std::string ReadProgramPassword(qv::Database* database = nullptr);

// The Security page's store: the hash of the entry, or Null for an empty entry, into the
// "QuorviaPL" row (added when missing). Throws qv::DbError; the old value then stays.
void SaveProgramPassword(std::string_view entry, qv::Database* database = nullptr);

// After the typed password proved right at start-up: a stored hash made with fewer iterations
// than today's is replaced by a new hash of the password, when the row still holds it. True when
// it was replaced; a write that fails (another workstation holds the table, a read-only
// database) changes nothing, and the next log-in tries again.
bool RenewProgramPasswordHash(std::string_view typed, std::string_view stored, qv::Database* database = nullptr);

// True when a program password is stored.
bool IsProgramPasswordSet(std::string_view stored);

// Whether the typed text is the stored program password (case-sensitive); false when none is set.
bool ProgramPasswordMatches(std::string_view typed, std::string_view stored);

// Whether start-up must ask for the program password: security off, a password stored, and the
// database password held in memory is not that same password.
bool ProgramPasswordPromptNeeded(const CUserSecurity& security, std::string_view stored,
                                 std::string_view databasePassword);
