// Vaultry's backup and restore without windows: archive names, the files taken, the two runs.
#include "utilities/vaultry/core/VaultryBackup.h"

#include "platform/db/PasswordOpen.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/UserFolders.h"
#include "platform/types/TextScan.h"
#include "quorvia/db/DatabaseBackup.h"

#include <algorithm>
#include <string_view>

using qv::textscan::endsWithIgnoringCase;

namespace vaultry {

namespace {

namespace fs = std::filesystem;

// Works out archive names, gathers the files that belong with the billing database, and runs its
// backup and restore, reporting both as a RunResult. A backup starts from the database path, adds
// the templates beside it and the auto-fill lists, and hands everything to WriteBackupArchive. A
// restore tries passwords until the archive's database opens or the asking is refused, then turns
// the engine's status into text for the user. The last archive name is kept in the current user's
// settings under the key and value named here, which the read and the write share.
constexpr std::string_view kVaultryKey = "SOFTWARE\\Orvel Consulting\\Vaultry\\Defaults";
constexpr std::string_view kBackupFileValue = "BackupFile";

}  // namespace

// Only appends, so "Clinic.mdb" becomes "Clinic.mdb.zip" here, where ArchiveNameFromPick gives
// "Clinic.zip"; "Clinic.ZIP" stays as it is.
std::string WithZipExtension(const std::string& name) {
    return endsWithIgnoringCase(name, ".zip") ? name : name + ".zip";
}

std::string ArchiveNameFromPick(const std::string& picked) {
    const auto slash = picked.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : picked.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? picked : picked.substr(slash + 1);
    // The point is sought after the folder was split off, so one in a folder name does no harm:
    // "/data/v1.2/Clinic" gives "/data/v1.2/Clinic.zip", and "Old.2.mdb" gives "Old.2.zip".
    if (const auto point = name.find_last_of('.'); point != std::string::npos) name.erase(point);
    return folder + name + ".zip";
}

std::string ReadBackupFile(const std::string& fallback) {
    const auto value = qv::SettingsStore(qv::SettingsRoot::CurrentUser).read(kVaultryKey, kBackupFileValue);
    // A value stored as something other than text counts as missing, while a stored empty text is
    // returned as it is.
    if (!value || !std::holds_alternative<std::string>(*value)) return fallback;
    return std::get<std::string>(*value);
}

bool StoreBackupFile(const std::string& name) {
    return qv::SettingsStore(qv::SettingsRoot::CurrentUser).write(kVaultryKey, kBackupFileValue, name);
}

std::string DefaultBackupFile() {
    const fs::path home = qv::homeFolder();
    return home.empty() ? std::string("Backup.zip") : (home / "Backup.zip").string();
}

std::vector<fs::path> CompanionFilesToBackUp(const std::string& databasePath, const std::string& autoFillFolder) {
    std::vector<fs::path> files = TemplateFilesToBackup(FolderOfPath(databasePath));
    if (autoFillFolder.empty()) return files;
    std::vector<fs::path> lists;
    std::error_code error;
    for (fs::directory_iterator entry(autoFillFolder, error), end; !error && entry != end; entry.increment(error)) {
        // Kept apart from `error`, so that an entry whose type cannot be read is skipped without
        // ending the loop.
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && endsWithIgnoringCase(entry->path().filename().string(), ".dat")) {
            lists.push_back(entry->path());
        }
    }
    // A directory is listed in no set order. Only the lists are sorted, so the templates stay in
    // front in the order they came.
    std::sort(lists.begin(), lists.end());
    files.insert(files.end(), lists.begin(), lists.end());
    return files;
}

RunResult BackUpDatabase(const std::string& databasePath, const std::string& autoFillFolder,
                         const std::string& archiveName, bool replaceExisting, qv::Progress* progress,
                         std::chrono::milliseconds lockWait) {
    const ZipResult written = WriteBackupArchive(databasePath, CompanionFilesToBackUp(databasePath, autoFillFolder),
                                                 archiveName, replaceExisting, progress, lockWait);
    return {written.ok(), written.description};
}

std::string RestoreTarget(const std::string& archiveName, const std::string& folder) {
    const std::string name = DatabaseNameInArchive(archiveName);
    if (name.empty()) return {};
    return (fs::path(folder) / name).string();
}

RunResult RestoreDatabase(const std::string& archiveName, const std::string& folder, qv::Progress* progress) {
    // The archive's database must open with the password held, or one typed at the prompt, before
    // it replaces anything; it is restored with its password, which then opens it.
    RestoreResult restored;
    try {
        qv::runAskingPassword(archiveName, {}, [&](const std::string& password) {
            restored = RestoreDatabaseFromZip(archiveName, folder, password, progress);
            // False stands for a wrong password alone; any other failure ends the asking and is
            // reported from `restored` below.
            return restored.status.code != kZipWrongPassword;
        });
    } catch (const qv::DbError& refused) {
        return {false, refused.description()};
    }
    if (!restored.status.ok()) return {false, restored.status.description};
    // The status can be good although no database was found, so the path is checked on its own.
    if (restored.databasePath.empty()) {
        return {false, "The backup file " + archiveName + " holds no database.  Nothing was restored."};
    }
    return {true, {}};
}

}  // namespace vaultry
