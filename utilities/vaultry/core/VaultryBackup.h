// Vaultry's backup and restore without windows: the archive name rules, the name kept in
// Vaultry's own settings, the files a backup takes and the two runs over the billing
// database's archive engine, so that Vaultry's archives and the main program's restore in both.
#pragma once

#include "platform/db/Database.h"
#include "platform/messages/MessageService.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vaultry {

// The archive name with ".zip" appended unless its last four characters are ".zip" in any case.
std::string WithZipExtension(const std::string& name);

// The archive name made from a picked file: its folder, its name without the last extension
// (the whole name when it has no point) and ".zip".
std::string ArchiveNameFromPick(const std::string& picked);

// Defaults/"BackupFile" of Vaultry's own settings key: the archive of the last backup attempt,
// or fallback when none was stored.
std::string ReadBackupFile(const std::string& fallback);
bool StoreBackupFile(const std::string& name);
// The archive a first backup proposes: "Backup.zip" in the home folder.
std::string DefaultBackupFile();

// What a backup takes besides the database: "*.qvc", then "*.qvn" of the database's folder,
// then "*.dat" of the auto-fill folder, each group in name order.
std::vector<std::filesystem::path> CompanionFilesToBackUp(const std::string& databasePath,
                                                         const std::string& autoFillFolder);

// The outcome of a run: empty description on success, else what went wrong, for the user.
struct RunResult {
    bool ok = false;
    std::string description;
};

// Writes the archive: the database (a consistent copy) and its companion files. An existing
// archive is replaced only when replaceExisting, and only once the new one is complete.
// progress (may be null) runs 0 to 100. A writer elsewhere is waited for up to lockWait: one
// that holds the database longer fails the backup in the suite's words, and nothing is written.
RunResult BackUpDatabase(const std::string& databasePath, const std::string& autoFillFolder,
                         const std::string& archiveName, bool replaceExisting, qv::Progress* progress,
                         std::chrono::milliseconds lockWait = qv::DefaultBusyTimeout);

// The database file a restore of the archive into folder would replace: folder + the base
// name of the archive's database; empty when the archive holds none or cannot be read.
std::string RestoreTarget(const std::string& archiveName, const std::string& folder);

// Restores the archive's database and companion files into folder. Nothing is replaced when
// the archive is damaged, unsafe or holds no database, nor when its database is protected and
// neither the password held nor one typed at the program's prompt opens it.
RunResult RestoreDatabase(const std::string& archiveName, const std::string& folder, qv::Progress* progress);

}  // namespace vaultry
