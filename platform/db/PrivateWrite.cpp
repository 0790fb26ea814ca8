// Whole-file and append writes of owner-only files.
#include "platform/db/PrivateWrite.h"

#include "platform/db/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv {

// Each early return leaves the temporary uninstalled, so its destructor removes it and the target
// keeps its old content.
int writePrivateFile(const std::filesystem::path& target, std::string_view bytes) {
    // For a target "claims.txt" the temporary is ".claims.txt.XXXXXX.part", in the same folder.
    PendingPrivateFile file(target, "." + target.filename().string() + ".", ".part");
    if (file.error() != 0) return file.error();
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = ::write(file.descriptor(), bytes.data() + done, bytes.size() - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next one starts at
        // offset 4 with 6 left. Empty input skips the loop and installs an empty file.
        done += static_cast<std::size_t>(count);
    }
    if (const int error = file.sync(); error != 0) return error;
    return file.install();
}

int openPrivateAppend(const std::filesystem::path& target) {
    // The mode given here applies only to a file this call creates; one already there is checked
    // and narrowed below.
    const int descriptor =
        ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, PrivateFileMode);
    if (descriptor < 0) return -1;
    struct stat status {};
    int error = 0;
    // Asking the descriptor, not the path, checks the very file that was opened, even if the name
    // is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        error = EINVAL;
    } else if (status.st_uid != ::geteuid()) {
        error = EPERM;
    } else if ((status.st_mode & 07777) != PrivateFileMode && ::fchmod(descriptor, PrivateFileMode) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::close(descriptor);
        // close may change errno, so the saved error is put back after it.
        errno = error;
        return -1;
    }
    return descriptor;
}

std::string privateWriteProblem(int error) {
    switch (error) {
        case ELOOP:
            return "it is a symbolic link, which could lead to another account's file; nothing was written";
        case EPERM:
            return "the file there belongs to another account; nothing was written";
        case EISDIR:
            return "it is a folder";
        default:
            return std::strerror(error);
    }
}

}  // namespace qv
