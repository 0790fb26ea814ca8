// gzip inflation through zlib, with the checks of the format (CRC and length of every member).
#include "ediscope/engine/GzipFile.h"

#include "platform/types/FileDescriptor.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ediscope {

namespace {

// Builds the exception without throwing it, so callers write throw themselves; the reason passed
// in carries no full stop, since one is added here.
std::runtime_error failure(const std::string& source, const std::string& what) {
    return std::runtime_error("The gzip file " + source + " cannot be inflated: " + what + ".");
}

// One write may take fewer bytes than asked, so the loop goes on from the bytes already accepted.
// A size of 0 makes no system call, which covers an inflate step that produced nothing.
void writeAll(int fd, const unsigned char* data, std::size_t size, const std::string& destination) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("Cannot write " + destination + ": " + std::strerror(errno) + ".");
        }
        done += static_cast<std::size_t>(written);
    }
}

// Both descriptors stay the caller's. The data goes through in pieces of at most 64 KiB read and
// 256 KiB inflated, so memory use does not grow with the file.
void inflateInto(const std::string& source, int in, int out, const std::string& destination, std::uint64_t maxBytes) {
    z_stream stream{};
    // 16 + MAX_WBITS: gzip framing only; a bare deflate or zlib stream is refused.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        throw failure(source, "zlib could not start");
    }
    std::vector<unsigned char> input(std::size_t{1} << 16);
    std::vector<unsigned char> output(std::size_t{1} << 18);
    // Runs over every member, so maxBytes limits their sum and not each one alone.
    std::uint64_t total = 0;
    bool anyInput = false;
    // True from the first inflate call on a member until its Z_STREAM_END; still true at the end
    // of the file, it means the last member is incomplete.
    bool inMember = false;
    try {
        for (;;) {
            ssize_t got = 0;
            do {
                got = ::read(in, input.data(), input.size());
            } while (got < 0 && errno == EINTR);
            if (got < 0) throw failure(source, std::strerror(errno));
            if (got == 0) break;
            anyInput = true;
            stream.next_in = input.data();
            stream.avail_in = static_cast<uInt>(got);
            // Until this input is used up and inflate has handed out all it holds.
            do {
                inMember = true;
                stream.next_out = output.data();
                stream.avail_out = static_cast<uInt>(output.size());
                const int status = inflate(&stream, Z_NO_FLUSH);
                // Z_BUF_ERROR is missing here on purpose: it only says that no progress was
                // possible, and is handled below.
                if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR) {
                    throw failure(source, stream.msg ? stream.msg : "the data is damaged");
                }
                const std::size_t produced = output.size() - stream.avail_out;
                total += produced;
                // Tested before the piece is written, so the destination never grows past
                // maxBytes; a total of exactly maxBytes passes.
                if (total > maxBytes) {
                    throw failure(source, "it inflates to more than " + std::to_string(maxBytes) + " bytes");
                }
                writeAll(out, output.data(), produced, destination);
                if (status == Z_STREAM_END) {
                    // Another member may follow; anything after the last one must be gzip too.
                    inMember = false;
                    // The reset keeps the gzip framing and the unread input, so the next member
                    // starts at the byte after this one.
                    if (inflateReset(&stream) != Z_OK) throw failure(source, "zlib could not go on");
                    // Without this break, a member that ends with the input while exactly filling
                    // the output would go round again, set inMember and be reported as cut short.
                    if (stream.avail_in == 0) break;
                } else if (status == Z_BUF_ERROR) {
                    break;  // needs more input
                }
            } while (stream.avail_in > 0 || stream.avail_out == 0);
        }
        // An empty file never sets inMember, so without this test it would pass as an empty
        // result.
        if (!anyInput) throw failure(source, "the file is empty");
        if (inMember) throw failure(source, "the file ends before its data does (it is cut short)");
    } catch (...) {
        // z_stream has no destructor, so its memory is released by hand on this path and on the
        // normal one. The exception already holds its own copy of stream.msg.
        inflateEnd(&stream);
        throw;
    }
    inflateEnd(&stream);
}

}  // namespace

// The source is opened first, so one that cannot be opened leaves an existing destination
// untouched.
void InflateGzipFile(const std::string& source, const std::string& destination, std::uint64_t maxBytes) {
    qv::FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!in.valid()) {
        throw failure(source, std::strerror(errno));
    }
    // A link in the unpacked file's place could lead to another account's file: never followed.
    qv::FileDescriptor out(
        ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600));
    if (!out.valid()) {
        // Kept at once, because building the message may change errno.
        const int error = errno;
        throw std::runtime_error("Cannot create " + destination + ": " +
                                 (error == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(error)) +
                                 ".");
    }
    try {
        // The mode given to open applies only to a file it creates; an existing one keeps its old
        // mode, so it is narrowed before any data goes in.
        if (::fchmod(out.get(), S_IRUSR | S_IWUSR) != 0) {
            throw std::runtime_error("Cannot make " + destination + " private: " + std::strerror(errno) + ".");
        }
        inflateInto(source, in.get(), out.get(), destination, maxBytes);
        // Closed explicitly because a write error may show up only at close, and must still lead
        // to the removal below.
        if (!out.close()) {
            throw std::runtime_error("Cannot write " + destination + ": " + std::strerror(errno) + ".");
        }
    } catch (...) {
        // The overload that takes an error code does not throw for a failed removal, so the first
        // failure is the one passed on.
        std::error_code ignored;
        std::filesystem::remove(destination, ignored);
        throw;
    }
}

}  // namespace ediscope
