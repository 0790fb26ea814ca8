// Zip backups of the billing database over libzip. Archives are built in a private folder and
// moved into place only when complete; restores extract into a private folder and replace
// nothing until the database they hold has opened.
#include "quorvia/db/DatabaseBackup.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/DatabaseRepair.h"
#include "platform/db/PrivateFile.h"
#include "platform/db/PrivateWrite.h"
#include "platform/db/SchemaEditor.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/BusyDatabase.h"
#include "quorvia/db/CurrentSchema.h"
#include "quorvia/db/DatabaseRepair.h"
#include "quorvia/db/NewerSchema.h"
#include "quorvia/db/UpdateDB.h"

#include "platform/zip/Zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::mutex hooksMutex;
BackupHooks installedHooks;

BackupHooks currentHooks() {
    std::lock_guard lock(hooksMutex);
    return installedHooks;
}

// Deflate level of backup archives: the library's default spends seconds on the repetitive pages
// of a large database; the fastest level compresses them several times faster into an archive
// under a tenth of the database, a few percent larger.
constexpr int kBackupLevel = 1;

ZipResult failure(int code, std::string description) {
    return ZipResult{code, std::move(description)};
}

std::string systemError(int number) {
    return std::strerror(number);
}

ZipResult archiveNotWritten(const fs::path& archivePath, const std::string& reason) {
    return failure(kZipCannotWriteArchive, "The backup file " + archivePath.string() + " could not be written: " + reason);
}

// The companion files a restore takes besides the database: templates and auto-fill lists.
bool isCompanionName(const std::string& name) {
    return qv::textscan::endsWithIgnoringCase(name, ".qvc") || qv::textscan::endsWithIgnoringCase(name, ".qvn") || qv::textscan::endsWithIgnoringCase(name, ".dat");
}

void report(qv::Progress* progress, int percent) {
    if (progress != nullptr) progress->setPosition(percent);
}

bool flushToDisk(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool flushed = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return flushed;
}

// Stops the read of the database when its deflated data cannot be written.
struct DeflatingFailed {
    qv::zip::Status status;
};

// Deflates the database into its member's data as it is read.
class DeflatingReceiver final : public qv::DatabaseFileReceiver {
public:
    explicit DeflatingReceiver(qv::zip::DeflatedData& data) : data_(data) {}
    void receive(const char* bytes, std::size_t size) override { check(data_.append(bytes, size)); }
    void startOver() override { check(data_.startOver()); }

private:
    static void check(qv::zip::Status status) {
        if (!status.ok()) throw DeflatingFailed{std::move(status)};
    }
    qv::zip::DeflatedData& data_;
};

// Puts the finished archive at its place. Without replaceExisting a file that appeared
// meanwhile (another workstation's backup of the same name) is never taken over.
ZipResult placeArchive(const fs::path& built, const fs::path& archivePath, bool replaceExisting) {
    const int error = replaceExisting ? (::rename(built.c_str(), archivePath.c_str()) == 0 ? 0 : errno)
                                      : qv::renameWithoutReplacing(built, archivePath);
    if (error == EEXIST && !replaceExisting) {
        return failure(kZipCannotWriteArchive, "The backup file " + archivePath.string() + " already exists.");
    }
    if (error != 0) {
        return archiveNotWritten(archivePath, systemError(error));
    }
    return {};
}

// The restore folder, made when missing together with the folders above it that are missing,
// owner only as they hold the billing data. A restore that puts nothing in place takes the ones
// it made away again, as far as they are still empty.
class NewRestoreFolder {
public:
    explicit NewRestoreFolder(const fs::path& folder) {
        std::error_code error;
        fs::path missing = folder.lexically_normal();
        if (!missing.has_filename()) missing = missing.parent_path();
        while (!missing.empty() && !fs::exists(fs::symlink_status(missing, error))) {
            made_.push_back(missing);
            if (missing == missing.parent_path()) break;
            missing = missing.parent_path();
        }
        if (!made_.empty() && !qv::createPrivateFolders(made_.front())) error_ = errno;
        if (error_ == 0 && !fs::is_directory(folder, error)) error_ = ENOTDIR;
    }
    ~NewRestoreFolder() {
        if (kept_) return;
        std::error_code ignored;
        for (const fs::path& folder : made_) fs::remove(folder, ignored);   // deepest first; never a full one
    }
    NewRestoreFolder(const NewRestoreFolder&) = delete;
    NewRestoreFolder& operator=(const NewRestoreFolder&) = delete;

