// The billing database password of this process, where it comes from and how it is handed on.
#include "platform/settings/DatabasePassword.h"

#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/types/TextScan.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <istream>
#include <iterator>
#include <sstream>
#include <utility>

#include <unistd.h>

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

// Where in memory the environment the program was started with lies: the range the kernel shows
// as /proc/self/environ (fields 50 and 51 of /proc/self/stat). Empty when it cannot be read.
std::pair<std::uintptr_t, std::uintptr_t> startingEnvironment() {
    std::ifstream file("/proc/self/stat");
    const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The program's name, in parentheses, may hold blanks; the fields after it are numbered from 3.
    const std::string::size_type nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return {0, 0};
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    for (int number = 3; number <= 51 && fields >> field; ++number) {
        if (number == 50) start = std::strtoull(field.c_str(), nullptr, 10);
        if (number == 51) end = std::strtoull(field.c_str(), nullptr, 10);
    }
    return start < end ? std::make_pair(start, end) : std::make_pair(std::uintptr_t{0}, std::uintptr_t{0});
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
    // unsetenv only drops the entries from the list; the text itself stays in the block the
    // program was started with, readable from outside until the process ends, so it is wiped
    // there. Entries not in that block (set by this process) belong to the C library.
    const std::string prefix = std::string(kDatabasePasswordVariable) + "=";
    std::vector<char*> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) == 0) entries.push_back(*entry);
    }
    ::unsetenv(kDatabasePasswordVariable);
    const auto [start, end] = startingEnvironment();
    for (char* entry : entries) {
        const std::size_t length = std::strlen(entry);
        const auto address = reinterpret_cast<std::uintptr_t>(entry);
        if (address >= start && address + length <= end) std::memset(entry, 0, length);
    }
    return true;
}

std::string readPasswordLine(std::istream& input) {
    std::string line;
    std::getline(input, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool isDatabasePasswordSwitch(std::string_view argument) {
    if (!argument.empty() && (argument.front() == '/' || argument.front() == '-')) argument.remove_prefix(1);
    return textscan::equalsIgnoringCase(argument, "DBPassword");
}

PasswordArgument takeDatabasePasswordFromArguments(std::vector<std::string>& arguments, std::istream& input,
                                                   WrittenPassword written) {
    // A refused switch anywhere refuses the whole command line before anything is read. A word
    // after "-" that is no switch may be the password typed in the wrong place ("DBPassword - Secret").
    if (written == WrittenPassword::Refused) {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (!isDatabasePasswordSwitch(arguments[i])) continue;
            if (i + 1 == arguments.size() || arguments[i + 1] != "-") return PasswordArgument::OnCommandLine;
            if (i + 2 < arguments.size() && !arguments[i + 2].starts_with('/') &&
                !isDatabasePasswordSwitch(arguments[i + 2])) {
                return PasswordArgument::OnCommandLine;
            }
        }
    }
    PasswordArgument said = PasswordArgument::None;
    std::optional<std::string> fromInput;
    for (std::size_t i = 0; i < arguments.size();) {
        if (!isDatabasePasswordSwitch(arguments[i])) {
            ++i;
            continue;
        }
        const bool hasValue = i + 1 < arguments.size();
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                        arguments.begin() + static_cast<std::ptrdiff_t>(i + (hasValue ? 2 : 1)));
        if (value == "-") {
            if (!fromInput) fromInput = readPasswordLine(input);
            holdDatabasePassword(*fromInput);
            said = PasswordArgument::FromInput;
        } else if (hasValue) {
            std::string_view password = value;
            if (!password.empty() && (password.front() == '/' || password.front() == '-')) password.remove_prefix(1);
            holdDatabasePassword(std::string(password));
            said = PasswordArgument::Written;
        }
    }
    return said;
}

std::string passwordOnCommandLineRefusal() {
    return "The database password is never taken from the command line, which every account on this machine "
           "can read. Give \"DBPassword -\" and the password as the first line of standard input, or set " +
           std::string(kDatabasePasswordVariable) + ".";
}

int refusePasswordOnCommandLine(std::string_view program) {
    std::cerr << program << ": " << passwordOnCommandLineRefusal() << '\n';
    return kPasswordOnCommandLineStatus;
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

std::string databasePasswordQuestion(const std::filesystem::path& database, bool refusedBefore) {
    std::string question = refusedBefore ? kDatabasePasswordRetry : kDatabasePasswordQuestion;
    std::error_code error;
    const std::filesystem::path usual = billingDatabasePath();
    const bool theUsualOne = database == usual || std::filesystem::equivalent(database, usual, error);
    if (!theUsualOne) question += "\n\nDatabase File: " + database.string();
    return question;
}

std::string databasePasswordRefusal(const std::filesystem::path& database, bool passwordGiven) {
    const std::string ways = "give the password in the environment variable " + std::string(kDatabasePasswordVariable) +
                             ", or start the program with the arguments \"DBPassword -\" and the password as the first "
                             "line of its standard input.";
    return "The billing database \"" + database.string() + "\" is protected by a database password, and " +
           (passwordGiven ? "the password given is not the right one." : "no password was given.") + "\n\n" +
           (databasePasswordPrompt() ? "Type the password when the program asks for it; or " + ways
                                     : std::string(1, textscan::asciiUpper(ways.front())) + ways.substr(1));
}

}  // namespace qv
