// Consistent copies of a database file. The source is opened read-only with a busy timeout so
// that a writer elsewhere is waited for, never interrupted. A file with a rollback journal (every
// file of the suite) is copied as its bytes, read through the engine's own file under its read
// lock in large blocks; one in write-ahead mode goes through the engine's online backup, since its
// committed pages may lie in the log.
#include "platform/db/DatabaseCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionSetting.h"
#include "platform/db/PrivateFile.h"
#include "platform/types/FileDescriptor.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int BusyTimeoutMilliseconds = 15000;
// Pages a step of the online backup copies: small enough to report progress, large enough not
// to crawl.
constexpr int PagesPerStep = 1024;
// The bytes copied with one read and one write, and the bytes copied under one hold of the read
// lock: between holds, writers elsewhere get their turn, so none waits longer than one hold.
constexpr std::size_t BlockBytes = 1 << 20;
constexpr std::int64_t BytesPerHold = 4 * BlockBytes;
// Where the file's header keeps the change counter, which every commit in rollback mode moves on.
constexpr std::int64_t ChangeCounterOffset = 24;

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

// The engine's online backup, for a file in write-ahead mode.
void copyThroughBackup(detail::Connection& from, detail::Connection& to,
                       const std::function<void(int done, int total)>& progress) {
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (backup == nullptr) to.raise(sqlite3_errcode(to.handle()));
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
        to.raise(rc);
    }
}

[[noreturn]] void failedWrite(const std::filesystem::path& target) {
    throw DbError::fromCode(DbError::ReservedError, {},
                            "Could not write the copy " + target.string() + ": " + std::strerror(errno));
}

void writeAll(int descriptor, const char* bytes, std::size_t size, off_t at, const std::filesystem::path& target) {
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor, bytes, size, at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) failedWrite(target);
        bytes += written;
        size -= static_cast<std::size_t>(written);
        at += written;
    }
}

// The file's bytes, read through the engine's own open file (a second descriptor of ours would
// drop the process's locks on the file when closed), BytesPerHold at a time under the read lock.
// Writers elsewhere need the lock gone to change the file, so each hold reads one committed state;
// a commit between holds moves the header's change counter on, and the copy starts over.
void copyThroughReadLock(detail::Connection& from, const std::filesystem::path& target,
                         const std::function<void(int done, int total)>& progress) {
    sqlite3_file* file = nullptr;
    if (const int rc = sqlite3_file_control(from.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
        rc != SQLITE_OK || file == nullptr || file->pMethods == nullptr) {
        from.raise(rc != SQLITE_OK ? rc : SQLITE_ERROR);
    }
    const std::int64_t pageSize = std::max<std::int64_t>(1, std::stoll(from.queryText("PRAGMA page_size")));
    FileDescriptor copy(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (!copy.valid()) failedWrite(target);
    const auto read = [&](void* into, std::int64_t size, std::int64_t at) {
        if (const int rc = file->pMethods->xRead(file, into, static_cast<int>(size), at); rc != SQLITE_OK) from.raise(rc);
    };
    std::vector<char> block(BlockBytes);
    std::optional<std::uint32_t> counter;
    std::int64_t done = 0, size = 0;
    do {
        from.run("BEGIN; SELECT count(*) FROM sqlite_master");
        unsigned char mark[4];
        read(mark, sizeof mark, ChangeCounterOffset);
        const std::uint32_t now = std::uint32_t{mark[0]} << 24 | std::uint32_t{mark[1]} << 16 |
                                  std::uint32_t{mark[2]} << 8 | std::uint32_t{mark[3]};
        if (counter != now) {
            counter = now;
            done = 0;
            sqlite3_int64 fileSize = 0;
            if (const int rc = file->pMethods->xFileSize(file, &fileSize); rc != SQLITE_OK) from.raise(rc);
            size = fileSize;
            if (::ftruncate(copy.get(), 0) != 0) failedWrite(target);
        }
        for (const std::int64_t end = std::min(size, done + BytesPerHold); done < end;) {
            const std::int64_t amount = std::min<std::int64_t>(end - done, BlockBytes);
            read(block.data(), amount, done);
            writeAll(copy.get(), block.data(), static_cast<std::size_t>(amount), static_cast<off_t>(done), target);
            done += amount;
        }
        from.run("COMMIT");
        if (progress) progress(static_cast<int>(done / pageSize), static_cast<int>(size / pageSize));
    } while (done < size);
    if (!copy.close()) failedWrite(target);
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
    if (from->queryText("PRAGMA journal_mode") != "wal") {
        copyThroughReadLock(*from, target, progress);
    } else {
        auto to = openEngine(target, SQLITE_OPEN_READWRITE);
        // A scratch file: a copy that breaks off is removed whole, so the engine keeps no journal
        // for it and waits for no disk.
        to->run("PRAGMA journal_mode = OFF");
        to->run("PRAGMA synchronous = OFF");
        copyThroughBackup(*from, *to, progress);
        to->close();
    }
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
