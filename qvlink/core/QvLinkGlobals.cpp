// QvLink's program-wide state: settings, the billing database and its folder, the accounting connection,
// logging.
#include "qvlink/core/QvLinkGlobals.h"

#include "plimbex/core/QBConnection.h"

#include <stdexcept>

// Hands out references to function-local statics, so each object is built on its first call, and
// an assignment through the reference changes it for the whole program.
CProgramSettings& gDefaultsSettings() {
    static CProgramSettings settings;
    return settings;
}

CProgramSettings& gQBSettings() {
    static CProgramSettings settings;
    return settings;
}

std::string& gDatabasePath() {
    static std::string path;
    return path;
}

std::string& gDatabaseFolder() {
    static std::string folder;
    return folder;
}

bool& gHasPaymentsTable() {
    static bool has = false;
    return has;
}

qv::Database& gDatabase() {
    static qv::Database database;
    return database;
}

std::shared_ptr<QBConnection>& gQBConnection() {
    static std::shared_ptr<QBConnection> connection;
    return connection;
}

bool& gQuietLog() {
    static bool quiet = false;
    return quiet;
}

std::shared_ptr<Company> ConnectedCompany() {
    // Checked first because an empty shared_ptr must not be dereferenced: callers get an exception
    // with a readable text instead.
    if (!gQBConnection()) throw std::runtime_error("Not connected to the QuickBooks company file");
    return gQBConnection()->Company();
}
