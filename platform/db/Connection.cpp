// The engine connection under a Database, and the one table that turns engine failures
// into the error numbers the callers test for.
#include "platform/db/Connection.h"

#include "platform/db/Aggregates.h"
#include "platform/db/UnfinishedWrite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace qv::detail {
namespace {

enum class Subject { None, Path, RestOfMessage, FullDisk };

// First match wins. result is a primary engine result, or an extended one where only that
// one is meant; messagePart narrows a result to engine messages containing it.
struct EngineMapping {
    int result;
    const char* messagePart;
    int number;
    Subject subject;
};

constexpr EngineMapping Mappings[] = {
    {SQLITE_CONSTRAINT_UNIQUE, nullptr, DbError::DuplicateValue, Subject::None},
    {SQLITE_CONSTRAINT_PRIMARYKEY, nullptr, DbError::DuplicateValue, Subject::None},
    {SQLITE_CONSTRAINT_ROWID, nullptr, DbError::DuplicateValue, Subject::None},
    {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: ", DbError::RequiredFieldNull, Subject::RestOfMessage},
    // The engine does not say which side of the relation failed; see foreignKeyNumber.
    {SQLITE_CONSTRAINT_FOREIGNKEY, nullptr, DbError::RelatedRecordRequired, Subject::None},
    {SQLITE_ERROR, "no such table: ", DbError::TableNotFound, Subject::RestOfMessage},
    {SQLITE_ERROR, "no such view: ", DbError::TableNotFound, Subject::RestOfMessage},
    {SQLITE_ERROR, "no such column: ", DbError::ItemNotFound, Subject::None},
    {SQLITE_ERROR, " has no column named ", DbError::ItemNotFound, Subject::None},
    {SQLITE_ERROR, "no such index: ", DbError::ItemNotFound, Subject::None},
    {SQLITE_NOTADB, nullptr, DbError::UnrecognizedFormat, Subject::Path},
    {SQLITE_CORRUPT, nullptr, DbError::UnrecognizedFormat, Subject::Path},
    {SQLITE_BUSY, nullptr, DbError::RecordLocked, Subject::None},
    {SQLITE_LOCKED, nullptr, DbError::RecordLocked, Subject::None},
    {SQLITE_READONLY, nullptr, DbError::ReadOnlyOrDenied, Subject::Path},
    {SQLITE_PERM, nullptr, DbError::ReadOnlyOrDenied, Subject::Path},
    {SQLITE_AUTH, nullptr, DbError::ReadOnlyOrDenied, Subject::Path},
    {SQLITE_FULL, nullptr, DbError::DiskFull, Subject::FullDisk},
    {SQLITE_MISMATCH, nullptr, DbError::TypeMismatch, Subject::None},
    {SQLITE_RANGE, nullptr, DbError::ItemNotFound, Subject::None},
    // A file or journal the system refuses to us; other failures to open stay generic.
    {SQLITE_CANTOPEN, nullptr, DbError::ReadOnlyOrDenied, Subject::Path},
};

bool matches(const EngineMapping& mapping, int rc, int systemErrno, const std::string& message) {
    const bool extended = mapping.result > 0xff;
    if ((extended ? rc : (rc & 0xff)) != mapping.result) return false;
    if (mapping.result == SQLITE_CANTOPEN && systemErrno != EACCES && systemErrno != EPERM && systemErrno != EROFS) {
        return false;
    }
    return mapping.messagePart == nullptr || message.find(mapping.messagePart) != std::string::npos;
}

std::string restOfMessage(const std::string& message, const char* part) {
    std::string rest = message.substr(message.find(part) + std::char_traits<char>::length(part));
    if (rest.rfind("main.", 0) == 0) rest.erase(0, 5);
    return rest;
}

// The schema editor names its checks, and words the failures its triggers raise, as
// "qv:<number>:<subject>", so that a broken rule of the billing schema comes back with
// the number the callers test for (zero-length text, too long a text, a missing parent).
bool schemaRule(const std::string& message, int& number, std::string& subject) {
    const auto mark = message.find("qv:");
    if (mark == std::string::npos) return false;
    std::size_t at = mark + 3;
    int value = 0;
    const std::size_t digitsFrom = at;
    while (at < message.size() && at - digitsFrom < 5 && message[at] >= '0' && message[at] <= '9') {
        value = value * 10 + (message[at] - '0');
        ++at;
    }
    if (at == digitsFrom || at >= message.size() || message[at] != ':') return false;
    number = value;
    subject = message.substr(at + 1);
    return true;
}

// Whether the connection's temporary data (a large sort for an index) goes through files, in the
// system's temporary folder, rather than memory: PRAGMA temp_store other than MEMORY (2).
bool temporaryDataInFiles(sqlite3* handle) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA temp_store", -1, &statement, nullptr) != SQLITE_OK) return false;
    const bool inFiles = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) != 2;
    sqlite3_finalize(statement);
    return inFiles;
}

