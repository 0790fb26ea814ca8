// The billing database password of this process, where it comes from and how it is handed on.
#include "platform/settings/DatabasePassword.h"

#include <cstdlib>
#include <istream>
#include <string_view>
#include <utility>

namespace qv {

namespace {

std::string& held() {
    static std::string password;
    return password;
}

DatabasePasswordPrompt& installedPrompt() {
    static DatabasePasswordPrompt prompt;
    return prompt;
}

}  // namespace

const std::string& heldDatabasePassword() {
    return held();
}

void holdDatabasePassword(std::string password) {
    held() = std::move(password);
}

bool takeDatabasePasswordFromEnvironment() {
    const char* value = std::getenv(kDatabasePasswordVariable);
    if (value == nullptr) return false;
    holdDatabasePassword(value);
    ::unsetenv(kDatabasePasswordVariable);
    return true;
}

std::string readPasswordLine(std::istream& input) {
    std::string line;
    std::getline(input, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

PasswordArgument takeDatabasePasswordFromArguments(int argc, const char* const argv[], std::istream& input) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument != "DBPassword" && argument != "/DBPassword") continue;
        if (i + 1 == argc || std::string_view(argv[i + 1]) != "-") return PasswordArgument::OnCommandLine;
        holdDatabasePassword(readPasswordLine(input));
        return PasswordArgument::FromInput;
    }
    return PasswordArgument::None;
}

std::string passwordOnCommandLineRefusal(std::string_view switchText) {
    return "The database password is never taken from the command line, which every account on this machine "
           "can read. Give \"" + std::string(switchText) + "\" and the password as the first line of standard "
           "input, or set " + kDatabasePasswordVariable + ".";
}

std::vector<std::string> databasePasswordEnvironment(const std::string& password) {
    if (password.empty()) return {};
    return {std::string(kDatabasePasswordVariable) + "=" + password};
}

void installDatabasePasswordPrompt(DatabasePasswordPrompt prompt) {
    installedPrompt() = std::move(prompt);
}

const DatabasePasswordPrompt& databasePasswordPrompt() {
    return installedPrompt();
}

std::string databasePasswordRefusal(const std::filesystem::path& database, bool passwordGiven) {
    return "The billing database \"" + database.string() + "\" is protected by a database password, and " +
           (passwordGiven ? "the password given is not the right one." : "no password was given.") +
           "\n\nStart this program from Quorvia, which hands it the password; or give the password in the "
           "environment variable " +
           kDatabasePasswordVariable +
           "; or start the program with the arguments \"DBPassword -\" and the password as the first line of its "
           "standard input.";
}

}  // namespace qv
