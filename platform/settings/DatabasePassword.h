// How a program of the suite learns the billing database's password, the one way for all of
// them: the environment variable the main program sets for the programs it starts, the first
// line of standard input ("DBPassword -"), or the program's own Enter Password prompt. Never a
// command-line argument, which every account on the machine can read.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* kDatabasePasswordVariable = "QUORVIA_DBPASSWORD";

// The password this program holds for the billing database; empty when none was given.
const std::string& heldDatabasePassword();
void holdDatabasePassword(std::string password);

// QUORVIA_DBPASSWORD, when set, becomes the held password (true) and leaves this process's
// environment, so that no program started later inherits it unasked.
bool takeDatabasePasswordFromEnvironment();
// The first line of `input` without its line end: the password of "DBPassword -".
std::string readPasswordLine(std::istream& input);
// What a program's arguments say of the password.
enum class PasswordArgument {
    None,            // nothing
    FromInput,       // "DBPassword -": the first line of standard input is now the held password
    OnCommandLine,   // "DBPassword" followed by anything else: refused, nothing held
};
// "DBPassword" (or "/DBPassword") among a program's arguments (argv[1] on) and the argument after
// it. For a program whose command line has no other use of "DBPassword". A password written there
// is refused (passwordOnCommandLineRefusal) rather than passed over, so that nobody believes the
// program was given it.
PasswordArgument takeDatabasePasswordFromArguments(int argc, const char* const argv[], std::istream& input);
// Why a password written on the command line is refused, and the ways to give it; `switchText`
// is the switch as this program's command line writes it ("DBPassword -").
std::string passwordOnCommandLineRefusal(std::string_view switchText = "DBPassword -");
// The --help paragraph of such a program on the password's three ways in.
inline constexpr const char* kDatabasePasswordUsage =
    "\nA password-protected database takes its password from the environment variable\n"
    "QUORVIA_DBPASSWORD (Quorvia sets it for the programs it starts), from the first line of\n"
    "standard input with \"DBPassword -\", or else from the program's password prompt.\n";

// The "NAME=value" entries that hand `password` to a program of the suite started with it
// (platform/shell's startProcess); none for an empty password.
std::vector<std::string> databasePasswordEnvironment(const std::string& password);

// The question a program with windows asks when the file refuses the password held: the typed
// text, or nullopt on Cancel. `refusedBefore` is true when a password was tried and refused.
// A program with no windows, or a silent run, installs none and is never asked.
using DatabasePasswordPrompt =
    std::function<std::optional<std::string>(const std::filesystem::path& database, bool refusedBefore)>;
void installDatabasePasswordPrompt(DatabasePasswordPrompt prompt);
const DatabasePasswordPrompt& databasePasswordPrompt();

// The prompt's text, first and after a refused password.
inline constexpr const char* kDatabasePasswordQuestion =
    "The database is password protected.\nPlease enter the database password.";
inline constexpr const char* kDatabasePasswordRetry =
    "That is not the database password.\nPlease enter the database password.";

// What a program says when it cannot open a protected database: the file, and how to give the
// password. `passwordGiven`: a password was tried (and refused), rather than none at all.
std::string databasePasswordRefusal(const std::filesystem::path& database, bool passwordGiven);

}  // namespace qv
