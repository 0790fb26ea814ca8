// Compact and repair: everything is done on private copies while the database is held
// exclusively, and the database file is only ever replaced whole, by a rename.
#include "quorvia/db/DatabaseRepair.h"

#include "platform/db/DatabaseCopy.h"
#include "platform/db/DatabaseRepair.h"
#include "platform/db/PrivateFile.h"
#include "platform/messages/MessageService.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kWorkFolderPrefix = "quorvia-repair-";
const char* const kBackupName = "QvData.bak";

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
    RemoveAbandonedWorkFolders(database);
    for (const fs::path& target : {database.parent_path() / kBackupName, database}) {
        qv::removeAbandonedFiles(database.parent_path(), pendingPrefix(target), kPendingSuffix);
    }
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

// Copies source whole over target, owner-only: target is either the old file or the whole copy.
bool copyFile(const fs::path& source, const fs::path& target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    qv::PendingPrivateFile copy(target, pendingPrefix(target), kPendingSuffix);
    bool ok = copy.error() == 0;
    std::vector<char> block(1 << 16);
    while (ok) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t put = ::write(copy.descriptor(), block.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) ok = false;
            else done += put;
        }
    }
    ::close(in);
    return ok && copy.sync() == 0 && copy.install() == 0;
}

// Puts source (a private copy) over target, owner-only: renamed when both lie on one file
// system, which writes nothing; copied otherwise. Either way target is the old file or the
// whole new one.
bool replaceWith(const fs::path& source, const fs::path& target) {
    const int error = qv::installPrivateFile(source, target);
    return error == 0 || (error == EXDEV && copyFile(source, target));
}

}  // namespace

void RemoveAbandonedWorkFolders(const fs::path& database) {
    for (const fs::path& folder : {database.parent_path(), DatabaseFileBehind(database).parent_path()}) {
        for (const char* prefix : {kWorkFolderPrefix, kRestoreFolderPrefix, kBackupFolderPrefix}) {
            qv::removeAbandonedFolders(folder.empty() ? fs::path(".") : folder, prefix);
        }
    }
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
    if (!held.isOpen() && !copyFile(database, toRepair)) return result;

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
    // The engine's copy holds what the file held; a damaged file is kept byte for byte. Owner only,
    // as the database itself, whatever the file it replaces allowed: both hold every patient's data.
    if (!copyFile(held.isOpen() ? toRepair : database, database.parent_path() / kBackupName)) return result;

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
