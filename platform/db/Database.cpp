// Opening and checking a database file, running statements, and reading the schema.
// Rollback journal (never a write-ahead log, which needs shared memory that a network
// folder does not give), a busy timeout, and foreign keys on for every connection.
#include "platform/db/Database.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/PrivateFile.h"
#include "platform/db/SequentialReads.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <new>

namespace qv {
namespace {

// The database password's hash lives in the file itself, in a table the schema calls hide.
// Every table of this layer's own is named with the prefix "qv_" (the schema editor keeps
// the schema level there too) and is hidden the same way.
const std::string PasswordTable = "qv_database_password";

// A condition on sqlite_master (aliased as prefix) for the objects the program may see.
std::string visibleObjects(const std::string& prefix = {}) {
    return prefix + "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND substr(" + prefix + "name, 1, 3) <> 'qv_'";
}

std::string storedPasswordHash(detail::Connection& connection) {
    const std::string exists = connection.queryText(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" + PasswordTable + "'");
    if (exists == "0") return {};
    return connection.queryText("SELECT hash FROM " + quoteIdentifier(PasswordTable) + " WHERE id = 1");
}

int declaredSize(std::string_view type) {
    const auto open = type.find('(');
    if (open == std::string_view::npos) return 0;
    std::size_t at = open + 1;
    while (at < type.size() && type[at] == ' ') ++at;
    long size = 0;
    bool digits = false;
    for (; at < type.size() && std::isdigit(static_cast<unsigned char>(type[at])); ++at) {
        size = std::min<long>(size * 10 + (type[at] - '0'), INT_MAX);
        digits = true;
    }
    return digits ? static_cast<int>(size) : 0;
}

}  // namespace

Database::Database() = default;
Database::~Database() { close(); }
Database::Database(Database&&) noexcept = default;

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        connection_ = std::move(other.connection_);
    }
    return *this;
}

detail::Connection& Database::connection() const {
    if (!connection_ || !connection_->isOpen()) detail::Connection::raiseClosed();
    return *connection_;
}

bool Database::isOpen() const {
    return connection_ && connection_->isOpen();
}

const std::filesystem::path& Database::path() const {
    static const std::filesystem::path none;
    return isOpen() ? connection_->path() : none;
}

void Database::open(const std::filesystem::path& path, const OpenOptions& options) {
    openFile(path, options, nullptr);
}

namespace {

// What the path names, before the engine sees it: a file in an existing folder, made for the
// owner only when a new one is asked for.
void checkPathToOpen(const std::filesystem::path& path, const std::string& name, const OpenOptions& options) {
    if (name.empty()) throw DbError::fromCode(DbError::FileNotFound, name, "no file name was given");
    if (options.create && options.readOnly) {
        throw DbError::fromCode(DbError::ReservedError, {}, "A new database cannot be opened read-only.");
    }
    std::error_code ignored;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ignored)) {
        throw DbError::fromCode(DbError::InvalidPath, folder.string(), "the folder does not exist");
    }
    const auto status = std::filesystem::status(path, ignored);
    if (std::filesystem::is_directory(status)) {
        throw DbError::fromCode(DbError::InvalidPath, name, "the path names a folder");
    }
    if (!options.create && !std::filesystem::exists(status)) {
        throw DbError::fromCode(DbError::FileNotFound, name, "the file does not exist");
    }
    // The engine would create a new file readable by everyone the umask lets in; it is made here
    // for the owner only, and the engine's journals take their mode from it. When it cannot be
    // made (or appeared meanwhile), the engine's open below says what is wrong.
    if (options.create && !std::filesystem::exists(status)) {
        if (const int descriptor = createPrivateFile(path); descriptor >= 0) ::close(descriptor);
    }
}