    int error() const { return error_; }   // errno when the folder is not there to restore into
    void keep() { kept_ = true; }

private:
    std::vector<fs::path> made_;
    int error_ = 0;
    bool kept_ = false;
};

// Member names of archives made elsewhere may use either separator.
std::vector<std::string> nameParts(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '/' || c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool isUnsafeName(const std::string& name) {
    if (name.empty()) return false;
    if (name.front() == '/' || name.front() == '\\') return true;
    if (name.size() >= 2 && name[1] == ':') return true;   // a drive letter
    for (const std::string& part : nameParts(name)) {
        if (part == "..") return true;
    }
    return false;
}

struct PlannedMember {
    qv::zip::Member member;
    std::string baseName;
};

// What a restore would take from an archive, judged before anything is written.
struct ArchivePlan {
    std::optional<PlannedMember> database;   // the last member whose name ends in "MDB"
    std::map<std::string, PlannedMember> companions;
    std::string unsafeName;   // the first member pointing outside the folder; the plan is void then
};

ArchivePlan planArchive(const qv::zip::Reader& archive) {
    ArchivePlan plan;
    for (const qv::zip::Member& entry : archive.members(true)) {
        const std::string& name = entry.name;
        if (isUnsafeName(name) || entry.symbolicLink) {
            plan.unsafeName = name;
            return plan;
        }
        const std::string baseName = nameParts(name).back();
        if (baseName.empty() || baseName == ".") continue;   // a folder entry
        const PlannedMember member{entry, baseName};
        if (qv::textscan::endsWithIgnoringCase(baseName, "MDB")) plan.database = member;
        else if (isCompanionName(baseName)) plan.companions.insert_or_assign(baseName, member);
    }
    return plan;
}

ZipResult extractMember(const qv::zip::Reader& archive, const PlannedMember& member, const fs::path& target,
                        const std::string& archiveName, std::uint64_t& extractedBytes,
                        const std::function<void(std::uint64_t)>& advanced) {
    const qv::zip::Status status =
        archive.extract(member.member, target, extractedBytes, extractedBytes + member.member.size, true, advanced);
    if (status.ok()) return {};
    return failure(kZipCannotExtract,
                   "Could not extract " + member.baseName + " from the backup file " + archiveName + ": " + status.text);
}

// Moves an extracted file over its place, owner-only: the database and the templates hold
// patients' data alike. A symbolic link in its place is refused rather than written through.
ZipResult installFile(const fs::path& extracted, const fs::path& destination) {
    if (const int error = qv::installPrivateFile(extracted, destination); error != 0) {
        return failure(kZipCannotReplace, "Could not put the restored file " + destination.string() +
                                              " in place: " + qv::privateWriteProblem(error) + ".");
    }
    return {};
}

// A companion file is small text; a member claiming more than this many times its compressed
// bytes is a decompression bomb, not a template. Below the floor the ratio says nothing.
constexpr std::uint64_t kMaxCompanionRatio = 100;
constexpr std::uint64_t kCompanionRatioFloor = 64 * 1024;

// Why the file, with its password, is not the one to put in place: code 0 when password opens it.
ZipResult passwordProblem(const fs::path& path, const std::string& password) {
    try {
        qv::Database check;
        qv::OpenOptions options;
        options.readOnly = true;
        options.password = password;
        check.open(path, options);
        return {};
    } catch (const qv::DbError& failed) {
        if (failed.code() == qv::DbError::NotValidPassword) {
            return failure(kZipWrongPassword, "is protected by a database password other than the one given.");
        }
        return failure(kZipDamagedDatabase, "could not be opened: " + failed.description());
    }
}

// Why the file is not a billing database this program can work on: a damaged file
// (kZipDamagedDatabase), another program's or one that lacks part of the current schema
// (kZipNotABillingDatabase), a newer release's (kZipNewerDatabase), or one that password does
// not open (kZipWrongPassword); code 0 when it is one. Ours has the schema level our schema code
// writes into every database it makes or upgrades and passes the engine's integrity check. A file
// of an older release is first brought to this release's schema, as the program would at its
// next start, so that what is checked is the file the program will work on. The password is a
// check of the programs, not encryption: level, schema and integrity are read without it, so a
// protected file is judged exactly as any other before its password is asked for.
ZipResult billingDatabaseProblem(const fs::path& path, const std::string& password) {
    int level = 0;
    for (bool upgraded = false;; upgraded = true) {
        qv::Database check;
        try {
            qv::OpenOptions options;
            options.readOnly = true;
            options.withoutPasswordCheck = true;
            check.open(path, options);
        } catch (const qv::DbError& failed) {
            return failure(kZipDamagedDatabase, "could not be opened: " + failed.description());
        }
        try {
            qv::checkIntegrity(check);
            level = qv::SchemaEditor(check).storedSchemaLevel();
            if (level < 1) {
                return failure(kZipNotABillingDatabase,
                               "is not a billing database of this program: it has no schema level of this program.");
            }
            if (IsNewerSchemaLevel(level)) {
                return failure(kZipNewerDatabase,
                               NewerReleaseText(level) + "  Restore it with that release or a later one.");
            }
            if (level == CurrentSchemaLevel || upgraded) {
                if (const auto missing = MissingFromCurrentSchema(check)) {
                    return failure(kZipNotABillingDatabase,
                                   "is not a billing database this program can work on: it lacks " + *missing + ".");
                }
                return passwordProblem(path, password);
            }
        } catch (const qv::DbError& failed) {
            return failure(kZipDamagedDatabase, "fails the integrity check: " + failed.description());
        }
        check.close();
        // Bringing it to this release's schema writes into it: only with its password.
        if (ZipResult locked = passwordProblem(path, password); !locked.ok()) return locked;
        try {
            UpgradeDatabaseFile(path, password);
        } catch (const qv::DbError& failed) {
            return failure(kZipNotABillingDatabase, "(schema level " + std::to_string(level) +
                                                        ") could not be brought to this release's schema: " +
                                                        failed.description());
        }
    }
}

// The free bytes of the file system that holds folder; the largest number when it cannot be told.
std::uint64_t freeBytes(const fs::path& folder) {
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) != 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
}

