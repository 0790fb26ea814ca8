// The engine's online backup, one database file into a new one. The source is opened read-only
// with a busy timeout so that a writer elsewhere is waited for, never interrupted.
#include "platform/db/DatabaseCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionSetting.h"
#include "platform/db/PrivateFile.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace qv {
namespace {

constexpr int BusyTimeoutMilliseconds = 15000;
// Pages a step copies: small enough to report progress, large enough not to crawl.
constexpr int PagesPerStep = 1024;

std::shared_ptr<detail::Connection> openEngine(const std::filesystem::path& path, int flags) {
    std::error_code ignored;
    const std::string enginePath = std::filesystem::absolute(path, ignored).string();
    detail::configureEngine();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(enginePath.empty() ? path.c_str() : enginePath.c_str(), &handle,
                                   flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (handle == nullptr) throw std::bad_alloc();
    auto connection = std::make_shared<detail::Connection>(handle, path);
    if (rc != SQLITE_OK) connection->raise(rc);
    sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds);
    return connection;
}

// Removes the half-made copy (and a journal the engine may have left) unless released.
class TargetGuard {
public:
    explicit TargetGuard(std::filesystem::path target) : target_(std::move(target)) {}
    ~TargetGuard() {
        if (released_) return;
        std::error_code ignored;
        std::filesystem::remove(target_, ignored);
        std::filesystem::remove(target_.string() + "-journal", ignored);
    }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;
    void release() { released_ = true; }

private:
    std::filesystem::path target_;
    bool released_ = false;
};

// The file is made here, with its mode, so that the engine never creates it readable by others.
void createEmptyTarget(const std::filesystem::path& target, const char* what) {
    const int descriptor = createPrivateFile(target);
    if (descriptor < 0) {
        throw DbError::fromCode(DbError::ReservedError, {},
                                std::string("Could not create the ") + what + " " + target.string() + ": " + std::strerror(errno));
    }
    ::close(descriptor);
}

}  // namespace

void copyDatabaseFile(const std::filesystem::path& source, const std::filesystem::path& target,
                      const std::function<void(int done, int total)>& progress) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) {
        throw DbError::fromCode(DbError::FileNotFound, source.string(), "the file does not exist");
    }
    createEmptyTarget(target, "copy");
    TargetGuard guard(target);

    auto from = openEngine(source, SQLITE_OPEN_READONLY);
    // Reading the schema proves the file is a database before anything is copied.
    from->run("SELECT count(*) FROM sqlite_master");
    auto to = openEngine(target, SQLITE_OPEN_READWRITE);
    // A scratch file: a copy that breaks off is removed whole, so the engine keeps no journal for
    // it and waits for no disk.
    to->run("PRAGMA journal_mode = OFF");
    to->run("PRAGMA synchronous = OFF");

    sqlite3_backup* backup = sqlite3_backup_init(to->handle(), "main", from->handle(), "main");
    if (backup == nullptr) to->raise(sqlite3_errcode(to->handle()));
    int rc;
    do {
        rc = sqlite3_backup_step(backup, PagesPerStep);
        if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
    } while (rc == SQLITE_OK);
    // A lock the busy timeout could not wait out is reported by the step; finish only releases.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            throw DbError::fromCode(DbError::RecordLocked, {}, "the database stayed locked during the copy");
        }
        to->raise(rc);
    }
    to->close();
    from->close();
    guard.release();
}

void compactDatabase(Database& source, const std::filesystem::path& target) {
    createEmptyTarget(target, "compacted copy");
    TargetGuard guard(target);
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(target, ignored);
    // A large page cache (an exclusive connection has one) makes the engine sort each index of
    // the copy in one huge run, several times slower than in its default-sized ones: the copy
    // is made with the default cache, and the connection gets its own back afterwards.
    // The copy is written without waiting for the disk (the engine gives it the source's
    // setting): whoever keeps it flushes it once, when it is complete.
    const std::optional<ConnectionSetting> defaultCache = ConnectionSetting::engineDefaultCache(source);
    const ConnectionSetting unsynchronised(source, "synchronous", "OFF");
    // The engine fills the empty file it is given, keeping the mode it was made with.
    source.prepare("VACUUM INTO ?1").bind(1, (absolute.empty() ? target : absolute).string()).exec();
    guard.release();
}

}  // namespace qv