// The engine's connection to the file, with write access when the open needs it.
std::shared_ptr<detail::Connection> connectToFile(const std::filesystem::path& path, const std::string& name,
                                                  const OpenOptions& options, bool writable) {
    std::error_code ignored;
    int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (options.create) flags |= SQLITE_OPEN_CREATE;
    // A connection is used by one thread at a time; the engine's own per-connection mutex
    // would only cost time on every row of a long scan.
    flags |= SQLITE_OPEN_NOMUTEX;
    // An absolute path, so that a relative name that begins with "file:" is never read as a URI.
    const std::string enginePath = std::filesystem::absolute(path, ignored).string();
    detail::configureEngine();
    sqlite3* handle = nullptr;
    // A read-only connection is most often a scan's read-ahead, reading pages in order; a writable
    // one opened to scan reads ahead while a scan asks (see PassingScan).
    const bool onReadAheadLayer = !writable || options.scans;
    const int rc = sqlite3_open_v2(enginePath.empty() ? name.c_str() : enginePath.c_str(), &handle, flags,
                                   onReadAheadLayer ? detail::sequentialReadLayer() : nullptr);
    if (handle == nullptr) throw std::bad_alloc();
    auto connection = std::make_shared<detail::Connection>(handle, path);
    if (rc != SQLITE_OK) connection->raise(rc);
    // The engine quietly falls back to reading a write-protected file; say so now rather
    // than at the first change.
    if (writable && sqlite3_db_readonly(handle, "main") == 1) {
        throw DbError::fromCode(DbError::ReadOnlyOrDenied, name, "the file is write-protected");
    }
    sqlite3_busy_timeout(handle, detail::timeoutMilliseconds(options.busyTimeout));
    return connection;
}

// The connection's settings, its lock and its journal.
void configureConnection(detail::Connection& connection, const OpenOptions& options, bool writable) {
    connection.run("PRAGMA foreign_keys = ON");
    // Statement journals and sorts stay in memory: every statement on a table whose rules
    // are triggers needs a statement journal, and a file for each one is slow.
    connection.run("PRAGMA temp_store = MEMORY");
    // Reading the schema proves the file is a database and not a damaged one.
    if (options.exclusive) {
        // The exclusive lock is taken now and kept until the connection closes.
        connection.run("PRAGMA locking_mode = EXCLUSIVE");
        // The only connection on the file (the schema upgrade, a compact) changes whole
        // tables in one transaction: a page cache of up to 512 MiB keeps the changed pages
        // in memory until the commit, instead of writing them out early with a journal sync
        // each time. The engine takes the memory only as pages are used.
        connection.run("PRAGMA cache_size = -524288");
        connection.run("BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master; COMMIT");
    } else {
        // A program's own connection keeps up to 16 MiB of pages (the engine's default is
        // 2 MiB): the tables a person works in are read from memory again, as long as no
        // program changed the file in between; a scan that reads a large table once passes
        // its pages through a few (PassingScan). Read-only peers (a scan's read-ahead) read
        // each page once and keep the default.
        if (!options.readOnly) connection.run("PRAGMA cache_size = -16384");
        connection.run("SELECT count(*) FROM sqlite_master");
    }
    if (writable && connection.queryText("PRAGMA journal_mode = DELETE") != "delete") {
        throw DbError::fromCode(DbError::ReservedError, {},
                                "The database file uses a write-ahead log and could not be switched "
                                "to a rollback journal.");
    }
    if (options.readOnly) connection.run("PRAGMA query_only = ON");
}

// The password the file keeps, checked against what the open was given.
std::string checkedPasswordHash(detail::Connection& connection, const OpenOptions& options, bool writable,
                                const std::string* expectedHash) {
    const std::string stored = storedPasswordHash(connection);
    if (expectedHash != nullptr) {
        if (stored != *expectedHash) {
            throw DbError::fromCode(DbError::NotValidPassword, {}, "the database's password changed since it was opened");
        }
    } else if (!stored.empty() && !(options.withoutPasswordCheck && !writable) &&
               !verifyPassword(options.password, stored)) {
        throw DbError::fromCode(DbError::NotValidPassword, {}, "the password does not match the database's");
    }
    return stored;
}

}  // namespace

