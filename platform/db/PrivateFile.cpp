// Owner-only files and folders. The mode is set again after creation because the umask may
// have taken the owner's own bits away.
#include "platform/db/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

int createPrivateFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PrivateFileMode);
    if (descriptor < 0) return -1;
    if (::fchmod(descriptor, PrivateFileMode) != 0) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(path.c_str());
        errno = error;
        return -1;
    }
    return descriptor;
}

bool createPrivateFolder(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), PrivateFolderMode) != 0) return false;
    if (::chmod(path.c_str(), PrivateFolderMode) != 0) {
        const int error = errno;
        ::rmdir(path.c_str());
        errno = error;
        return false;
    }
    return true;
}

}  // namespace qv
