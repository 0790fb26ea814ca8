// A connection to one billing database file, shared by several processes and workstations:
// opening (shared or exclusive, read-only or read-write, with the database password),
// statements, and a look at the schema. Callers never see the engine below.
#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

namespace detail {
class Connection;
}

// How long a statement waits for another connection's lock unless told otherwise: a writer
// elsewhere commits well within it.
inline constexpr std::chrono::milliseconds DefaultBusyTimeout = std::chrono::seconds(15);

struct OpenOptions {
    bool create = false;      // make an empty database when the file does not exist
    bool exclusive = false;   // keep every other connection out for as long as this one is open
    bool readOnly = false;
    std::string password{};   // the database password; ignored when the file has none
    // Read-only opens only: the file is read without proving its password. The password is a
    // check of the programs, not encryption; this is for checks of a file's own structure
    // (schema level, tables, integrity) that show none of its data, such as a restore's.
    bool withoutPasswordCheck = false;
    // Writable opens only: the connection scans whole tables now and then (PassingScan), so it is
    // opened on the file layer that reads such a scan's pages ahead. Read-only connections always
    // are; every other connection reads and writes the file through the engine's own layer.
    bool scans = false;
    // How long a statement waits for another connection's lock before DbError::RecordLocked.
    std::chrono::milliseconds busyTimeout = DefaultBusyTimeout;
};

struct ColumnInfo {
    std::string name;
    std::string declaredType;                  // as created, such as "TEXT(50)" or "CURRENCY"
    int size = 0;                              // the number in the declared type; 0 when there is none
    bool notNull = false;
    bool primaryKey = false;
    std::optional<std::string> defaultValue;   // the default's SQL text, such as "0" or "'MMDDYYYY'"
};

class Database;

// Lets another thread open a read-only connection of its own to the file a Database has open,
// with the same settings. The password that connection proved is not asked again: the peer
// checks only that the file still holds the same one. Taken on the Database's thread; open()
// may run on any thread.
class ReadOnlyPeer {
public:
    // DbError as Database::open; NotValidPassword when the file's password changed since,
    // FileInUse when the first connection holds the file exclusively.
    Database open() const;
    // How long the peer waits for another connection's lock; the first connection's by default.
    void setBusyTimeout(std::chrono::milliseconds timeout) { busyTimeout_ = timeout; }

private:
    friend class Database;
    std::filesystem::path path_;
    std::string passwordHash_;
    std::chrono::milliseconds busyTimeout_{};
    bool exclusive_ = false;
};

struct IndexInfo {
    std::string name;   // empty for the primary key, which has no name of its own
    bool unique = false;
    bool primary = false;
    std::vector<std::string> columns;   // in key order
};

class Database {
public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    // Opens the file and proves it usable: a damaged or foreign file is
    // DbError::UnrecognizedFormat, a wrong or missing password DbError::NotValidPassword.
    // A missing file is FileNotFound (unless options.create), a missing folder InvalidPath.
    // A file another connection holds exclusively is FileInUse; an exclusive open that
    // other connections keep out is InUseByOthers. Throws when already open.
    void open(const std::filesystem::path& path, const OpenOptions& options = {});
    // Opens a new, empty database that lives in memory until it is closed: no file, no other
    // connection, no password; path() is empty. Throws when already open.
    void openInMemory();
    // Closes the file; statements of this database report ObjectClosed from then on, and an
    // open transaction is rolled back.
    void close();
    bool isOpen() const;
    const std::filesystem::path& path() const;

    void setBusyTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds busyTimeout() const;

    // A second connection's way in; see ReadOnlyPeer.
    ReadOnlyPeer readOnlyPeer() const;
    // A mark of the file's committed content: it changes whenever a change is committed to the
    // file, through this connection or any other. Only ever compared with an earlier mark.
    std::uint64_t contentVersion();
    // A transaction is open on this connection (begun by Transaction or by plain SQL): its
    // changes are not yet what other connections see.
    bool inTransaction() const;

    // Runs SQL without parameters (table definitions); several statements may follow each other.
    void execute(std::string_view sql);
    // Compiles exactly one statement.
    Statement prepare(std::string_view sql);
    std::int64_t lastInsertId() const;
    std::int64_t changes() const;   // rows changed by the last statement

    // Replaces the database password; an empty new password removes it. oldPassword must be
    // the current one (empty when there is none), else DbError::NotValidPassword.
    void setPassword(std::string_view oldPassword, std::string_view newPassword);
    // The file had a database password when it was opened (or has one since setPassword).
    bool hasPassword() const;

    // The schema as the program sees it: the engine's own tables and this layer's private
    // ones are left out. Lists are in name order; names are matched in any case.
    std::vector<std::string> tables();
    std::vector<std::string> views();
    // DbError::TableNotFound for a table or view that does not exist.
    std::vector<ColumnInfo> columns(std::string_view table);
    std::vector<IndexInfo> indexes(std::string_view table);   // the primary key first
    bool hasTable(std::string_view name);
    bool hasColumn(std::string_view table, std::string_view column);

private:
    friend class Transaction;
    friend class ReadOnlyPeer;
    detail::Connection& connection() const;
    // expectedHash: the password hash a peer must find in the file instead of proving a password.
    void openFile(const std::filesystem::path& path, const OpenOptions& options, const std::string* expectedHash);

    std::shared_ptr<detail::Connection> connection_;
};

// name in double quotes, inner double quotes doubled: for table and column names only,
// never for values. A name holding a NUL character is DbError::InvalidName.
std::string quoteIdentifier(std::string_view name);

}  // namespace qv
