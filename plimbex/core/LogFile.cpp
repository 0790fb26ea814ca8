// The library log. Lines end in CR LF, so the file reads the same when it is opened on Windows.
#include "plimbex/core/LogFile.h"

#include "platform/db/PrivateWrite.h"
#include "platform/types/DateValue.h"
#include "plimbex/core/ComError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// The runtime's "Path/File access error" and "Bad file name or number".
constexpr std::int32_t kBadFileName = 52;

// The log can hold what the database export reports about the company's records: owner only.
constexpr mode_t kLogMode = S_IRUSR | S_IWUSR;

int openForAppend(const std::string& path) {
    return qv::openPrivateAppend(path);
}

}  // namespace

void LogFile::SetLogPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        throw plimbex::ComError(plimbex::kInvalidProcedureCall, "LogFile", "Invalid procedure call or argument: the log path has no folder");
    std::string folder = path.substr(0, slash);
    if (!folder.empty()) ::mkdir(folder.c_str(), S_IRWXU);  // only the last level; failures are not errors
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        int fd = openForAppend(path);
        if (fd < 0)
            throw plimbex::ComError(plimbex::kPathFileAccessError, "LogFile",
                                    "Path/File access error: " + path + ": " + std::strerror(errno));
        ::close(fd);
    } else {
        // A log left readable by others (made before this library, or by hand) is narrowed too;
        // one this user does not own stays as it is and its entries are simply not written.
        struct stat info{};
        if (::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            ::chmod(path.c_str(), kLogMode);
    }
    path_ = path;
}

void LogFile::Clear() {
    int fd = path_.empty() ? -1 : openForAppend(path_);
    if (fd < 0)
        throw plimbex::ComError(kBadFileName, "LogFile", "Bad file name or number: " + path_);
    ::close(fd);
}

void LogFile::LogEntry(std::int32_t StatusCode, const std::string& Description) {
    if (path_.empty()) return;
    int fd = openForAppend(path_);
    if (fd < 0) return;
    std::string line = qv::DateValue::now().toIsoDateTime() + "\t" + std::to_string(StatusCode) + "\t" + Source + "\t" + Description + "\r\n";
    bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    struct stat info{};
    bool over = written && ::fstat(fd, &info) == 0 && info.st_size > static_cast<off_t>(MaxKB) * 1000;
    ::close(fd);
    if (over) {
        std::string old = path_ + "-old";
        ::unlink(old.c_str());
        ::rename(path_.c_str(), old.c_str());
    }
}
