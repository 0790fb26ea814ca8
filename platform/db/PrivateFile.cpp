// Owner-only files and folders. The mode is set again after creation because the umask may
// have taken the owner's own bits away.
#include "platform/db/PrivateFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

namespace fs = std::filesystem;

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// A target the file may take the place of: nothing yet, or a regular file. A symbolic link is
// refused rather than replaced: it may point at a file of another account.
int refusedTarget(const fs::path& target) {
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(existing.st_mode)) return ELOOP;
    if (S_ISDIR(existing.st_mode)) return EISDIR;
    if (!S_ISREG(existing.st_mode)) return EINVAL;
    return 0;
}

// True when the name still leads to the open file (nobody removed or replaced it meanwhile).
bool stillAt(int descriptor, const fs::path& path) {
    struct stat open {}, named {};
    return ::fstat(descriptor, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// A failed folder sync is not reported: the rename has happened, and what the caller does next
// must not depend on it.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

int createPrivateFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PrivateFileMode);
    if (descriptor < 0) return -1;
    if (::fchmod(descriptor, PrivateFileMode) != 0) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(path.c_str());
        errno = error;
        return -1;
    }
    return descriptor;
}

bool createPrivateFolder(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), PrivateFolderMode) != 0) return false;
    if (::chmod(path.c_str(), PrivateFolderMode) != 0) {
        const int error = errno;
        ::rmdir(path.c_str());
        errno = error;
        return false;
    }
    return true;
}

bool createPrivateFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        struct stat existing {};
        if (::stat(made.c_str(), &existing) == 0) {
            if (S_ISDIR(existing.st_mode)) continue;
            errno = ENOTDIR;
            return false;
        }
        if (!createPrivateFolder(made) && errno != EEXIST) return false;
    }
    return true;
}

PendingPrivateFile::PendingPrivateFile(const fs::path& target, const std::string& prefix, const std::string& suffix)
    : target_(target) {
    if ((error_ = refusedTarget(target)) != 0) return;
    std::string pattern = (folderOf(target) / (prefix + "XXXXXX" + suffix)).string();
    const int descriptor = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (descriptor < 0) {
        error_ = errno;
        return;
    }
    // Locked before anything is written: a clean-up that took the lock first has removed the
    // name, which stillAt finds.
    if (::fchmod(descriptor, PrivateFileMode) != 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 ||
        !stillAt(descriptor, pattern)) {
        error_ = errno != 0 ? errno : ENOENT;
        ::close(descriptor);
        return;
    }
    fd_ = descriptor;
    temporary_ = pattern;
}

PendingPrivateFile::~PendingPrivateFile() {
    if (fd_ < 0) return;
    if (!installed_ && !kept_) ::unlink(temporary_.c_str());
    ::close(fd_);
}

int PendingPrivateFile::sync() {
    if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int PendingPrivateFile::install() {
    if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
    if (const int refused = refusedTarget(target_); refused != 0) return refused;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return errno;
    installed_ = true;
    syncFolder(folderOf(target_));
    return 0;
}

int installPrivateFile(const fs::path& source, const fs::path& target) {
    const int descriptor = ::open(source.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return errno;
    const bool ready = ::fchmod(descriptor, PrivateFileMode) == 0 && ::fsync(descriptor) == 0;
    const int error = ready ? 0 : errno;
    if (::close(descriptor) != 0 && ready) return errno;
    if (!ready) return error;
    if (const int refused = refusedTarget(target); refused != 0) return refused;
    if (::rename(source.c_str(), target.c_str()) != 0) return errno;
    syncFolder(folderOf(target));
    return 0;
}

int renameWithoutReplacing(const fs::path& source, const fs::path& target) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // The file system has no such rename: a hard link takes the name only while it is free.
    if (::link(source.c_str(), target.c_str()) == 0) {
        ::unlink(source.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK) return errno;
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) return EEXIST;
    return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

bool isPendingFileHeld(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

int removeAbandonedFiles(const fs::path& folder, const std::string& prefix, const std::string& suffix,
                         const std::function<bool(const fs::path&)>& keep) {
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() < prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        if (keep && keep(entry->path())) continue;
        // Only regular files are ours; the lock shows whether their writer still lives.
        const int descriptor = ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            stillAt(descriptor, entry->path()) && ::unlink(entry->path().c_str()) == 0) {
            ++removed;
        }
        ::close(descriptor);
    }
    return removed;
}

int removeAbandonedFolders(const fs::path& parent, const std::string& prefix) {
    const auto isWorkFolderName = [&prefix](const std::string& name) {
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
        for (std::size_t at = prefix.size(); at < name.size(); ++at) {
            const char c = name[at];
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
        }
        return true;
    };
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator entry(parent, error), end; !error && entry != end; entry.increment(error)) {
        if (!isWorkFolderName(entry->path().filename().string())) continue;
        const int descriptor = ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid() &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && stillAt(descriptor, entry->path())) {
            std::error_code ignored;
            if (fs::remove_all(entry->path(), ignored) > 0) ++removed;
        }
        ::close(descriptor);
    }
    return removed;
}

}  // namespace qv
