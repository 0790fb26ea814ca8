// Compact and repair of the billing database: the database is held exclusively, copied into a
// private folder, compacted there (rebuilt from its readable rows when the copy fails the
// engine's integrity check), kept byte for byte as "QvData.bak" in its folder, and only then
// replaced by the result.
// One run serves start-up's repair of a damaged file and the maintenance utility's compact;
// each caller words its own messages from the step that failed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

enum class RepairStep {
    Hold,       // the exclusive open that keeps every other program out until the end
    Copy,       // the copy into the private folder
    Compact,    // compact, or rebuild a copy that fails the integrity check
    BackUp,     // "QvData.bak" beside the database
    Replace,    // the result renamed over the database
    Clean,      // the temporary files removed
};

struct RepairRunResult {
    bool ok = false;
    RepairStep failed = RepairStep::Hold;
    std::string description;   // the engine's description of a failed hold or compact
    int code = 0;              // and its error number
    bool rebuilt = false;      // the copy failed the integrity check and was rebuilt
    std::filesystem::path copy;   // where the temporary copy was made
};

// The file a database path leads to: a symbolic link (to a database on a shared folder) is
// followed to the file it points to, whose folder takes the copies and the backup of a run
// that replaces the file; any other path as it is.
std::filesystem::path DatabaseFileBehind(const std::filesystem::path& path);

// The prefixes of the private work folders (each "<prefix>XXXXXX", owner only, holding a whole
// copy of the database while its run lasts) that a restore and a backup make beside the database
// or archive.
inline constexpr const char* kRestoreFolderPrefix = ".qvrestore-";
inline constexpr const char* kBackupFolderPrefix = ".qvbackup-";
// A restore sets the database it replaces aside as "<database>.replaced-YYYYMMDD-HHMMSS" (with
// "-<n>" when that name is taken) until the restored one has opened in its place.
inline constexpr const char* kSetAsideInfix = ".replaced-";

// Removes what restores, backups and compacts killed before their end left in the database's
// folder (and in the folder of the file a link leads to) and in every folder noted by
// NoteWorkFolderParent: work folders of those names, made by this user, that no live run holds;
// and a set-aside database when the database in its place is the same file or holds the same
// bytes. A set-aside database that differs is the only copy of the data as it was before that
// restore: it is kept, and the user is told where it lies. While a restore is live in a folder,
// its set-aside files are left alone. A noted folder that holds nothing of a run any more is no
// longer noted; one that cannot be reached now stays noted until a later run finds it.
void RemoveWhatKilledRunsLeft(const std::filesystem::path& database);

// Notes, in this user's profile, a folder in which a run is about to make its work folder (an
// archive's folder, a restore's target, a compact's temporary folder), so that the next backup,
// restore, compact or start looks there too for what a killed run left.
void NoteWorkFolderParent(const std::filesystem::path& folder);

// Runs the repair on the file at path (a link: on the file it leads to, the link kept), opened
// with password. step hears each step as it begins.
// A failure leaves the database file as it was. The temporary copies are readable by the owner
// only and are removed afterwards; tempFolder empty means the system's temporary folder.
RepairRunResult RunDatabaseRepair(const std::string& path, const std::string& password,
                                  const std::function<void(RepairStep)>& step = {},
                                  const std::filesystem::path& tempFolder = {});

// Start-up's repair of a damaged database, with its messages. True when the repaired file
// replaced the damaged one; every failure is reported to the user.
bool RepairDatabase(const std::string& path, const std::filesystem::path& tempFolder = {});