// The name the replaced database keeps until the restored one has opened: its own name with
// the date and time of the restore.
fs::path datedCopyName(const fs::path& database) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 0;; ++n) {
        fs::path candidate = database.string() + kSetAsideInfix + stamp + (n == 0 ? "" : "-" + std::to_string(n));
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
    }
}

// The bytes the plan extracts, the database's included.
std::uint64_t plannedBytes(const std::vector<PlannedMember>& plan) {
    std::uint64_t total = 0;
    for (const PlannedMember& member : plan) total += member.member.size;
    return total;
}

// The companion files first, the database last: it is put in place last.
std::vector<PlannedMember> extractionOrder(const ArchivePlan& planned) {
    std::vector<PlannedMember> plan;
    for (const auto& entry : planned.companions) plan.push_back(entry.second);
    plan.push_back(*planned.database);
    return plan;
}

// A companion file that claims more than a true file could be refuses the archive.
ZipResult oversizedCompanion(const std::vector<PlannedMember>& plan, const std::string& archiveName) {
    for (const PlannedMember& member : plan) {
        const std::uint64_t honest = std::max(member.member.compressedSize * kMaxCompanionRatio, kCompanionRatioFloor);
        if (&member != &plan.back() && member.member.size > honest) {
            return failure(kZipUnsafeMember, "The backup file " + archiveName + " holds the entry \"" +
                                                 member.member.name + "\" of " + std::to_string(member.member.size) +
                                                 " bytes in " + std::to_string(member.member.compressedSize) +
                                                 " compressed bytes, more than a true file could be.  "
                                                 "Nothing was restored.");
        }
    }
    return {};
}

