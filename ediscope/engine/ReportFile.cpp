// Buffered, owner-only report and log files.
#include "ediscope/engine/ReportFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ediscope {

namespace {

// Large enough that a report of many megabytes goes out in few system calls.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;

}  // namespace

ReportFile::~ReportFile() {
    Close();
}

void ReportFile::Create(const std::string& path) {
    Close();
    failed_ = false;
    pendingError_.reset();
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A link in the report's place could lead to another account's file: never written through.
        const int error = errno;
        throw std::system_error(error, std::generic_category(),
                                "cannot create the file " + path + (error == ELOOP ? " (a symbolic link is not followed)" : ""));
    }
    // An existing file keeps its old mode through O_TRUNC; patient data must not stay readable.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "cannot make the file " + path + " private");
    }
    fd_ = fd;
    path_ = path;
    buffer_.clear();
}

void ReportFile::Append(std::string_view text) {
    if (fd_ < 0) {
        return;
    }
    if (buffer_.capacity() < kBufferSize) {
        buffer_.reserve(kBufferSize);  // on first use: most logs stay empty
    }
    if (buffer_.size() + text.size() > kBufferSize) {
        Flush();
        if (text.size() > kBufferSize) {
            buffer_.assign(text);
            Flush();
            return;
        }
    }
    buffer_.append(text);
}

void ReportFile::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size() && !failed_) {
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            pendingError_ = "cannot write to " + path_ + ": " + std::strerror(errno);
        } else {
            done += static_cast<std::size_t>(written);
        }
    }
    buffer_.clear();
}

void ReportFile::Close() {
    if (fd_ < 0) {
        return;
    }
    Flush();
    if (::close(fd_) != 0 && !failed_) {
        failed_ = true;
        pendingError_ = "cannot write to " + path_ + ": " + std::strerror(errno);
    }
    fd_ = -1;
    buffer_.clear();
    buffer_.shrink_to_fit();
}

std::optional<std::string> ReportFile::TakeError() {
    std::optional<std::string> error = std::move(pendingError_);
    pendingError_.reset();
    return error;
}

}  // namespace ediscope
