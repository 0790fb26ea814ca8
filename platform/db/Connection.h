// Internal to platform/db: the engine connection that a Database, its Statements and its
// Transactions share, and the translation of engine failures into DbError.
#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::detail {

// What a statement does, noted while it is compiled, so that a broken foreign key can be
// told apart: a child without its parent (3201) or a parent with children (3200).
struct StatementAction {
    enum class Kind { Other, Insert, Update, Delete };
    Kind kind = Kind::Other;
    std::string table;
    std::vector<std::string> updatedColumns;
};

class Connection;

// Where the values that the engine hands over during a gathered step go: set only while
// Statement::stepGathered runs the engine, on the connection that runs it.
struct GatherTarget {
    GatheredRow* row = nullptr;
    std::size_t count = 0;
    std::size_t filled = 0;
    std::exception_ptr failure;   // thrown by row, kept until the engine has stopped
    std::vector<CellValue> cells;   // room for the values of one call, kept from step to step
};

// Registers the engine functions that gatheredColumns(), collectedIntegers(), collectedRows() and
// keyedValue() name, writing to or reading from connection's targets.
void registerGathering(sqlite3* handle, Connection* connection);

// Sets the engine's process-wide options before its first use; every place that opens an
// engine connection calls it first. Does its work once.
void configureEngine();

// A wait as the engine's busy timeout takes it: whole milliseconds, held to what its int holds.
int timeoutMilliseconds(std::chrono::milliseconds timeout);

struct StatementState {
    enum class Position { BeforeFirst, OnRow, AfterLast };

    explicit StatementState(std::shared_ptr<Connection> owner);
    ~StatementState();
    StatementState(const StatementState&) = delete;
    StatementState& operator=(const StatementState&) = delete;
    void finalize() noexcept;

    std::shared_ptr<Connection> connection;
    sqlite3_stmt* handle = nullptr;   // null once finalized, also when the database was closed
    Position position = Position::BeforeFirst;
    StatementAction action;
};

class Connection {
public:
    Connection(sqlite3* handle, std::filesystem::path path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return handle_; }
    const std::filesystem::path& path() const { return path_; }
    bool isOpen() const { return handle_ != nullptr; }
    // Finalizes every statement still alive (they report ObjectClosed from then on) and
    // closes the engine connection; an open transaction is rolled back by the engine.
    void close() noexcept;

    // Compiles the one statement of sql that starts at offset and returns the offset after
    // it; statement is null when only blanks and comments were left. Notes what the
    // statement does in action.
    std::size_t compile(std::string_view sql, std::size_t offset, sqlite3_stmt*& statement, StatementAction& action);
    void track(StatementState* state) { statements_.insert(state); }
    void untrack(StatementState* state) { statements_.erase(state); }

    // Runs sql (no parameters; any number of statements; rows are not wanted) to completion.
    void run(std::string_view sql);
    // The first column of the first row of one statement, as text; empty when there is none.
    std::string queryText(std::string_view sql);

    // The DbError for engine result rc, which the last call on this connection returned;
    // action is that of the failing statement when there is one.
    DbError translate(int rc, const StatementAction* action = nullptr);
    [[noreturn]] void raise(int rc, const StatementAction* action = nullptr) { throw translate(rc, action); }
    [[noreturn]] static void raiseClosed();

    // A mark that changes with every commit to the file, by this connection or another.
    std::uint64_t contentVersion();

    // Transactions of this connection that are open, innermost last (see Transaction.cpp).
    int transactionDepth = 0;
    // What a read-only peer of this connection needs (see Database::readOnlyPeer).
    std::string passwordHash;   // as found in the file at open; empty when it has none
    int busyTimeoutMilliseconds = 0;
    bool exclusive = false;
    GatherTarget gathering;
    std::vector<std::int64_t>* collecting = nullptr;   // set only while Statement::collectIntegers runs
    GatherTarget collectingRows;   // set only while Statement::collectRows runs
    // Set only while Statement::execKeyed runs: its values, the key they were last moved to, and
    // what they threw, kept until the engine has stopped.
    struct KeyedTarget {
        KeyedIntegers* values = nullptr;
        std::optional<std::int64_t> foundKey;
        bool found = false;
        std::exception_ptr failure;
    } keyed;

private:
    int foreignKeyNumber(const StatementAction& action);
    static int authorize(void* self, int code, const char* first, const char* second, const char* database,
                         const char* trigger);

    sqlite3* handle_;
    std::filesystem::path path_;
    std::unordered_set<StatementState*> statements_;
    StatementAction* capturing_ = nullptr;
    sqlite3_stmt* versionProbe_ = nullptr;
};

}  // namespace qv::detail
