// One zip file holding the whole reports folder (the archive folder included), and its
// restore into the reports folder without replacing what is there.
#pragma once

#include "platform/types/DateValue.h"

#include <filesystem>
#include <string>

namespace ReportBackup {

// "yyyymmdd-EDIReports.zip".
std::string DefaultBackupName(const qv::DateValue& today);

// Refuses (with its message) a zip placed in the reports folder or its archive folder,
// comparing the real folders; else writes every file below the reports folder, stored as its
// relative path ("archive/<name>"), into a new owner-only archive that replaces `zipFile` only
// once it is whole; a symbolic link at `zipFile` is refused. True when the backup was written; a
// failure is told to the user.
bool ZipReportsBackup(const std::filesystem::path& zipFile, const std::filesystem::path& reportsFolder);

// Brings every entry back below the reports folder under its stored path (a stored "\" read
// as "/"); files that exist are left alone and count as restored. True when it ended without
// error; a failure is told to the user.
bool UnzipReportsBackup(const std::filesystem::path& zipFile, const std::filesystem::path& reportsFolder);

}  // namespace ReportBackup
