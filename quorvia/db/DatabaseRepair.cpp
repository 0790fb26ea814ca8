// Repair of a damaged billing database: rebuild a private copy, keep the damaged file as
// "QvData.bak", then put the rebuilt file in its place. Nothing touches the database file
// before both the rebuilt file and the backup exist.
#include "quorvia/db/DatabaseRepair.h"

#include "platform/db/DatabaseRepair.h"
#include "platform/db/PrivateFile.h"
#include "platform/messages/MessageService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace {

void tell(const std::string& text) {
    qv::messages().inform(text, "Quorvia", qv::MessageIcon::Warning);
}

// A folder of our own (owner only) for the temporary copies, removed with everything in it.
class PrivateFolder {
public:
    explicit PrivateFolder(const fs::path& parent) {
        std::string pattern = (parent / "quorvia-repair-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Copies source to a new file written beside target and renamed over it, so that target is either
// the old file or the whole copy. The copy gets the given mode.
bool copyFile(const fs::path& source, const fs::path& target, mode_t mode) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    std::string temporary = target.string() + ".XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int out = ::mkstemp(name.data());
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = ::fchmod(out, mode) == 0;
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
            const ssize_t put = ::write(out, block.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) ok = false;
            else done += put;
        }
    }
    ok = ok && ::fsync(out) == 0;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (ok) ok = ::rename(name.data(), target.c_str()) == 0;
    if (!ok) ::unlink(name.data());
    return ok;
}

}  // namespace

bool RepairDatabase(const std::string& path, const fs::path& tempFolder) {
    if (path.empty()) {
        tell("No database location specified, exiting program.");
        return false;
    }
    std::error_code error;
    const fs::path parent = tempFolder.empty() ? fs::temp_directory_path(error) : tempFolder;
    PrivateFolder work(parent);
    const fs::path toRepair = work.path() / "ToRepair.mdb";
    const fs::path toCompact = work.path() / "ToCompact.mdb";
    if (work.path().empty() || !copyFile(path, toRepair, qv::PrivateFileMode)) {
        tell("Could not copy database to temp location.\n\nYour current database has not been modified.");
        return false;
    }
    try {
        qv::rebuildDatabase(toRepair, toCompact);
    } catch (const qv::DbError& failure) {
        tell(failure.description());
        tell("Database File: " + path + "\n\nCould not repair the database.\n\nYour current database has not been modified.");
        return false;
    }
    const fs::path database(path);
    const mode_t mode = qv::privateModeReplacing(database);
    // The damaged file holds every patient's data too: owner only.
    if (!copyFile(database, database.parent_path() / "QvData.bak", qv::PrivateFileMode)) {
        tell("Could not backup your current database.\n\nYour current database has not been modified.");
        return false;
    }
    if (!copyFile(toCompact, database, mode)) {
        tell("Could not copy the compacted/repaired database to your current database location.\n\nYour current "
             "database has not been modified.");
        return false;
    }
    // A journal left by the damaged file would be played back into the rebuilt one.
    fs::remove(database.string() + "-journal", error);
    return true;
}