// The members must fit the free space of the folders they go to: the database's own folder when
// it lies elsewhere, the restore folder for the rest.
ZipResult roomProblem(const std::vector<PlannedMember>& plan, const std::string& archiveName,
                      const fs::path& targetFolder, const fs::path& databaseFolder, bool elsewhere) {
    const auto tooLarge = [&](const fs::path& room, std::uint64_t bytes) -> ZipResult {
        const std::uint64_t available = freeBytes(room);
        if (bytes <= available) return {};
        return failure(kZipCannotExtract, "The backup file " + archiveName + " holds " + std::to_string(bytes) +
                                              " bytes, more than the " + std::to_string(available) +
                                              " bytes free in the folder " + room.string() +
                                              ".  Nothing was restored.");
    };
    const std::uint64_t total = plannedBytes(plan);
    if (!elsewhere) return tooLarge(targetFolder, total);
    const std::uint64_t databaseBytes = plan.back().member.size;
    if (ZipResult problem = tooLarge(targetFolder, total - databaseBytes); !problem.ok()) return problem;
    return tooLarge(databaseFolder, databaseBytes);
}

// Extracts the plan, the companion files into work and the database to extractedDatabase;
// progress goes from 0 to 90. No member may grow past the size the archive claims for it.
ZipResult extractPlan(const qv::zip::Reader& archive, const std::vector<PlannedMember>& plan, const fs::path& work,
                      const fs::path& extractedDatabase, const std::string& archiveName, qv::Progress* progress) {
    const std::uint64_t total = plannedBytes(plan);
    std::uint64_t done = 0;
    std::uint64_t extractedBytes = 0;
    if (progress != nullptr) progress->setRange(100);
    report(progress, 0);
    const auto advanced = [&](std::uint64_t bytes) {
        done += bytes;
        if (total > 0) report(progress, static_cast<int>(std::min<std::uint64_t>(done, total) * 90 / total));
    };
    for (const PlannedMember& member : plan) {
        const fs::path target = &member == &plan.back() ? extractedDatabase : work / member.baseName;
        if (ZipResult extracted = extractMember(archive, member, target, archiveName, extractedBytes, advanced);
            !extracted.ok()) {
            return extracted;
        }
    }
    return {};
}

// The replaced database stays under a dated name (kept) until the restored one has opened in its
// place; a hard link keeps the database's own name filled all the while. kept stays empty when
// there is no database to replace.
ZipResult keepReplacedDatabase(const fs::path& destination, fs::path& kept) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(destination, error))) return {};
    kept = datedCopyName(destination);
    if (::link(destination.c_str(), kept.c_str()) == 0) return {};
    // Some file systems have no hard links: there the old file is copied, owner only.
    if (fs::copy_file(destination, kept, error)) {
        fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write, error);
        if (!error) return {};
    }
    ZipResult failed = failure(kZipCannotReplace, "Could not keep the database " + destination.string() + " as " +
                                                      kept.string() + ": " + error.message() + ".");
    fs::remove(kept, error);
    return failed;
}

// Puts the checked database in place of destination, with the replaced one kept until the
// restored one has opened there, and put back (with the journal it had) when it does not.
ZipResult replaceDatabase(const fs::path& extractedDatabase, const fs::path& destination,
                          const std::string& password) {
    std::error_code error;
    fs::path kept;
    if (ZipResult keeping = keepReplacedDatabase(destination, kept); !keeping.ok()) return keeping;
    // A journal left beside the old file by a crash would be played into the restored one.
    const fs::path journal = destination.string() + "-journal";
    const fs::path staleJournal = extractedDatabase.parent_path() / "stale-journal";
    bool journalMoved = false;
    if (fs::exists(fs::symlink_status(journal, error))) {
        journalMoved = true;
        if (::rename(journal.c_str(), staleJournal.c_str()) != 0) {
            const int renameError = errno;
            ZipResult failed = failure(kZipCannotReplace, "Could not remove the old journal " + journal.string() +
                                                              ": " + systemError(renameError));
            if (!kept.empty()) fs::remove(kept, error);
            return failed;
        }
    }
    ZipResult status = installFile(extractedDatabase, destination);
    const bool installed = status.ok();
    if (installed) {
        if (const ZipResult problem = billingDatabaseProblem(destination, password); !problem.ok()) {
            status = failure(problem.code, "The restored database " + destination.string() + " " + problem.description);
        }
    }
    if (!status.ok()) {
        // A file that did not open in its place never stays there, also when it replaced nothing.
        if (installed && kept.empty()) fs::remove(destination, error);
        if (!kept.empty() && ::rename(kept.c_str(), destination.c_str()) != 0) {
            status.description += "  The replaced database is kept as " + kept.string() + ".";
        } else if (journalMoved) {
            // The old file goes back with its journal, which may hold its last unfinished write.
            ::rename(staleJournal.c_str(), journal.c_str());
        }
        return status;
    }
    if (!kept.empty()) fs::remove(kept, error);
    return {};
}

}  // namespace

