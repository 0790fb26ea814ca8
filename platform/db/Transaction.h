// Statements that take effect together or not at all. A Transaction rolls back when it
// goes out of scope uncommitted, so an exception leaves the database as it was.
#pragma once

#include <memory>

namespace qv {

class Database;
namespace detail {
class Connection;
}

enum class TransactionMode {
    Deferred,    // locks are taken by the first read and the first write
    Immediate,   // the write lock is taken at once: read-then-write work such as counters
};

// Transactions nest: one begun while another is open on the same database is a savepoint
// inside it. Committing the inner one keeps its changes only if the outer one commits too;
// rolling back the outer one also undoes inner ones still open. An inner transaction has
// the locks of the outer one, whatever its own mode. Only the innermost open transaction
// may commit (DbError otherwise).
class Transaction {
public:
    explicit Transaction(Database& database, TransactionMode mode = TransactionMode::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // What the destructor does when commit() was not reached; nothing once committed.
    void rollback();

private:
    std::shared_ptr<detail::Connection> connection_;
    int level_ = 0;
    bool outermost_ = false;
    bool finished_ = false;
};

}  // namespace qv
