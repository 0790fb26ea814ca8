// How a program of the suite learns the billing database's password, the one way for all of
// them: the environment variable the main program sets for the programs it starts, the first
// line of standard input ("DBPassword -"), or the program's own Enter Password prompt. Never a
// command-line argument, which every account on the machine can read (the main program alone
// still takes one, with a warning in its help).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* kDatabasePasswordVariable = "QUORVIA_DBPASSWORD";
// The longest password the Enter Password dialog takes, and so the longest a database may have.
inline constexpr std::size_t kDatabasePasswordMaxLength = 15;

// The password this program holds for the billing database; empty when none was given.
const std::string& heldDatabasePassword();
void holdDatabasePassword(std::string password);

// QUORVIA_DBPASSWORD, when set, becomes the held password (true) and leaves this process: out of
// its environment, so that no program started later inherits it unasked, and wiped from the
// block the program was started with, which /proc/<pid>/environ and `ps e` show for the whole
// life of the process. Called first thing in main, before any thread runs.
bool takeDatabasePasswordFromEnvironment();
// The first line of `input` without its line end: the password of "DBPassword -".
std::string readPasswordLine(std::istream& input);

// The "DBPassword" switch: the word in any letter case, alone or after "/" or "-".
bool isDatabasePasswordSwitch(std::string_view argument);
// What a password written after the switch is worth to the program.
enum class WrittenPassword {
    Refused,   // every program but the main one
    Taken,     // the main program, whose command line has always carried it
};
// What a program's arguments said of the password.
enum class PasswordArgument {
    None,            // no switch
    FromInput,       // "DBPassword -": the first line of standard input is now the held password
    Written,         // "DBPassword <password>" where it is taken: now the held password
    OnCommandLine,   // where a written password is refused: "DBPassword" followed by anything
                     // but "-", by nothing, or by "-" and a word that is no switch ("/..."):
                     // nothing held, nothing read
};
// Every program's one reader of the switch. Takes each "DBPassword" and the argument after it out
// of `arguments` (the program's name not among them), so that what is left is the program's own
// command line; the last switch wins. "-" after it reads the first line of `input` (once). Where
// a written password is taken, a missing one gives nothing and a leading "/" or "-" is no part
// of it, as the main program's parser always read its arguments.
PasswordArgument takeDatabasePasswordFromArguments(std::vector<std::string>& arguments, std::istream& input,
                                                   WrittenPassword written = WrittenPassword::Refused);
// Why a password written on the command line is refused, and the ways to give it.
std::string passwordOnCommandLineRefusal();
// The exit status of every program of the suite that refuses it: that of a command line the
// program does not take.
inline constexpr int kPasswordOnCommandLineStatus = 2;
// Says why on standard error, led by the program's name ("vaultry: The database password is
// never taken ..."), and gives kPasswordOnCommandLineStatus for main to end with.
int refusePasswordOnCommandLine(std::string_view program);
// The --help paragraph of such a program on the password's three ways in.
inline constexpr const char* kDatabasePasswordUsage =
    "\nA password-protected database takes its password from the environment variable\n"
    "QUORVIA_DBPASSWORD, from the first line of standard input with \"DBPassword -\"\n"
    "(also written /DBPassword, in any letter case), or else from the program's password\n"
    "prompt. A password written on the command line is refused.\n";

// The "NAME=value" entries that hand `password` to a program of the suite started with it
// (platform/shell's startProcess); none for an empty password. The program started takes it out
// of its environment at once (takeDatabasePasswordFromEnvironment).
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
// What the prompt asks for `database`: the text above, and the file's name when it is not the
// billing database the suite's "Database" setting names (the one the program works on), so that
// nobody types that one's password for another file.
std::string databasePasswordQuestion(const std::filesystem::path& database, bool refusedBefore);

// What a program says when it cannot open a protected database: the file, and the ways to give
// the password this run has (the prompt only where one is installed). `passwordGiven`: a password
// was tried (and refused), rather than none at all.
std::string databasePasswordRefusal(const std::filesystem::path& database, bool passwordGiven);

}  // namespace qv
