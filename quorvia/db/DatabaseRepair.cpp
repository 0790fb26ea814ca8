// Compact and repair: everything is done on private copies while the database is held
// exclusively, and the database file is only ever replaced whole, by a rename.
#include "quorvia/db/DatabaseRepair.h"

#include "platform/db/DatabaseCopy.h"
#include "platform/db/DatabaseRepair.h"
#include "platform/db/PrivateFile.h"
#include "platform/messages/MessageService.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kWorkFolderPrefix = "quorvia-repair-";
const char* const kBackupName = "QvData.bak";
// The profile section of the folders outside a database's where runs made their work folders.
const char* const kWorkFolderSection = "Work Folders";

// The private folder of a run is locked (flock) for as long as the run lives; the lock goes
// with the process, so one that can be taken belongs to a run that was killed.
bool lockHeld(int descriptor) {
    return descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

// The hidden temporary a copy to target is written in before it takes target's name.
std::string pendingPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".";
}
const char* const kPendingSuffix = ".part";

// Removes what runs killed before their end left behind: their private folders (each a full copy
// of a database) in workParent and beside the database, and half-written copies beside the
// database. What a run still alive holds locked stays.
void removeLeftovers(const fs::path& workParent, const fs::path& database) {
    qv::removeAbandonedFolders(workParent, kWorkFolderPrefix);
    RemoveWhatKilledRunsLeft(database);
    for (const fs::path& target : {database.parent_path() / kBackupName, database}) {
        qv::removeAbandonedFiles(database.parent_path(), pendingPrefix(target), kPendingSuffix);
    }
}

// The database a set-aside name was made from ("QvData.mdb" of "QvData.mdb.replaced-20261216-
// 094500-1"); empty for any other name.
std::string setAsideFrom(const std::string& name) {
    const std::size_t at = name.rfind(kSetAsideInfix);
    if (at == std::string::npos || at == 0) return {};
    const std::string stamp = name.substr(at + std::char_traits<char>::length(kSetAsideInfix));
    const auto digits = [&stamp](std::size_t from, std::size_t count) {
        if (from + count > stamp.size()) return false;
        return std::all_of(stamp.begin() + static_cast<std::ptrdiff_t>(from),
                           stamp.begin() + static_cast<std::ptrdiff_t>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool dated = digits(0, 8) && stamp.size() >= 15 && stamp[8] == '-' && digits(9, 6);
    const bool numbered = stamp.size() == 15 || (stamp.size() > 16 && stamp[15] == '-' && digits(16, stamp.size() - 16));
    return dated && numbered ? name.substr(0, at) : std::string();
}

bool sameBytes(const fs::path& one, const fs::path& other) {
    std::error_code error;
    const auto size = fs::file_size(one, error);
    if (error || size != fs::file_size(other, error) || error) return false;
    std::ifstream a(one, std::ios::binary);
    std::ifstream b(other, std::ios::binary);
    std::vector<char> blockA(1 << 16);
    std::vector<char> blockB(1 << 16);
    while (a && b) {
        a.read(blockA.data(), static_cast<std::streamsize>(blockA.size()));
        b.read(blockB.data(), static_cast<std::streamsize>(blockB.size()));
        if (a.gcount() != b.gcount() || !std::equal(blockA.begin(), blockA.begin() + a.gcount(), blockB.begin())) {
            return false;
        }
    }
    return a.eof() && b.eof();
}

bool restoreLiveIn(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind(kRestoreFolderPrefix, 0) == 0 && qv::isPendingFileHeld(entry->path())) return true;
    }
    return false;
}

// A restore killed after it set the database aside leaves it under its dated name. Made before
// the restore replaced anything, it is a second name of the database still in place (or a copy
// of the same bytes where the file system has no hard links): removed. Once the restored file
// took the database's name it is the only copy of the earlier data: kept, and the user told.
void settleSetAsideDatabases(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!setAsideFrom(entry->path().filename().string()).empty()) found.push_back(entry->path());
    }
    // Looked for after the listing: a restore that starts later sets aside only names not listed.
    if (found.empty() || restoreLiveIn(folder)) return;
    std::sort(found.begin(), found.end());
    for (const fs::path& setAside : found) {
        struct stat status {};
        if (::lstat(setAside.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) continue;
        const fs::path database = folder / setAsideFrom(setAside.filename().string());
        const bool inPlace = fs::exists(fs::symlink_status(database, error));
        if (inPlace && (fs::equivalent(setAside, database, error) || sameBytes(setAside, database))) {
            fs::remove(setAside, error);
            continue;
        }
        qv::messages().inform(
            "A restore that was stopped before its end left the database as it was before that restore in\n\n" +
                setAside.string() + "\n\n" +
                (inPlace ? "It differs from the database in use, " + database.string() + ", and"
                         : "There is no database " + database.string() + " in its place, and it") +
                " is the only copy of that data, so it is kept.  Once you are sure you no longer need that data, "
                "delete the file.",
            "", qv::MessageIcon::Warning);
    }
}

