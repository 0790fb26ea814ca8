// Transactions as BEGIN/COMMIT on the outermost level and savepoints inside it.
#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <string>

namespace qv {
namespace {

std::string savepointName(int level) {
    return "qv_savepoint_" + std::to_string(level);
}

}  // namespace

Transaction::Transaction(Database& database, TransactionMode mode) : connection_(database.connection_) {
    detail::Connection& connection = database.connection();
    // A transaction the caller began with plain SQL counts as an outer one.
    outermost_ = connection.transactionDepth == 0 && sqlite3_get_autocommit(connection.handle()) != 0;
    if (outermost_) {
        connection.run(mode == TransactionMode::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
    } else {
        connection.run("SAVEPOINT " + savepointName(connection.transactionDepth + 1));
    }
    level_ = ++connection.transactionDepth;
}

Transaction::~Transaction() {
    try {
        rollback();
    } catch (const DbError&) {
        // Nothing can be reported from here. The engine ends the transaction itself when
        // the connection closes, so its changes are not kept either way.
    }
}

void Transaction::commit() {
    if (finished_) throw DbError::fromCode(DbError::ReservedError, {}, "The transaction has already ended.");
    detail::Connection& connection = *connection_;
    if (!connection.isOpen()) detail::Connection::raiseClosed();
    if (level_ > connection.transactionDepth) {
        finished_ = true;
        throw DbError::fromCode(DbError::ReservedError, {},
                                "The transaction was rolled back with the transaction around it.");
    }
    if (level_ < connection.transactionDepth) {
        throw DbError::fromCode(DbError::ReservedError, {},
                                "A transaction cannot be committed while one begun inside it is still open.");
    }
    if (outermost_ && sqlite3_get_autocommit(connection.handle()) != 0) {
        // The engine already rolled everything back after a failure such as a full disk.
        finished_ = true;
        connection.transactionDepth = level_ - 1;
        throw DbError::fromCode(DbError::ReservedError, {},
                                "The transaction was rolled back by the database after an error.");
    }
    // A failed COMMIT (still locked by a reader when the timeout ran out) leaves the
    // transaction open: the caller may retry, or the destructor rolls it back.
    connection.run(outermost_ ? std::string("COMMIT") : "RELEASE " + savepointName(level_));
    connection.transactionDepth = level_ - 1;
    finished_ = true;
}

void Transaction::rollback() {
    if (finished_) return;
    finished_ = true;
    detail::Connection& connection = *connection_;
    if (!connection.isOpen() || level_ > connection.transactionDepth) return;
    connection.transactionDepth = level_ - 1;
    if (outermost_) {
        if (sqlite3_get_autocommit(connection.handle()) == 0) connection.run("ROLLBACK");
    } else {
        const std::string name = savepointName(level_);
        connection.run("ROLLBACK TO " + name + "; RELEASE " + name);
    }
}

}  // namespace qv
