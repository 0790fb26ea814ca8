// Integrity check and rebuild of a damaged database file. The rebuild works on the engine
// directly: it must read past damaged pages, which the statement layer rightly refuses to do.
#include "platform/db/DatabaseRepair.h"

#include "platform/db/Connection.h"
#include "platform/db/PrivateFile.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace qv {
namespace {

class Handle {
public:
    Handle() = default;
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void close() {
        if (db_ != nullptr) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    sqlite3** out() { return &db_; }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Stmt {
public:
    Stmt(sqlite3* db, const std::string& sql) { rc_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

[[noreturn]] void fail(int code, const std::filesystem::path& path, const std::string& detail) {
    throw DbError::fromCode(code, path.string(), detail);
}

void run(sqlite3* db, const std::string& sql, const std::filesystem::path& path) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string detail = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        fail(DbError::ReservedError, path, detail);
    }
}

struct SchemaObject {
    std::string type;
    std::string name;
    std::string table;
    std::string sql;
};

// Copies the rows of one table that can be read; true when some could not be.
bool copyRows(sqlite3* from, sqlite3* to, const std::string& table, long long& copied) {
    const std::string name = quoted(table);
    Stmt probe(from, "SELECT * FROM " + name + " LIMIT 0");
    if (!probe.ok()) return true;
    const int columns = sqlite3_column_count(probe.get());
    std::string insert = "INSERT OR IGNORE INTO " + name + " VALUES (";
    for (int i = 0; i < columns; ++i) insert += i == 0 ? "?" : ",?";
    insert += ")";
    Stmt put(to, insert);
    if (!put.ok()) return true;

    Stmt rowidProbe(from, "SELECT rowid FROM " + name + " LIMIT 0");
    const bool hasRowid = rowidProbe.ok();
    const int offset = hasRowid ? 1 : 0;
    bool lossy = false;
    bool resuming = false;
    long long lastRowid = 0;
    long long jump = 1;
    for (;;) {
        std::string sql = "SELECT " + std::string(hasRowid ? "rowid, " : "") + "* FROM " + name;
        if (hasRowid) sql += resuming ? " WHERE rowid > ?1 ORDER BY rowid" : " ORDER BY rowid";
        Stmt scan(from, sql);
        if (!scan.ok()) return true;
        if (resuming) sqlite3_bind_int64(scan.get(), 1, lastRowid + jump - 1);
        bool advanced = false;
        int rc;
        while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
            sqlite3_reset(put.get());
            for (int i = 0; i < columns; ++i) {
                sqlite3_bind_value(put.get(), i + 1, sqlite3_column_value(scan.get(), i + offset));
            }
            if (sqlite3_step(put.get()) == SQLITE_DONE) ++copied;
            if (hasRowid) lastRowid = sqlite3_column_int64(scan.get(), 0);
            advanced = true;
        }
        if (rc == SQLITE_DONE) return lossy;
        lossy = true;
        if (!hasRowid) return lossy;
        // A damaged page stopped the scan: seek ever further past the last good row, so that rows
        // behind the damage are still found. Give up once the jump passes any sane key.
        jump = advanced ? 1 : jump * 2;
        if (jump > (1LL << 40)) return lossy;
        resuming = true;
    }
}

}  // namespace

void checkIntegrity(Database& database) {
    // The check walks every page and every row's record, which is what finds damage. Left to
    // itself it would also evaluate every CHECK rule on every row; the column rules (no empty
    // text, maximum lengths) are kept at every write and say nothing about damage, yet they are
    // most of the check's time on a large table. They are switched off for the check alone; the
    // switch belongs to this connection and is put back on every way out.
    database.execute("PRAGMA ignore_check_constraints = ON");
    struct RulesBackOn {
        Database& database;
        ~RulesBackOn() {
            try {
                database.execute("PRAGMA ignore_check_constraints = OFF");
            } catch (const DbError&) {
                // Only a closed connection refuses, and it has no rules left to keep.
            }
        }
    } rulesBackOn{database};
    Statement check = database.prepare("PRAGMA quick_check");
    std::string first;
    try {
        if (check.step()) first = check.getText(0);
    } catch (const DbError& error) {
        if (error.code() == DbError::UnrecognizedFormat) throw;
        throw DbError::fromCode(DbError::UnrecognizedFormat, database.path().string(), error.detail());
    }
    if (first != "ok") throw DbError::fromCode(DbError::UnrecognizedFormat, database.path().string(), first);
}

RebuildResult rebuildDatabase(const std::filesystem::path& source, const std::filesystem::path& target) {
    detail::configureEngine();
    Handle from;
    if (sqlite3_open_v2(source.c_str(), from.out(), SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        fail(DbError::UnrecognizedFormat, source, from.get() ? sqlite3_errmsg(from.get()) : "cannot open");
    }
    // A damaged file must still be read as far as it goes.
    sqlite3_exec(from.get(), "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);

    std::vector<SchemaObject> objects;
    {
        Stmt list(from.get(), "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
        if (!list.ok()) fail(DbError::UnrecognizedFormat, source, sqlite3_errmsg(from.get()));
        int rc;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(list.get(), i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            objects.push_back({text(0), text(1), text(2), text(3)});
        }
        if (rc != SQLITE_DONE) fail(DbError::UnrecognizedFormat, source, sqlite3_errmsg(from.get()));
    }

    // Owner-only from the first byte: the file holds every patient's data.
    const int fd = createPrivateFile(target);
    if (fd < 0) fail(DbError::ReadOnlyOrDenied, target, std::system_category().message(errno));
    ::close(fd);

    RebuildResult result;
    try {
        Handle to;
        if (sqlite3_open_v2(target.c_str(), to.out(), SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            fail(DbError::ReadOnlyOrDenied, target, to.get() ? sqlite3_errmsg(to.get()) : "cannot open");
        }
        {
            Stmt pageSize(from.get(), "PRAGMA page_size");
            if (pageSize.ok() && sqlite3_step(pageSize.get()) == SQLITE_ROW) {
                run(to.get(), "PRAGMA page_size = " + std::to_string(sqlite3_column_int(pageSize.get(), 0)), target);
            }
        }
        run(to.get(), "PRAGMA foreign_keys = OFF; PRAGMA journal_mode = DELETE; BEGIN", target);
        for (const SchemaObject& object : objects) {
            if (object.type != "table" || object.name.rfind("sqlite_", 0) == 0) continue;
            run(to.get(), object.sql, target);
        }
        for (const SchemaObject& object : objects) {
            if (object.type != "table" || object.name.rfind("sqlite_", 0) == 0) continue;
            if (copyRows(from.get(), to.get(), object.name, result.rowsCopied)) ++result.tablesWithLoss;
        }
        // The autonumber counters, so that new rows never reuse a number of a lost one.
        bool hasSequence = false;
        for (const SchemaObject& object : objects) hasSequence = hasSequence || object.name == "sqlite_sequence";
        if (hasSequence) {
            Stmt seq(from.get(), "SELECT name, seq FROM sqlite_sequence");
            Stmt put(to.get(), "INSERT OR REPLACE INTO sqlite_sequence (name, seq) VALUES (?1, ?2)");
            if (seq.ok() && put.ok()) {
                while (sqlite3_step(seq.get()) == SQLITE_ROW) {
                    sqlite3_reset(put.get());
                    sqlite3_bind_value(put.get(), 1, sqlite3_column_value(seq.get(), 0));
                    sqlite3_bind_value(put.get(), 2, sqlite3_column_value(seq.get(), 1));
                    sqlite3_step(put.get());
                }
            }
        }
        for (const char* kind : {"index", "view", "trigger"}) {
            for (const SchemaObject& object : objects) {
                if (object.type == kind) run(to.get(), object.sql, target);
            }
        }
        run(to.get(), "COMMIT", target);
        Stmt check(to.get(), "PRAGMA integrity_check");
        if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok") {
            fail(DbError::UnrecognizedFormat, target, "the rebuilt file does not pass the integrity check");
        }
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        std::filesystem::remove(target.string() + "-journal", ignored);
        throw;
    }
    return result;
}

}  // namespace qv