// The profile's name of a noted folder: its path's bytes in hex, as value names compare without
// regard to letter case and two folders may differ only in it.
std::string notedName(const fs::path& folder) {
    static const char* const digits = "0123456789abcdef";
    std::string name;
    for (const unsigned char c : folder.string()) {
        name += digits[c >> 4];
        name += digits[c & 0x0f];
    }
    return name;
}

// Something a run makes is still in the folder: a work folder (live, or one that could not be
// removed) or a set-aside database.
bool holdsWorkOfARun(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        for (const char* prefix : {kWorkFolderPrefix, kRestoreFolderPrefix, kBackupFolderPrefix}) {
            if (name.rfind(prefix, 0) == 0) return true;
        }
        if (!setAsideFrom(name).empty()) return true;
    }
    return false;
}

// A folder of our own (owner only) for the temporary copies, removed with everything in it.
class PrivateFolder {
public:
    explicit PrivateFolder(const fs::path& parent) {
        std::string pattern = (parent / (std::string(kWorkFolderPrefix) + "XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) return;
        path_ = buffer.data();
        lock_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (!lockHeld(lock_)) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
            path_.clear();
        }
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
        if (lock_ >= 0) ::close(lock_);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    int lock_ = -1;
};

// Copies the file open at in whole over target, owner-only: target is either the old file or the
// whole copy. Reads by position, so the descriptor can serve again.
bool copyFrom(int in, const fs::path& target) {
    qv::PendingPrivateFile copy(target, pendingPrefix(target), kPendingSuffix);
    bool ok = copy.error() == 0;
    std::vector<char> block(1 << 16);
    for (off_t at = 0; ok;) {
        const ssize_t got = ::pread(in, block.data(), block.size(), at);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        at += got;
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(copy.descriptor(), block.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) ok = false;
            else done += put;
        }
    }
    return ok && copy.sync() == 0 && copy.install() == 0;
}

bool copyFile(const fs::path& source, const fs::path& target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const bool copied = copyFrom(in, target);
    ::close(in);
    return copied;
}

// The database's own bytes, readable for the whole run. Closing any descriptor of a file drops
// every lock this process holds on it, the engine's exclusive hold included, so this one stays
// open until the hold has ended.
class OriginalBytes {
public:
    explicit OriginalBytes(const fs::path& file) : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OriginalBytes() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OriginalBytes(const OriginalBytes&) = delete;
    OriginalBytes& operator=(const OriginalBytes&) = delete;
    bool copyTo(const fs::path& target) const { return descriptor_ >= 0 && copyFrom(descriptor_, target); }

private:
    int descriptor_;
};

// Puts source (a private copy) over target, owner-only: renamed when both lie on one file
// system, which writes nothing; copied otherwise. Either way target is the old file or the
// whole new one.
bool replaceWith(const fs::path& source, const fs::path& target) {
    const int error = qv::installPrivateFile(source, target);
    return error == 0 || (error == EXDEV && copyFile(source, target));
}

}  // namespace

void RemoveWhatKilledRunsLeft(const fs::path& database) {
    std::vector<fs::path> folders{database.parent_path(), DatabaseFileBehind(database).parent_path()};
    for (fs::path& folder : folders) {
        if (folder.empty()) folder = ".";
    }
    std::vector<std::pair<std::string, fs::path>> noted;
    for (const std::string& name : GetProfileValueNames(kWorkFolderSection)) {
        const std::string folder = GetProfileString(kWorkFolderSection, name);
        if (!folder.empty()) noted.emplace_back(name, folder);
    }
    for (const auto& entry : noted) folders.push_back(entry.second);
    std::vector<fs::path> visited;
    for (const fs::path& folder : folders) {
        if (std::find(visited.begin(), visited.end(), folder) != visited.end()) continue;
        visited.push_back(folder);
        for (const char* prefix : {kWorkFolderPrefix, kRestoreFolderPrefix, kBackupFolderPrefix}) {
            qv::removeAbandonedFolders(folder, prefix);
        }
        settleSetAsideDatabases(folder);
    }
    for (const auto& [name, folder] : noted) {
        std::error_code error;
        if (fs::is_directory(folder, error) && !holdsWorkOfARun(folder)) DeleteProfileValue(kWorkFolderSection, name);
    }
}

void NoteWorkFolderParent(const fs::path& folder) {
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    const fs::path noted = (error ? folder : absolute).lexically_normal();
    WriteProfileString(kWorkFolderSection, notedName(noted), noted.string());
}