void Database::openFile(const std::filesystem::path& path, const OpenOptions& options,
                        const std::string* expectedHash) {
    if (isOpen()) {
        throw DbError::fromCode(DbError::ReservedError, {}, "The database is already open; close it first.");
    }
    const std::string name = path.string();
    checkPathToOpen(path, name, options);

    // An exclusive open holds a write lock even when it only reads, so it needs write access.
    const bool writable = !options.readOnly || options.exclusive;
    std::shared_ptr<detail::Connection> connection = connectToFile(path, name, options, writable);

    try {
        configureConnection(*connection, options, writable);

        const std::string stored = checkedPasswordHash(*connection, options, writable, expectedHash);
        connection->passwordHash = stored;
        connection->busyTimeoutMilliseconds = detail::timeoutMilliseconds(options.busyTimeout);
        connection->exclusive = options.exclusive;
    } catch (const DbError& error) {
        if (error.code() == DbError::RecordLocked) {
            throw DbError::fromCode(options.exclusive ? DbError::InUseByOthers : DbError::FileInUse, name,
                                    error.detail());
        }
        throw;
    }
    connection_ = std::move(connection);
}

void Database::openInMemory() {
    if (isOpen()) {
        throw DbError::fromCode(DbError::ReservedError, {}, "The database is already open; close it first.");
    }
    detail::configureEngine();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (handle == nullptr) throw std::bad_alloc();
    auto connection = std::make_shared<detail::Connection>(handle, std::filesystem::path());
    if (rc != SQLITE_OK) connection->raise(rc);
    connection->run("PRAGMA foreign_keys = ON");
    connection->run("PRAGMA temp_store = MEMORY");
    // Nothing else can reach it: no read-only peer either.
    connection->exclusive = true;
    connection_ = std::move(connection);
}

void Database::close() {
    if (connection_) connection_->close();
    connection_.reset();
}

void Database::setBusyTimeout(std::chrono::milliseconds timeout) {
    detail::Connection& current = connection();
    current.busyTimeoutMilliseconds = detail::timeoutMilliseconds(timeout);
    sqlite3_busy_timeout(current.handle(), current.busyTimeoutMilliseconds);
}

std::chrono::milliseconds Database::busyTimeout() const {
    return std::chrono::milliseconds(connection().busyTimeoutMilliseconds);
}

ReadOnlyPeer Database::readOnlyPeer() const {
    const detail::Connection& current = connection();
    ReadOnlyPeer peer;
    peer.path_ = current.path();
    peer.passwordHash_ = current.passwordHash;
    peer.busyTimeout_ = std::chrono::milliseconds(current.busyTimeoutMilliseconds);
    peer.exclusive_ = current.exclusive;
    return peer;
}

Database ReadOnlyPeer::open() const {
    if (exclusive_) {
        throw DbError::fromCode(DbError::FileInUse, path_.string(), "the file is held exclusively by this program");
    }
    OpenOptions options;
    options.readOnly = true;
    options.busyTimeout = busyTimeout_;
    Database peer;
    peer.openFile(path_, options, &passwordHash_);
    return peer;
}

std::uint64_t Database::contentVersion() {
    return connection().contentVersion();
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(connection().handle()) == 0;
}

void Database::execute(std::string_view sql) {
    connection().run(sql);
}

Statement Database::prepare(std::string_view sql) {
    detail::Connection& current = connection();
    auto state = std::make_unique<detail::StatementState>(connection_);
    const std::size_t end = current.compile(sql, 0, state->handle, state->action);
    if (state->handle == nullptr) {
        throw DbError::fromCode(DbError::ReservedError, {}, "The text holds no SQL statement.");
    }
    // Text after the first statement would be ignored without a word; refuse it instead.
    sqlite3_stmt* rest = nullptr;
    detail::StatementAction restAction;
    current.compile(sql, end, rest, restAction);
    if (rest != nullptr) {
        sqlite3_finalize(rest);
        throw DbError::fromCode(DbError::ReservedError, {}, "Only one SQL statement can be prepared at a time.");
    }
    return Statement(std::move(state));
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(connection().handle());
}

std::int64_t Database::changes() const {
    return sqlite3_changes64(connection().handle());
}

