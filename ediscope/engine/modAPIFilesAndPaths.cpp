// File size and document opening for the analyzer.
#include "ediscope/engine/modAPIFilesAndPaths.h"

#include "platform/messages/MessageService.h"
#include "platform/shell/DesktopOpen.h"
#include "shared/ShellExecute.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace modAPIFilesAndPaths {

namespace {

// Any value above 32 tells the results windows that the document was handed on.
constexpr std::int32_t Opened = 42;

}  // namespace

int GetFileHandle(const std::string& strPath) {
    if (strPath.empty()) {
        return -1;
    }
    // O_NONBLOCK: a named pipe under this name must not hang the analyzer waiting for a writer.
    int fd = -1;
    do {
        fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::int64_t GetFileSize(const std::string& strPath) {
    const int fd = GetFileHandle(strPath);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return known ? static_cast<std::int64_t>(info.st_size) : -1;
}

std::int32_t StartDoc(const std::string& strPath, const std::string& strVersion) {
    try {
        if (strPath.empty()) {
            return CShellExecute::ShellCode(qv::StartError::FileNotFound);
        }
        // Absolute, so that the opener takes it as a path, never as an option or an address.
        const std::filesystem::path document = std::filesystem::absolute(strPath);
        if (const qv::StartError missing = qv::missingPathError(document); missing != qv::StartError::None) {
            return CShellExecute::ShellCode(missing);
        }
        const qv::StartResult result = qv::openWithDesktop(document.string());
        return result.started() ? Opened : CShellExecute::ShellCode(result.error);
    } catch (const std::exception& error) {
        qv::Message message;
        message.text = std::string("modAPIFilesAndPaths: StartDoc: ") + error.what();
        message.caption = "EDI Ediscope - Version " + strVersion;
        qv::messages().show(message);
        return 0;
    }
}

}  // namespace modAPIFilesAndPaths
