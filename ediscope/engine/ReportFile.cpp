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
    used_ = 0;
}

void ReportFile::AppendSlowly(std::string_view text) {
    if (fd_ < 0) {
        return;
    }
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(kBufferSize);
        room_ = kBufferSize;
    }
    if (used_ + text.size() > room_) {
        Flush();
        if (text.size() > room_) {
            WriteOut(text);
            return;
        }
    }
    std::char_traits<char>::copy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

void ReportFile::Flush() {
    WriteOut(std::string_view(buffer_.get(), used_));
    used_ = 0;
}

void ReportFile::WriteOut(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size() && !failed_) {
        const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            pendingError_ = "cannot write to " + path_ + ": " + std::strerror(errno);
        } else {
            done += static_cast<std::size_t>(written);
        }
    }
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
    buffer_.reset();
    room_ = 0;
    used_ = 0;
}

std::optional<std::string> ReportFile::TakeError() {
    std::optional<std::string> error = std::move(pendingError_);
    pendingError_.reset();
    return error;
}

}  // namespace ediscope
