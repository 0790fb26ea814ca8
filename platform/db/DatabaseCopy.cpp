// Consistent reads of a database file, and compacted copies. The source is opened read-only with a
// busy timeout so that a writer elsewhere is waited for, never interrupted. A file with a rollback
// journal (every file of the suite) is read as its bytes, through the engine's own file under its
// read lock in large blocks; one in write-ahead mode through the engine's pages, since its
// committed pages may lie in the log.
#include "platform/db/DatabaseCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionSetting.h"
#include "platform/db/PrivateFile.h"

#include <sqlite3.h>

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

// The bytes read under one hold of the read lock: between holds, writers elsewhere get their turn,
// so none waits longer than one read of this size.
constexpr std::int64_t BytesPerHold = 4 << 20;
// Commits between holds that make the read start over before it holds the lock to its end.
constexpr int StartsOverBeforeHoldingToTheEnd = 3;
// Where the file's header keeps the change counter, which every commit in rollback mode moves on.
constexpr std::int64_t ChangeCounterOffset = 24;

std::shared_ptr<detail::Connection> openReadOnly(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout) {
    std::error_code ignored;
    const std::string enginePath = std::filesystem::absolute(path, ignored).string();
    detail::configureEngine();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(enginePath.empty() ? path.c_str() : enginePath.c_str(), &handle,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (handle == nullptr) throw std::bad_alloc();
    auto connection = std::make_shared<detail::Connection>(handle, path);
    if (rc != SQLITE_OK) connection->raise(rc);
    sqlite3_busy_timeout(handle, detail::timeoutMilliseconds(busyTimeout));
    return connection;
}

// Removes the half-made compacted copy (and a journal the engine may have left) unless released.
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
void createEmptyTarget(const std::filesystem::path& target) {
    const int descriptor = createPrivateFile(target);
    if (descriptor < 0) {
        throw DbError::fromCode(DbError::ReservedError, {},
                                "Could not create the compacted copy " + target.string() + ": " + std::strerror(errno));
    }
    ::close(descriptor);
}

int pageSizeOf(detail::Connection& from) {
    return std::max(1, std::stoi(from.queryText("PRAGMA page_size")));
}

void reportPages(const std::function<void(int done, int total)>& progress, std::int64_t done, std::int64_t size,
                 int pageSize) {
    if (progress) progress(static_cast<int>(done / pageSize), static_cast<int>(size / pageSize));
}

// A file in write-ahead mode: its pages as the engine sees them in one read transaction, which
// writers do not wait for.
void readSnapshot(detail::Connection& from, DatabaseFileReceiver& receiver,
                  const std::function<void(int done, int total)>& progress) {
    const int pageSize = pageSizeOf(from);
    sqlite3_int64 size = 0;
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> bytes(
        sqlite3_serialize(from.handle(), "main", &size, 0), &sqlite3_free);
    if (!bytes) {
        if (const int rc = sqlite3_errcode(from.handle()); rc != SQLITE_OK) from.raise(rc);
        throw std::bad_alloc();
    }
    for (std::int64_t done = 0; done < size;) {
        const std::int64_t amount = std::min<std::int64_t>(size - done, BytesPerHold);
        receiver.receive(reinterpret_cast<const char*>(bytes.get()) + done, static_cast<std::size_t>(amount));
        done += amount;
        reportPages(progress, done, size, pageSize);
    }
}

// The file's bytes, read through the engine's own open file (a second descriptor of ours would
// drop the process's locks on the file when closed), BytesPerHold at a time under the read lock,
// handed on after the lock is let go. Writers elsewhere need the lock gone to change the file, so
// each hold reads one committed state; a commit between holds moves the header's change counter
// on, and the read starts over.
void readThroughReadLock(detail::Connection& from, DatabaseFileReceiver& receiver,
                         const std::function<void(int done, int total)>& progress) {
    sqlite3_file* file = nullptr;
    if (const int rc = sqlite3_file_control(from.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
        rc != SQLITE_OK || file == nullptr || file->pMethods == nullptr) {
        from.raise(rc != SQLITE_OK ? rc : SQLITE_ERROR);
    }
    const int pageSize = pageSizeOf(from);
    const auto read = [&](void* into, std::int64_t size, std::int64_t at) {
        if (const int rc = file->pMethods->xRead(file, into, static_cast<int>(size), at); rc != SQLITE_OK) from.raise(rc);
    };
    std::vector<char> block(BytesPerHold);
    std::optional<std::uint32_t> counter;
    std::int64_t done = 0, size = 0;
    int startsOver = 0;
    bool holdingToTheEnd = false;
    do {
        if (!holdingToTheEnd) from.run("BEGIN; SELECT count(*) FROM sqlite_master");
        unsigned char mark[4];
        read(mark, sizeof mark, ChangeCounterOffset);
        const std::uint32_t now = std::uint32_t{mark[0]} << 24 | std::uint32_t{mark[1]} << 16 |
                                  std::uint32_t{mark[2]} << 8 | std::uint32_t{mark[3]};
        if (counter != now) {
            if (counter) {
                receiver.startOver();
                // Writers that commit faster than the file is read would keep it from ever
                // finishing: after a few starts over, they wait for the rest of the read instead.
                holdingToTheEnd = ++startsOver >= StartsOverBeforeHoldingToTheEnd;
            }
            counter = now;
            done = 0;
            sqlite3_int64 fileSize = 0;
            if (const int rc = file->pMethods->xFileSize(file, &fileSize); rc != SQLITE_OK) from.raise(rc);
            size = fileSize;
        }
        const std::int64_t amount = std::min<std::int64_t>(size - done, BytesPerHold);
        read(block.data(), amount, done);
        if (!holdingToTheEnd) from.run("COMMIT");
        receiver.receive(block.data(), static_cast<std::size_t>(amount));
        done += amount;
        reportPages(progress, done, size, pageSize);
    } while (done < size);
    if (holdingToTheEnd) from.run("COMMIT");
}

}  // namespace

void readDatabaseFile(const std::filesystem::path& source, DatabaseFileReceiver& receiver,
                      const std::function<void(int done, int total)>& progress, std::chrono::milliseconds busyTimeout) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) {
        throw DbError::fromCode(DbError::FileNotFound, source.string(), "the file does not exist");
    }
    auto from = openReadOnly(source, busyTimeout);
    // Reading the schema proves the file is a database before anything is read.
    from->run("SELECT count(*) FROM sqlite_master");
    if (from->queryText("PRAGMA journal_mode") != "wal") {
        readThroughReadLock(*from, receiver, progress);
    } else {
        readSnapshot(*from, receiver, progress);
    }
    from->close();
}

void compactDatabase(Database& source, const std::filesystem::path& target) {
    createEmptyTarget(target);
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