void SetBackupHooks(BackupHooks hooks) {
    std::lock_guard lock(hooksMutex);
    installedHooks = std::move(hooks);
}

std::string FolderOfPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string AutomaticBackupName(const std::string& folder, const std::tm& localDate) {
    char year[8];
    char month[8];
    char day[8];
    std::strftime(year, sizeof year, "%y", &localDate);
    std::strftime(month, sizeof month, "%m", &localDate);
    std::strftime(day, sizeof day, "%d", &localDate);
    for (int n = 0;; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "IB%s%s%s_%d.zip", year, month, day, n);
        const std::string candidate = folder + name;
        std::error_code ignored;
        // A dangling link still takes the name.
        if (!fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
    }
}

std::string MemorizedClaimsFolder(const std::string& databaseFolder) {
    std::string folder = GetProfileString("Defaults", "Memorized Claims Path", "");
    if (folder.empty()) return databaseFolder;
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::vector<fs::path> TemplateFilesToBackup(const fs::path& templatesFolder) {
    std::vector<fs::path> claimTemplates;
    std::vector<fs::path> noteTemplates;
    std::error_code error;
    for (fs::directory_iterator entry(templatesFolder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored)) continue;
        const std::string name = entry->path().filename().string();
        if (qv::textscan::endsWithIgnoringCase(name, ".qvc")) claimTemplates.push_back(entry->path());
        else if (qv::textscan::endsWithIgnoringCase(name, ".qvn")) noteTemplates.push_back(entry->path());
    }
    std::sort(claimTemplates.begin(), claimTemplates.end());
    std::sort(noteTemplates.begin(), noteTemplates.end());
    claimTemplates.insert(claimTemplates.end(), noteTemplates.begin(), noteTemplates.end());
    return claimTemplates;
}