fs::path DatabaseFileBehind(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target;
}

RepairRunResult RunDatabaseRepair(const std::string& path, const std::string& password,
                                  const std::function<void(RepairStep)>& step, const fs::path& tempFolder) {
    RepairRunResult result;
    const auto begin = [&](RepairStep next) {
        result.failed = next;
        if (step) step(next);
    };
    // A database reached through a symbolic link (one on a shared folder) is compacted where it
    // lies, its copies beside it, and the link stays.
    const fs::path database = DatabaseFileBehind(path);

    begin(RepairStep::Hold);
    // Opened before the hold and closed after it (declared first, so it goes last).
    const OriginalBytes original(database);
    qv::Database held;
    try {
        qv::OpenOptions options;
        options.exclusive = true;
        options.password = password;
        // Another program's refusal is reported at once; the wait only rides out a momentary write.
        options.busyTimeout = std::chrono::seconds(1);
        held.open(database, options);
    } catch (const qv::DbError& failure) {
        // A file the engine cannot read is nobody's to use: it is copied as it lies.
        if (failure.code() != qv::DbError::UnrecognizedFormat) {
            result.description = failure.description();
            result.code = failure.code();
            return result;
        }
    }

    begin(RepairStep::Copy);
    std::error_code error;
    const fs::path parent = tempFolder.empty() ? fs::temp_directory_path(error) : tempFolder;
    removeLeftovers(parent, database);
    NoteWorkFolderParent(parent);
    PrivateFolder work(parent);
    const fs::path toRepair = work.path() / "ToRepair.mdb";
    const fs::path toCompact = work.path() / "ToCompact.mdb";
    result.copy = toRepair;
    if (work.path().empty()) return result;
    if (held.isOpen()) {
        // Through the held connection: opening the file otherwise in this process would drop its lock.
        try {
            qv::compactDatabase(held, toRepair);
        } catch (const qv::DbError&) {
            // Damaged pages stop the engine's copy: the bytes are copied for the rebuild instead.
            held.close();
        }
    }
    if (!held.isOpen() && !original.copyTo(toRepair)) return result;

    begin(RepairStep::Compact);
    fs::path compacted = toCompact;
    try {
        qv::Database copy;
        bool sound = false;
        try {
            qv::OpenOptions options;
            options.password = password;
            copy.open(toRepair, options);
            qv::checkIntegrity(copy);
            sound = true;
        } catch (const qv::DbError& failure) {
            if (failure.code() != qv::DbError::UnrecognizedFormat) throw;
        }
        if (sound && held.isOpen()) {
            // The engine's copy is compacted already: compacting it again would only cost time.
            compacted = toRepair;
        } else if (sound) {
            qv::compactDatabase(copy, toCompact);
        } else {
            copy.close();
            result.rebuilt = true;
            qv::rebuildDatabase(toRepair, toCompact);
        }
    } catch (const qv::DbError& failure) {
        result.description = failure.description();
        result.code = failure.code();
        return result;
    }

    begin(RepairStep::BackUp);
    // The file as it was before the run, byte for byte, and on the disk before the database is
    // replaced. Owner only, as the database itself, whatever the file it replaces allowed: both
    // hold every patient's data.
    if (!original.copyTo(database.parent_path() / kBackupName)) return result;

    begin(RepairStep::Replace);
    if (!replaceWith(compacted, database)) return result;
    // A journal left by the old file would be played back into the new one.
    fs::remove(database.string() + "-journal", error);
    held.close();

    begin(RepairStep::Clean);
    fs::remove(toRepair, error);
    fs::remove(toCompact, error);
    result.ok = true;
    return result;
}

bool RepairDatabase(const std::string& path, const fs::path& tempFolder) {
    if (path.empty()) {
        ProgramWarning("No database location specified, exiting program.");
        return false;
    }
    const RepairRunResult run = RunDatabaseRepair(path, Program().databasePassword, {}, tempFolder);
    if (run.ok) return true;
    switch (run.failed) {
    case RepairStep::Hold:
    case RepairStep::Compact:
        ProgramWarning(run.description);
        ProgramWarning("Database File: " + path + "\n\nCould not repair the database.\n\nYour current database has not been modified.");
        break;
    case RepairStep::Copy:
        ProgramWarning("Could not copy database to temp location.\n\nYour current database has not been modified.");
        break;
    case RepairStep::BackUp:
        ProgramWarning("Could not backup your current database.\n\nYour current database has not been modified.");
        break;
    case RepairStep::Replace:
    case RepairStep::Clean:
        ProgramWarning("Could not copy the compacted/repaired database to your current database location.\n\nYour current "
             "database has not been modified.");
        break;
    }
    return false;
}
