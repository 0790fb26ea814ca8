// Buffered, owner-only report and log files. A large report is written by a thread of its own, a
// buffer at a time, so that the analysis goes on filling the next buffer meanwhile.
#include "ediscope/engine/ReportFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ediscope {

namespace {

// Large enough that a report of many megabytes goes out in few system calls and hand-offs; the
// two buffers a report holds weigh little beside its analysis.
constexpr std::size_t kBufferSize = std::size_t{1} << 18;

// Writes all of the bytes; 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

ReportFile::~ReportFile() {
    Close();
}

void ReportFile::Create(const std::string& path) {
    Close();
    failed_ = false;
    pendingError_.reset();
    // An earlier report in this place is removed, not emptied: emptying a file waits for the
    // system's write of it to the disk, if one is under way, and makes the file system write the
    // new content out when it is closed (its guard for files rewritten in place), and both waits
    // grow with a report's size. A link in its place is left to the refusal below; where the
    // folder does not let the file go, it is emptied in place.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::unlink(path.c_str());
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
    // What does not fit fills the buffer, which is handed over, as often as it takes.
    while (text.size() >= room_ - used_) {
        const std::size_t part = room_ - used_;
        std::char_traits<char>::copy(buffer_.get() + used_, text.data(), part);
        used_ = room_;
        text.remove_prefix(part);
        HandOff();
    }
    std::char_traits<char>::copy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

void ReportFile::HandOff() {
    // Made before anything changes, so that memory or a thread that cannot be had leaves the
    // full buffer for Close to write (until the first hand-off the slot is nobody's).
    if (!slot_) slot_ = std::make_unique<char[]>(kBufferSize);
    if (!writer_.joinable()) writer_ = std::thread([this] { WriteOnWriterThread(); });
    AwaitWriter();
    if (failed_) {
        // Nothing more is written after a failed write: the buffer's lines are lost with it.
        slotFree_.release();
    } else {
        std::swap(buffer_, slot_);
        slotUsed_ = used_;
        slotFull_.release();
    }
    used_ = 0;
}

void ReportFile::WriteOnWriterThread() {
    for (;;) {
        slotFull_.acquire();
        if (stopping_) return;
        writerError_ = writeAll(fd_, std::string_view(slot_.get(), slotUsed_));
        slotFree_.release();
    }
}

void ReportFile::AwaitWriter() {
    slotFree_.acquire();
    if (writerError_ != 0) {
        Fail(writerError_);
        writerError_ = 0;
    }
}

void ReportFile::Fail(int error) {
    failed_ = true;
    pendingError_ = "cannot write to " + path_ + ": " + std::strerror(error);
}

void ReportFile::Close() {
    if (fd_ < 0) {
        return;
    }
    if (writer_.joinable()) {
        AwaitWriter();
        stopping_ = true;
        slotFull_.release();
        writer_.join();
        stopping_ = false;
        slotFree_.release();
    }
    if (!failed_) {
        if (const int error = writeAll(fd_, std::string_view(buffer_.get(), used_)); error != 0) Fail(error);
    }
    if (::close(fd_) != 0 && !failed_) Fail(errno);
    fd_ = -1;
    buffer_.reset();
    slot_.reset();
    room_ = 0;
    used_ = 0;
}

std::optional<std::string> ReportFile::TakeError() {
    std::optional<std::string> error = std::move(pendingError_);
    pendingError_.reset();
    return error;
}

}  // namespace ediscope
