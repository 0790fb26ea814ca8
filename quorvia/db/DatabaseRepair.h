// Repair of a damaged billing database: the readable rows are rebuilt into a new file, the damaged
// file is kept as "QvData.bak" in the database folder, and the rebuilt one takes its place.
#pragma once

#include <filesystem>
#include <string>

// True when the repaired file replaced the damaged one. Every failure is reported to the user and
// leaves the database file as it was. The temporary copies are readable by the owner only and
// are removed afterwards; tempFolder empty means the system's temporary folder.
bool RepairDatabase(const std::string& path, const std::filesystem::path& tempFolder = {});