class StatementGuard {
public:
    explicit StatementGuard(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementGuard() { sqlite3_finalize(statement_); }
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

void configureEngine() {
    static const bool configured = [] {
        // The engine's own count of the memory it holds takes a process-wide lock on every
        // allocation, and a bound value or a row can cost several; nothing here reads the count.
        // Refused (and harmless) once the engine has been started.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

int timeoutMilliseconds(std::chrono::milliseconds timeout) {
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX));
}

StatementState::StatementState(std::shared_ptr<Connection> owner) : connection(std::move(owner)) {
    connection->track(this);
}

StatementState::~StatementState() {
    finalize();
    connection->untrack(this);
}

void StatementState::finalize() noexcept {
    if (handle != nullptr) sqlite3_finalize(handle);
    handle = nullptr;
    position = Position::BeforeFirst;
}

Connection::Connection(sqlite3* handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {
    sqlite3_extended_result_codes(handle_, 1);
    // Callers quote every table and column name in double quotes. Left on, the engine
    // would take a misspelled quoted name for a text value instead of reporting it.
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_set_authorizer(handle_, &Connection::authorize, this);
    registerAggregates(handle_);
    registerGathering(handle_, this);
}

Connection::~Connection() {
    close();
}

void Connection::close() noexcept {
    for (StatementState* state : statements_) state->finalize();
    if (versionProbe_ != nullptr) sqlite3_finalize(versionProbe_);
    versionProbe_ = nullptr;
    if (handle_ != nullptr) sqlite3_close_v2(handle_);
    handle_ = nullptr;
    transactionDepth = 0;
}

void Connection::raiseClosed() {
    throw DbError::fromCode(DbError::ObjectClosed, {}, "the database is closed");
}

int Connection::authorize(void* self, int code, const char* first, const char* second, const char*,
                          const char* trigger) {
    StatementAction* action = static_cast<Connection*>(self)->capturing_;
    if (action == nullptr || trigger != nullptr || first == nullptr) return SQLITE_OK;
    using Kind = StatementAction::Kind;
    const Kind kind = code == SQLITE_INSERT ? Kind::Insert
                    : code == SQLITE_UPDATE ? Kind::Update
                    : code == SQLITE_DELETE ? Kind::Delete
                                            : Kind::Other;
    if (kind == Kind::Other) return SQLITE_OK;
    if (action->kind == Kind::Other) {
        action->kind = kind;
        action->table = first;
    }
    if (kind == Kind::Update && action->kind == Kind::Update && action->table == first && second != nullptr) {
        action->updatedColumns.emplace_back(second);
    }
    return SQLITE_OK;
}

std::size_t Connection::compile(std::string_view sql, std::size_t offset, sqlite3_stmt*& statement,
                                StatementAction& action) {
    statement = nullptr;
    if (handle_ == nullptr) raiseClosed();
    if (sql.size() - offset > static_cast<std::size_t>(INT_MAX)) {
        throw DbError::fromCode(DbError::ReservedError, {}, "the statement is too long");
    }
    if (sql.find('\0', offset) != std::string_view::npos) {
        throw DbError::fromCode(DbError::ReservedError, {}, "a statement cannot contain a NUL character");
    }
    action = {};
    capturing_ = &action;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(handle_, sql.data() + offset, static_cast<int>(sql.size() - offset),
                                      &statement, &tail);
    capturing_ = nullptr;
    if (rc != SQLITE_OK) raise(rc, &action);
    return static_cast<std::size_t>(tail - sql.data());
}

void Connection::run(std::string_view sql) {
    std::size_t offset = 0;
    while (offset < sql.size()) {
        sqlite3_stmt* statement = nullptr;
        StatementAction action;
        offset = compile(sql, offset, statement, action);
        if (statement == nullptr) break;
        StatementGuard guard(statement);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) raise(rc, &action);
    }
}

std::string Connection::queryText(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    StatementAction action;
    compile(sql, 0, statement, action);
    if (statement == nullptr) return {};
    StatementGuard guard(statement);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) raise(rc, &action);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)))
                           : std::string();
}

