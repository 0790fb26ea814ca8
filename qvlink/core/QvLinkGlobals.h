// The program-wide state of QvLink: the two settings objects, the billing database and its
// folder, the accounting connection and quiet logging. Every form and module of the program
// uses them, on the one user-interface thread.
#pragma once

#include "platform/db/Database.h"
#include "shared/ProgramSettings.h"

#include <memory>
#include <string>

class Company;
class QBConnection;

namespace qvlink {

inline constexpr const char* ProgramTitle = "QvLink";
inline constexpr int VersionMajor = 7;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 11;

}  // namespace qvlink

// The main program's settings (Quorvia/Defaults) and QvLink's own (QvQuickBooks/Settings).
CProgramSettings& gDefaultsSettings();
CProgramSettings& gQBSettings();
std::string& gDatabasePath();
// gDatabasePath up to and including its last "/"; empty when it has none.
std::string& gDatabaseFolder();
bool& gHasPaymentsTable();
// The one shared billing-database connection; closed while not open.
qv::Database& gDatabase();
// The accounting connection; empty while not connected.
std::shared_ptr<QBConnection>& gQBConnection();
// The company of the accounting connection; throws std::runtime_error while not connected.
std::shared_ptr<Company> ConnectedCompany();
bool& gQuietLog();