void Database::setPassword(std::string_view oldPassword, std::string_view newPassword) {
    detail::Connection& current = connection();
    const std::string newHash = newPassword.empty() ? std::string() : hashPassword(newPassword);
    Transaction transaction(*this, TransactionMode::Immediate);
    const std::string stored = storedPasswordHash(current);
    const bool matches = stored.empty() ? oldPassword.empty() : verifyPassword(oldPassword, stored);
    if (!matches) {
        throw DbError::fromCode(DbError::NotValidPassword, {}, "the old password is not the database's");
    }
    if (newHash.empty()) {
        current.run("DROP TABLE IF EXISTS " + quoteIdentifier(PasswordTable));
    } else {
        current.run("CREATE TABLE IF NOT EXISTS " + quoteIdentifier(PasswordTable) +
                    " (id INTEGER PRIMARY KEY CHECK (id = 1), hash TEXT NOT NULL)");
        Statement store =
            prepare("INSERT OR REPLACE INTO " + quoteIdentifier(PasswordTable) + " (id, hash) VALUES (1, ?1)");
        store.bind(1, newHash).exec();
    }
    transaction.commit();
    current.passwordHash = newHash;
}

bool Database::hasPassword() const {
    return !connection().passwordHash.empty();
}

std::vector<std::string> Database::tables() {
    Statement list = prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND " + visibleObjects() +
                             " ORDER BY name COLLATE NOCASE");
    std::vector<std::string> names;
    while (list.step()) names.push_back(list.getText(0));
    return names;
}

std::vector<std::string> Database::views() {
    Statement list = prepare("SELECT name FROM sqlite_master WHERE type = 'view' AND " + visibleObjects() +
                             " ORDER BY name COLLATE NOCASE");
    std::vector<std::string> names;
    while (list.step()) names.push_back(list.getText(0));
    return names;
}

bool Database::hasTable(std::string_view name) {
    Statement find = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE AND " +
                             visibleObjects());
    find.bind(1, name);
    return find.step();
}

namespace {

// The stored name of a visible table or view, in the case it was created with.
std::string storedName(Database& database, std::string_view name) {
    Statement find = database.prepare(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE AND " +
        visibleObjects());
    find.bind(1, name);
    if (!find.step()) throw DbError::fromCode(DbError::TableNotFound, name, "no such table or view");
    return find.getText(0);
}

}  // namespace

std::vector<ColumnInfo> Database::columns(std::string_view table) {
    const std::string name = storedName(*this, table);
    Statement list = prepare("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid");
    list.bind(1, name);
    std::vector<ColumnInfo> result;
    while (list.step()) {
        ColumnInfo column;
        column.name = list.getText(0);
        column.declaredType = list.getText(1);
        column.size = declaredSize(column.declaredType);
        column.notNull = list.getBool(2);
        column.defaultValue = list.getOptionalText(3);
        column.primaryKey = list.getInt64(4) > 0;
        result.push_back(std::move(column));
    }
    return result;
}

std::vector<IndexInfo> Database::indexes(std::string_view table) {
    const std::string name = storedName(*this, table);
    std::vector<IndexInfo> result;

    // The primary key, also the one the engine keeps without an index of its own.
    Statement keyColumns = prepare("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
    keyColumns.bind(1, name);
    IndexInfo primary{{}, true, true, {}};
    while (keyColumns.step()) primary.columns.push_back(keyColumns.getText(0));
    if (!primary.columns.empty()) result.push_back(std::move(primary));

    Statement list = prepare("SELECT name, \"unique\" FROM pragma_index_list(?1) WHERE origin <> 'pk' "
                             "ORDER BY name COLLATE NOCASE");
    list.bind(1, name);
    Statement indexColumns = prepare("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
    while (list.step()) {
        IndexInfo index;
        index.name = list.getText(0);
        index.unique = list.getBool(1);
        indexColumns.bind(1, index.name);
        while (indexColumns.step()) index.columns.push_back(indexColumns.getText(0));   // NULL for an expression
        result.push_back(std::move(index));
    }
    return result;
}

bool Database::hasColumn(std::string_view table, std::string_view column) {
    Statement find = prepare(
        "SELECT 1 FROM sqlite_master AS t, pragma_table_info(t.name) AS c "
        "WHERE t.type IN ('table', 'view') AND t.name = ?1 COLLATE NOCASE AND c.name = ?2 COLLATE NOCASE AND " +
        visibleObjects("t."));
    find.bind(1, table).bind(2, column);
    return find.step();
}

std::string quoteIdentifier(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) {
        throw DbError::fromCode(DbError::InvalidName, std::string(name.substr(0, name.find('\0'))),
                                "a name cannot hold a NUL character");
    }
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace qv