ZipResult WriteBackupArchive(const fs::path& databasePath, const std::vector<fs::path>& templateFiles,
                             const fs::path& archivePath, bool replaceExisting, qv::Progress* progress,
                             std::chrono::milliseconds lockWait) {
    std::error_code ignored;
    if (databasePath.empty() || !fs::is_regular_file(databasePath, ignored)) {
        return failure(kZipNoDatabase, "The database " + databasePath.string() + " was not found.");
    }
    // Nothing of the suite writes from a layout it does not know, an archive of it included.
    if (const auto newer = NewerSchemaRefusalOfFile(databasePath.string(), lockWait)) {
        return failure(kZipNewerDatabase, *newer);
    }
    if (progress != nullptr) progress->setRange(100);
    report(progress, 0);

    const fs::path archiveFolder = archivePath.has_parent_path() ? archivePath.parent_path() : fs::path(".");
    // What killed runs left (a backup's deflated copy beside its archive among them) is patient
    // data that nobody would look for.
    RemoveWhatKilledRunsLeft(databasePath);
    NoteWorkFolderParent(archiveFolder);
    qv::zip::PrivateFolder work(archiveFolder, kBackupFolderPrefix);
    if (!work.made()) {
        return archiveNotWritten(archivePath, systemError(work.error()));
    }

    // The database goes into the archive deflated as it is read: no copy of it is written.
    qv::zip::DeflatedData database;
    if (const qv::zip::Status made = database.create(work.path() / "database.deflated", kBackupLevel); !made.ok()) {
        return archiveNotWritten(archivePath, made.text);
    }
    try {
        DeflatingReceiver receiver(database);
        qv::readDatabaseFile(
            databasePath, receiver,
            [progress](int done, int total) {
                if (total > 0) report(progress, done * 95 / total);
            },
            lockWait);
    } catch (const qv::DbError& error) {
        if (IsBusyDatabase(error)) {
            return failure(kZipCannotCopyDatabase, BusyDatabaseText("The database " + databasePath.string() +
                                                                        " was not backed up.",
                                                                    "run the backup again"));
        }
        return failure(kZipCannotCopyDatabase,
                       "The database " + databasePath.string() + " could not be copied: " + error.description());
    } catch (const DeflatingFailed& failed) {
        return archiveNotWritten(archivePath, failed.status.text);
    }
    if (const qv::zip::Status finished = database.finish(); !finished.ok()) {
        return archiveNotWritten(archivePath, finished.text);
    }
    // Unreadable template files are named now; libzip would only say so when it closes.
    for (const fs::path& file : templateFiles) {
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            return failure(kZipCannotReadFile, "The file " + file.string() + " could not be read: " + systemError(errno));
        }
        ::close(descriptor);
    }

    const fs::path built = work.path() / "backup.zip";
    qv::zip::Writer archive;
    if (const qv::zip::Status created = archive.create(built); !created.ok()) {
        return archiveNotWritten(archivePath, created.text);
    }
    const auto add = [&](const fs::path& file) -> ZipResult {
        if (const qv::zip::Status added = archive.addFile(file, file.filename().string(), kBackupLevel); !added.ok()) {
            return failure(kZipCannotReadFile, "The file " + file.string() + " could not be added: " + added.text);
        }
        return {};
    };
    if (const qv::zip::Status added = archive.addDeflated(database, databasePath.filename().string()); !added.ok()) {
        return archiveNotWritten(archivePath, added.text);
    }
    for (const fs::path& file : templateFiles) {
        if (ZipResult added = add(file); !added.ok()) return added;
    }
    const qv::zip::Status closed = archive.close([progress](double done) { report(progress, 95 + static_cast<int>(done * 4)); });
    if (!closed.ok()) {
        return archiveNotWritten(archivePath, closed.text);
    }

    // The archive holds every patient's data: the owner alone may read it.
    if (::chmod(built.c_str(), qv::PrivateFileMode) != 0 || !flushToDisk(built)) {
        return archiveNotWritten(archivePath, systemError(errno));
    }
    if (ZipResult placed = placeArchive(built, archivePath, replaceExisting); !placed.ok()) return placed;
    report(progress, 100);
    return {};
}

ZipResult BackupDatabaseTo(const std::string& archivePath, bool replaceExisting, qv::Progress* progress) {
    const std::string databasePath = Program().databasePath;
    const std::string databaseFolder = FolderOfPath(databasePath);
    const ZipResult result =
        WriteBackupArchive(databasePath, TemplateFilesToBackup(MemorizedClaimsFolder(databaseFolder)), archivePath,
                           replaceExisting, progress);
    if (const BackupHooks hooks = currentHooks(); hooks.writeDBLocationLog) {
        hooks.writeDBLocationLog("DB Backup: " + archivePath);
    }
    return result;
}

bool BackupDatabaseToZip(std::string& archiveName, qv::Progress* progress) {
    const std::string databasePath = Program().databasePath;
    if (databasePath.empty()) return false;
    const std::time_t now = std::time(nullptr);
    std::tm localDate{};
    localtime_r(&now, &localDate);
    archiveName = AutomaticBackupName(FolderOfPath(databasePath), localDate);
    const ZipResult result = BackupDatabaseTo(archiveName, false, progress);
    if (!result.ok()) {
        qv::messages().show(qv::Message{result.description, "Quorvia", qv::MessageButtons::Ok, qv::MessageIcon::Error});
    }
    return result.ok();
}