std::uint64_t Connection::contentVersion() {
    if (handle_ == nullptr) raiseClosed();
    if (versionProbe_ == nullptr) {
        StatementAction ignored;
        compile("PRAGMA data_version", 0, versionProbe_, ignored);
    }
    // The probe starts a read of its own, and so makes the pager notice commits of other
    // connections; the pager's mark then counts those and this connection's own commits.
    const int rc = sqlite3_step(versionProbe_);
    if (rc != SQLITE_ROW) {
        DbError error = translate(rc);
        sqlite3_reset(versionProbe_);
        throw error;
    }
    sqlite3_reset(versionProbe_);
    unsigned int version = 0;
    if (const int fc = sqlite3_file_control(handle_, "main", SQLITE_FCNTL_DATA_VERSION, &version); fc != SQLITE_OK) {
        raise(fc);
    }
    return version;
}

DbError Connection::translate(int rc, const StatementAction* action) {
    const std::string message = handle_ != nullptr ? sqlite3_errmsg(handle_) : sqlite3_errstr(rc);
    const int systemErrno = handle_ != nullptr ? sqlite3_system_errno(handle_) : 0;
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
        int number = 0;
        std::string subject;
        if (schemaRule(message, number, subject)) {
            // A text rule names only its column; the table is the one the statement writes.
            if (number == DbError::ZeroLengthString && action != nullptr && !action->table.empty()) {
                subject = action->table + "." + subject;
            }
            return DbError::fromCode(number, subject, message);
        }
    }
    // A read-only connection meets a journal it cannot roll back: the engine's own words would
    // blame the file's permissions.
    if (rc == SQLITE_READONLY_ROLLBACK && unfinishedWriteBeside(path_)) return unfinishedWriteError(path_, message);
    for (const EngineMapping& mapping : Mappings) {
        if (!matches(mapping, rc, systemErrno, message)) continue;
        int number = mapping.number;
        if (number == DbError::RelatedRecordRequired && action != nullptr) {
            number = foreignKeyNumber(*action);
        }
        switch (mapping.subject) {
        case Subject::None: return DbError::fromCode(number, {}, message);
        case Subject::Path: return DbError::fromCode(number, path_.string(), message);
        case Subject::RestOfMessage:
            return DbError::fromCode(number, restOfMessage(message, mapping.messagePart), message);
        case Subject::FullDisk: {
            // The engine names no file: the database and its journal, or a sort's temporary file.
            std::string holds = "the database '" + path_.string() + "'";
            if (handle_ != nullptr && temporaryDataInFiles(handle_)) holds += ", or the one of the temporary folder,";
            return DbError::fromCode(number, holds, message);
        }
        }
    }
    return DbError::fromCode(DbError::ReservedError, {}, message);
}

// A statement that deletes breaks a relation from the parent's side; one that inserts,
// from the child's. An update is on the child's side when it changes a column that
// refers to another table.
int Connection::foreignKeyNumber(const StatementAction& action) {
    using Kind = StatementAction::Kind;
    if (action.kind == Kind::Delete) return DbError::RelatedRecordsExist;
    if (action.kind != Kind::Update) return DbError::RelatedRecordRequired;
    try {
        sqlite3_stmt* statement = nullptr;
        StatementAction ignored;
        compile("SELECT \"from\" FROM pragma_foreign_key_list(?1)", 0, statement, ignored);
        StatementGuard guard(statement);
        sqlite3_bind_text(statement, 1, action.table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (column == nullptr) continue;
            for (const std::string& updated : action.updatedColumns) {
                if (sqlite3_stricmp(updated.c_str(), column) == 0) return DbError::RelatedRecordRequired;
            }
        }
    } catch (const DbError&) {
        return DbError::RelatedRecordRequired;   // the relations could not be read: say the commoner case
    }
    return DbError::RelatedRecordsExist;
}

}  // namespace qv::detail
