// Setting, changing and removing the billing database's password: Vaultry's, as the suite's tool
// that works on the database file alone (the exclusive open every workstation must have left).
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace vaultry {

// Whether the database at path has a password, so that the old one is asked only then; nullopt
// after telling why the file could not be read.
std::optional<bool> DatabaseHasPassword(const std::string& path);

struct PasswordChangeOutcome {
    bool done = false;
    std::string message;   // what was done, or why nothing was
};

// Gives the database at path `newPassword` (typed twice: `confirmation`); an empty one removes
// its password. `oldPassword` must be its present one (none is needed when it has none). Works
// only with the file held exclusively and no workstation registered in it; the change is one
// transaction, so a stop at any moment leaves the old password or the new one. Done, the new
// password is the one this program holds.
PasswordChangeOutcome ChangeDatabasePassword(const std::string& path, const std::string& oldPassword,
                                             const std::string& newPassword, const std::string& confirmation);

// The command line's way: the old password (when the database has one and this run holds none,
// from QUORVIA_DBPASSWORD or "DBPassword -"), then the new one twice, each the next line of
// `input`. `ask` is told before each line what it is for (a terminal shows it). What was done
// goes to `out`, a refusal to `err`. True when done.
bool ChangeDatabasePasswordFromInput(const std::string& path, std::istream& input,
                                     const std::function<void(const std::string& what)>& ask, std::ostream& out,
                                     std::ostream& err);

}  // namespace vaultry
