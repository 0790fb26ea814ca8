// Backing the billing database up into a zip archive and bringing it back: the automatic
// safety backup before an upgrade or a restore, and the engine under the Backup and Restore
// dialogs. An archive holds the database and its companion files (templates *.qvc, *.qvn and
// auto-fill lists *.dat) by base name.
#pragma once

#include "platform/db/Database.h"
#include "platform/messages/MessageService.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What backup and restore need of the program around them. The frame installs these at
// start-up; until then nothing is logged and a restore cannot switch the database.
struct BackupHooks {
    // WriteDBLocationLog: one line of the database location log.
    std::function<void(const std::string& line)> writeDBLocationLog;
    // Makes the path the program's database in memory; the restore's reopen names it in the
    // "Database" setting once this workstation is registered there.
    std::function<void(const std::string& path)> setDatabasePath;
};
void SetBackupHooks(BackupHooks hooks);

// The outcome of one archive operation: code 0 is success; any other code comes with a text
// that says what went wrong, for the user.
struct ZipResult {
    int code = 0;
    std::string description;
    bool ok() const { return code == 0; }
};

// Codes of ZipResult other than 0.
enum ZipErrorCode {
    kZipNoDatabase = 1,           // the database path is empty or names no file
    kZipCannotCopyDatabase = 2,   // the consistent copy of the database failed
    kZipCannotReadFile = 3,       // a file to add could not be read
    kZipCannotWriteArchive = 4,   // the archive could not be written or put in place
    kZipCannotOpenArchive = 5,    // not a zip archive, or unreadable
    kZipUnsafeMember = 6,         // a member's name points outside the target folder
    kZipCannotExtract = 7,        // a member could not be read back or written out
    kZipDamagedDatabase = 8,      // the archive's database does not open
    kZipCannotReplace = 9,        // an extracted file could not be put in place
    kZipNotABillingDatabase = 10, // the archive's database is another program's file, or lacks part of the schema
    kZipNewerDatabase = 11,       // the database to back up, or the archive's, is of a newer release's schema
    kZipWrongPassword = 12,       // the archive's database has a database password other than the one given
};

// The folder of a path: everything up to and including its last '/'; empty without one.
std::string FolderOfPath(const std::string& path);

// The first free automatic archive name of the day in folder (which ends in '/'):
// folder + "IB%s%s%s_%d.zip" with two-digit year, month and day of localDate and the
// smallest counter from 0 for which no file exists.
std::string AutomaticBackupName(const std::string& folder, const std::tm& localDate);

// The memorized-claims folder: Defaults/"Memorized Claims Path" with a '/' added when it
// lacks one, or databaseFolder when that value is empty.
std::string MemorizedClaimsFolder(const std::string& databaseFolder);

// The files a backup takes along from the templates folder: every "*.qvc", then every
// "*.qvn" (extensions in any case), each group in name order.
std::vector<std::filesystem::path> TemplateFilesToBackup(const std::filesystem::path& templatesFolder);

// Writes the archive: the database, one committed state of it read through the engine (never by
// copying bytes another process may be writing) and deflated into the archive as it is read, and
// the template files, each under its base name; a database of a newer release's schema is refused (kZipNewerDatabase) before anything
// is written. The archive is built under a temporary name beside archivePath, readable by the owner
// only, and then put in place: over an older file only when replaceExisting, otherwise never
// over any file (kZipCannotWriteArchive). progress (may be null) goes from 0 to 100. A writer
// elsewhere is waited for up to lockWait; one that holds the database longer is told in the suite's
// words (kZipCannotCopyDatabase), and nothing is written.
ZipResult WriteBackupArchive(const std::filesystem::path& databasePath,
                             const std::vector<std::filesystem::path>& templateFiles,
                             const std::filesystem::path& archivePath, bool replaceExisting,
                             qv::Progress* progress, std::chrono::milliseconds lockWait = qv::DefaultBusyTimeout);

// Backs the program's database (Program().databasePath) up into archivePath with the template
// files of the memorized-claims folder, and logs "DB Backup: " + archivePath in the location
// log whatever the outcome. Shows nothing: the caller reports a failure.
ZipResult BackupDatabaseTo(const std::string& archivePath, bool replaceExisting, qv::Progress* progress);

// The automatic safety backup of the program's database (Program().databasePath) into the
// next free automatic name of its folder; archiveName receives that name, also when the
// backup fails. False at once, without a message, when there is no database path; any other
// failure is shown to the user. Logs "DB Backup: " + archive name in the location log.
bool BackupDatabaseToZip(std::string& archiveName, qv::Progress* progress = nullptr);

// What a restore did.
struct RestoreResult {
    ZipResult status;
    // Where the restored database now is; empty when the archive held none or nothing was
    // put in place.
    std::string databasePath;
};

// Restores an archive into targetFolder, made owner-only together with the folders above it that
// are missing (and taken away again when nothing was restored). Every member name is checked
// first: an absolute name or one with a ".." part refuses the whole archive, as does a companion
// file claiming more than 100 times its compressed size, or members larger in all than the
// folder's free space. Only the database (a name ending in "MDB", any case; the last such member
// wins), template files (*.qvc, *.qvn) and auto-fill lists (*.dat) are taken, by base name; other
// members are left in the archive. They are extracted into a private temporary folder inside
// targetFolder (the database beside the file a symbolic link in its place leads to, which it then
// replaces, the link kept); the database must then be a billing database this program can work
// on before anything is replaced: a schema level of this program and no newer one, the engine's
// integrity check, and every table, column and saved query of the current schema, after the
// schema upgrade when it is of an older release (it is restored upgraded). A protected file is
// checked the same way (the password is a check, not encryption), and must then open with
// databasePassword (kZipWrongPassword otherwise: the caller may ask for its password and try
// again). The database it replaces is kept under a dated name until the restored one has opened
// in its place with that password, and put back when it does not. Restored files are readable by their owner only. An archive with no
// database restores nothing.
// The program's database path is not touched here: see SwitchToRestoredDatabase.
RestoreResult RestoreDatabaseFromZip(const std::filesystem::path& archivePath,
                                     const std::filesystem::path& targetFolder,
                                     const std::string& databasePassword, qv::Progress* progress);

// The base name under which RestoreDatabaseFromZip would put the archive's database in place;
// empty when the archive cannot be read, holds no database or would be refused.
std::string DatabaseNameInArchive(const std::filesystem::path& archivePath);

// Makes the restored database the program's: remembers the old path in
// Defaults/"LastDifferentDatabase" when the restored path differs from both the current path
// and what that value already holds, then switches through the setDatabasePath hook.
// False (nothing changed) when no hook is installed.
bool SwitchToRestoredDatabase(const std::string& restoredPath);