RestoreResult RestoreDatabaseFromZip(const fs::path& archivePath, const fs::path& targetFolder,
                                     const std::string& databasePassword, qv::Progress* progress) {
    RestoreResult restore;
    const std::string archiveName = archivePath.string();
    qv::zip::Reader archive;
    if (!archive.open(archivePath)) {
        restore.status = failure(kZipCannotOpenArchive,
                                 "Could not open the backup file " + archiveName + ": " + archive.status().text);
        return restore;
    }

    // Every member is judged before anything is written.
    const ArchivePlan planned = planArchive(archive);
    if (!planned.unsafeName.empty()) {
        restore.status = failure(kZipUnsafeMember, "The backup file " + archiveName + " holds the entry \"" +
                                                       planned.unsafeName +
                                                       "\", which points outside the restore folder.  "
                                                       "Nothing was restored.");
        return restore;
    }
    // An archive without a database restores nothing; the caller says so.
    if (!planned.database) return restore;
    const PlannedMember& database = *planned.database;

    NewRestoreFolder made(targetFolder);
    if (made.error() != 0) {
        restore.status = failure(kZipCannotExtract, "Could not make the folder " + targetFolder.string() + ": " +
                                                        systemError(made.error()));
        return restore;
    }
    std::string folder = targetFolder.string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string named = folder + database.baseName;
    // A database reached through a symbolic link (one on a shared folder) is restored where it
    // lies: it is extracted beside that file, which it replaces, and the link stays.
    const fs::path destination = DatabaseFileBehind(named);
    const fs::path databaseFolder = destination.parent_path();
    const bool elsewhere = destination != fs::path(named);
    // What a restore or compact killed before its end left there is a copy of patient data that
    // nobody would look for.
    RemoveWhatKilledRunsLeft(named);
    NoteWorkFolderParent(targetFolder);
    if (elsewhere) NoteWorkFolderParent(databaseFolder);
    qv::zip::PrivateFolder work(targetFolder, kRestoreFolderPrefix);
    std::optional<qv::zip::PrivateFolder> databaseWork;
    if (elsewhere) databaseWork.emplace(databaseFolder, kRestoreFolderPrefix);
    const qv::zip::PrivateFolder& databasePlace = databaseWork ? *databaseWork : work;
    for (const qv::zip::PrivateFolder* place : {&std::as_const(work), &databasePlace}) {
        if (!place->made()) {
            const fs::path room = place == &work ? targetFolder : databaseFolder;
            restore.status = failure(kZipCannotExtract, "Could not extract into the folder " + room.string() + ": " +
                                                            systemError(place->error()));
            return restore;
        }
    }
    const fs::path extractedDatabase = databasePlace.path() / database.baseName;

    const std::vector<PlannedMember> plan = extractionOrder(planned);
    restore.status = oversizedCompanion(plan, archiveName);
    if (restore.status.ok()) restore.status = roomProblem(plan, archiveName, targetFolder, databaseFolder, elsewhere);
    if (restore.status.ok()) {
        restore.status = extractPlan(archive, plan, work.path(), extractedDatabase, archiveName, progress);
    }
    if (!restore.status.ok()) return restore;

    if (const ZipResult problem = billingDatabaseProblem(extractedDatabase, databasePassword); !problem.ok()) {
        restore.status = failure(problem.code, "The database " + database.baseName + " in the backup file " +
                                                   archiveName + " " + problem.description + "  Nothing was restored.");
        return restore;
    }
    report(progress, 95);

    for (const auto& entry : planned.companions) {
        restore.status = installFile(work.path() / entry.first, folder + entry.first);
        if (!restore.status.ok()) return restore;
    }
    restore.status = replaceDatabase(extractedDatabase, destination, databasePassword);
    if (!restore.status.ok()) return restore;
    made.keep();
    report(progress, 100);
    restore.databasePath = named;
    return restore;
}

std::string DatabaseNameInArchive(const fs::path& archivePath) {
    qv::zip::Reader archive;
    if (!archive.open(archivePath)) return {};
    const ArchivePlan plan = planArchive(archive);
    if (!plan.unsafeName.empty() || !plan.database) return {};
    return plan.database->baseName;
}

bool SwitchToRestoredDatabase(const std::string& restoredPath) {
    const BackupHooks hooks = currentHooks();
    if (!hooks.setDatabasePath) return false;
    const std::string current = GetProfileString("Defaults", "Database", "");
    const std::string lastDifferent = GetProfileString("Defaults", "LastDifferentDatabase", "");
    if (restoredPath != lastDifferent && current != restoredPath) {
        WriteProfileString("Defaults", "LastDifferentDatabase", current);
    }
    hooks.setDatabasePath(restoredPath);
    return true;
}
