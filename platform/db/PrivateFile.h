// Files and folders that hold the billing data or what is written from it (databases, their
// copies, backups, claim files and the folders made for them): readable by their owner only,
// whatever the process's umask. The database password is a check in our own code, not
// encryption, so these modes are what keeps the rows from other users of the machine.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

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

// Makes the folder and every missing folder above it with PrivateFolderMode; folders that are
// there already are left as they are. False with errno set when one cannot be made.
bool createPrivateFolders(const std::filesystem::path& folder);

// A file written whole or not at all: a hidden temporary "<prefix>XXXXXX<suffix>" beside the
// target, owner-only and locked (flock) while this object lives, so that a clean-up by another
// process never takes it away. The owner fills it through descriptor(), syncs it and installs
// it; the temporary is removed when the object goes without either install() or keep().
class PendingPrivateFile {
public:
    PendingPrivateFile(const std::filesystem::path& target, const std::string& prefix, const std::string& suffix);
    ~PendingPrivateFile();
    PendingPrivateFile(const PendingPrivateFile&) = delete;
    PendingPrivateFile& operator=(const PendingPrivateFile&) = delete;

    // 0 when the temporary was made, else the errno of the failure (ELOOP: the target is a
    // symbolic link; EISDIR: it is a folder).
    int error() const { return error_; }
    int descriptor() const { return fd_; }
    const std::filesystem::path& temporary() const { return temporary_; }
    const std::filesystem::path& target() const { return target_; }

    // Writes the file's data to the disk; 0 or errno.
    int sync();
    // Renames the synced temporary over the target and syncs the folder; 0 or errno, with the
    // target refused as by the constructor.
    int install();
    // The temporary stays where it is (something else knows where it is to go).
    void keep() { kept_ = true; }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    int error_ = 0;
    bool kept_ = false;
    bool installed_ = false;
};

// Moves the finished file at source over target, owner-only: its mode becomes PrivateFileMode,
// its data is synced, a target that is a symbolic link or a folder is refused (ELOOP, EISDIR)
// and the folder is synced. 0 or errno; on failure source stays where it was.
int installPrivateFile(const std::filesystem::path& source, const std::filesystem::path& target);

// Renames source to target unless a file (or link, or folder) is at target already: EEXIST
// then, and both stay as they were. One step where the file system can; on one without that
// rename or hard links, the check and the rename are two. 0 or errno.
int renameWithoutReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

// True while a live PendingPrivateFile holds the temporary at path, or a live run the work folder
// at path.
bool isPendingFileHeld(const std::filesystem::path& path);

// Removes the files "<prefix>*<suffix>" in folder that no live PendingPrivateFile holds and
// that keep does not claim; returns how many were removed. A folder that cannot be read
// removes nothing.
int removeAbandonedFiles(const std::filesystem::path& folder, const std::string& prefix, const std::string& suffix,
                         const std::function<bool(const std::filesystem::path&)>& keep = {});

// Removes the work folders "<prefix>XXXXXX" (the six characters mkdtemp puts in) in parent that
// this user made and that no live run holds (a run holds its folder with flock for as long as it
// lives, so the lock of a killed one is free); returns how many were removed. Nothing else is
// touched: no folder of another name or owner, no link, no file.
int removeAbandonedFolders(const std::filesystem::path& parent, const std::string& prefix);

}  // namespace qv
