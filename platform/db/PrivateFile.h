// Files and folders that hold the billing data (databases, their copies, backups and the folders
// made for them): readable by their owner only, whatever the process's umask. The database
// password is a check in our own code, not encryption, so these modes are what keeps the rows
// from other users of the machine.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace qv {

constexpr mode_t PrivateFileMode = 0600;
constexpr mode_t PrivateFolderMode = 0700;

// Creates a new file at path with PrivateFileMode and returns its descriptor, open for writing
// (close-on-exec). -1 with errno set when it cannot: EEXIST when anything is there already, a
// symbolic link included.
int createPrivateFile(const std::filesystem::path& path);

// Makes the folder at path with PrivateFolderMode; its parent must exist. False with errno set
// when it cannot: EEXIST when anything is there already.
bool createPrivateFolder(const std::filesystem::path& path);

}  // namespace qv
