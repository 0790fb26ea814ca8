// The analyzer's file helpers: a file's size before it is read, and opening a saved
// spreadsheet with the desktop's viewer.
#pragma once

#include <cstdint>
#include <string>

namespace modAPIFilesAndPaths {

// Opens an existing file for reading only (a read-only file opens too) and returns its
// descriptor, which the caller closes; -1 when it cannot be opened or is a folder.
int GetFileHandle(const std::string& strPath);

// The size of a file in bytes, 64-bit; 0 for an empty file, -1 for one that is missing,
// unreadable or not an ordinary file.
std::int64_t GetFileSize(const std::string& strPath);

// Opens the file with the desktop's opener. Returns a code above 32 (42) once the opener has
// started, 2 or 3 when the file or its folder does not exist, 31 when no opener can be
// started, and 0 after an unexpected error, which is shown as "modAPIFilesAndPaths: StartDoc: "
// and its description, titled "EDI Ediscope - Version " and strVersion (the program's major,
// minor and revision numbers joined by ".", which the caller knows).
std::int32_t StartDoc(const std::string& strPath, const std::string& strVersion);

}  // namespace modAPIFilesAndPaths
