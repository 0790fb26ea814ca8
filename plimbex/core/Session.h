// The library's module-level session state: the request processor and ticket, the session's qbXML
// version and edition, the company object and the connection settings every part of the library reads.
// One set per thread that uses the library: a caller's session is never seen by another thread.
#pragma once

#include "platform/types/Currency.h"

#include <cstdint>
#include <memory>
#include <string>

class Company;
class LogFile;

namespace qv {
class Database;
}

namespace plimbex {

class RequestProcessor;

// A qbXML version as the Currency the gates compare: qbVersion(2, 1) is 2.1, qbVersion(6) is 6.0.
constexpr qv::Currency qbVersion(int major, int minorDigit = 0) {
    return qv::Currency::fromRaw(static_cast<std::int64_t>(major) * 10000 +
                                 static_cast<std::int64_t>(minorDigit) * 1000);
}

struct SessionState {
    // The session proper (the connection owns these).
    std::shared_ptr<RequestProcessor> processor;
    std::string ticket;                      // empty when no session is open
    std::shared_ptr<RequestProcessor> auxProcessor;
    std::string auxTicket;
    std::string appId;
    std::string appName;
    std::shared_ptr<Company> company;
    std::string qbXMLVersion;                // as the host reports it: "2.0", "CA3.0"; empty before a session
    qv::Currency qbXMLVersionNumber;         // the numeric part; 0 before a session
    bool isNonUS = false;
    bool isUK = false;
    bool isAU = false;
    bool personalDataAccessAllowed = false;  // reset at every connect, set by the preferences reader
    bool connected = false;
    bool subscriptionsOnly = false;
    std::string debugLogPath;                // empty: no debug log
    // The connection object that opened the session; only it may end the session.
    const void* sessionOwner = nullptr;

    // Connection services.
    std::int32_t databaseMode = 0;
    std::string adoConnStr;
    std::shared_ptr<qv::Database> adoConnection;   // handed to the database export
    bool dbUseTxns = true;
    bool dbLogDetail = false;
    bool isRemote = false;
    bool errorMode = true;
    bool databaseRecursiveUpdates = false;   // the database export's switch (DBInterface)
    std::string dataExtOwnerId;
    std::string eventOwnerId;
    std::shared_ptr<LogFile> libraryLog;

    // modSystem's temporary-key counter.
    std::int32_t pendingCounter = 0;
    // The provisional TxnIDs of new journal entries, credit memos and deposits; never reset.
    std::int32_t provisionalTxnCounter = 0;
};

// This thread's session state. Tests may reset it with `plimbex::session() = {};`.
SessionState& session();

}  // namespace plimbex
