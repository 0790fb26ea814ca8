// Where the suite's billing database is: one answer for the main program and every program
// that reads or writes its database.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace qv {

// The current user's settings key and value that name the billing database. The main program
// writes it when the user chooses a database and when it makes its first one.
inline constexpr std::string_view kBillingDatabaseKey = "SOFTWARE\\Orvel Consulting\\Quorvia\\Defaults";
inline constexpr std::string_view kBillingDatabaseValue = "Database";

// kBillingDatabaseKey in the four parts that the programs' settings class joins with "\", for
// the programs that read the main program's Defaults through that class.
struct SettingsKeyParts {
    std::string_view mainBranch;
    std::string_view regBase;
    std::string_view program;
    std::string_view section;
};
SettingsKeyParts billingDatabaseKeyParts();

// The database the main program makes on its first start when none is configured:
// QvData.mdb (a SQLite file) in <user data folder>/orvel-suite/Quorvia/; empty when the user
// has no home folder.
std::filesystem::path defaultBillingDatabasePath();
// The path the "Database" setting holds; nullopt when it is missing, empty or no text.
std::optional<std::filesystem::path> configuredBillingDatabasePath();
// The configured path when there is one, else the default.
std::filesystem::path billingDatabasePath();

}  // namespace qv
