// Zip archives over libzip: members read safely into private files, archives written of whole files
// and of data deflated with zlib as it was made.
#include "platform/zip/Zip.h"

#include "platform/db/PrivateFile.h"

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <deque>
#include <future>
#include <vector>

namespace fs = std::filesystem;

namespace qv::zip {

namespace {

// The errno value comes in as an argument because cleanup calls made before the report may change
// errno; extract, for one, saves it before it closes the member.
Status systemFailure(int code, const std::string& what, int number) {
    return Status{code, what + std::strerror(number)};
}

// A failure must not carry the success code, so ZIP_ER_OK becomes ZIP_ER_INTERNAL here.
Status archiveFailure(zip_error_t* error) {
    const int code = zip_error_code_zip(error);
    return Status{code == ZIP_ER_OK ? ZIP_ER_INTERNAL : code, zip_error_strerror(error)};
}

// Returns true once all bytes are written; on false, errno still tells why. A write may take fewer
// bytes than asked: of 65536 bytes with 4096 taken, the next round writes 61440 from 4096 further
// on.
bool writeAll(int descriptor, const char* at, std::size_t left) {
    while (left > 0) {
        const ssize_t written = ::write(descriptor, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// How a member's deflated data is marked in the archive, as the library marks what it deflates
// itself: a Unix file of its owner's, and the level's class in the general purpose flags.
constexpr std::uint16_t DeflateLevelFlags = 0x0006;
// Level 9 gives 0x0002, level 1 gives 0x0004 and level 6 gives 0. Both bits lie within
// DeflateLevelFlags, the mask under which the source hands them over.
std::uint16_t deflateLevelFlags(int level) {
    if (level >= 9) return 0x0002;   // maximum
    if (level <= 2) return 0x0004;   // fast
    return 0;                        // normal
}

// The source libzip reads a member's deflated data from, at close.
struct DeflatedSource {
    // Only the path is kept, so the scratch file has to stay in place until Writer::close has read
    // it.
    fs::path scratch;
    std::uint32_t crc = 0;
    // Length before deflating; the checksum above also covers those undeflated bytes, as the zip
    // format wants.
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::uint16_t levelFlags = 0;
    // -1 whenever the file is not open, which is how ZIP_SOURCE_FREE knows whether there is
    // something to close.
    int descriptor = -1;
    zip_error_t error{};
};

// libzip drives this with one command at a time. A command that fails stores its reason in the
// state's error and returns -1; libzip then fetches the reason with ZIP_SOURCE_ERROR.
zip_int64_t readDeflatedSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<DeflatedSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Opened when libzip starts reading, not when the member is added, so members waiting for
        // the close hold no descriptors.
        source->descriptor = ::open(source->scratch.c_str(), O_RDONLY | O_CLOEXEC);
        if (source->descriptor < 0) {
            zip_error_set(&source->error, ZIP_ER_OPEN, errno);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        ssize_t got;
        // The request is capped at SSIZE_MAX because read reports its count in a signed type. A
        // result of 0 tells libzip that the data has ended, so the scratch file must hold nothing
        // past the stream.
        do got = ::read(source->descriptor, data, std::min<zip_uint64_t>(length, SSIZE_MAX));
        while (got < 0 && errno == EINTR);
        if (got < 0) {
            zip_error_set(&source->error, ZIP_ER_READ, errno);
            return -1;
        }
        return got;
    }
    case ZIP_SOURCE_CLOSE:
        ::close(source->descriptor);
        source->descriptor = -1;
        return 0;
    case ZIP_SOURCE_STAT: {
        // The macro checks that the caller's buffer is large enough for the structure; if not, it
        // sets the error and gives null.
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
        if (stat == nullptr) return -1;
        zip_stat_init(stat);
        // With the method given as deflate and both sizes and the checksum known, libzip can copy
        // the data as it stands instead of deflating it again.
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                      ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
        stat->size = source->size;
        stat->comp_size = source->compressedSize;
        stat->crc = source->crc;
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->mtime = std::time(nullptr);
        return sizeof(*stat);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &source->error);
        if (attributes == nullptr) return -1;
        attributes->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES |
                             ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->host_system = ZIP_OPSYS_UNIX;
        // Unix keeps the file's mode in the upper 16 bits: a regular file with 0600 is 0x8180,
        // stored as 0x81800000. Reader::members undoes the same shift.
        attributes->external_file_attributes = static_cast<zip_uint32_t>(S_IFREG | 0600) << 16;
        attributes->general_purpose_bit_flags = source->levelFlags;
        // The mask limits what this source decides to the two level bits; the other general
        // purpose flags stay with libzip.
        attributes->general_purpose_bit_mask = DeflateLevelFlags;
        return sizeof(*attributes);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        // Covers a source that is dropped while still open. After a normal close the descriptor is
        // -1 and nothing is closed twice.
        if (source->descriptor >= 0) ::close(source->descriptor);
        zip_error_fini(&source->error);
        // The state was made with new in Writer::addDeflated and belongs to the libzip source from
        // then on, so this is where it ends.
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list must end with -1. No seek command is in it, so libzip reads this source from
        // front to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

}  // namespace

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error structure, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

int CodeOpen() { return ZIP_ER_OPEN; }
int CodeWrite() { return ZIP_ER_WRITE; }
int CodeInconsistent() { return ZIP_ER_INCONS; }
int CodeTempOpen() { return ZIP_ER_TMPOPEN; }

// Either path_ is set and the folder is held, or path_ stays empty and error_ holds an errno
// value.
PrivateFolder::PrivateFolder(const fs::path& parent, const std::string& prefix) {
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X's inside pattern itself, so from here on pattern is the folder's
    // real name. The folder is made for its owner alone.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = errno;
        return;
    }
    // Held for the folder's life: a cleaner that can take the lock knows its run was killed. A file
    // system without such locks leaves the folder unlocked, and no cleaner can take it either.
    lock_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Saved at once, because the calls below may overwrite errno before it is known whether the
    // opening failed.
    const int opening = errno;
    // Only EWOULDBLOCK means that somebody else holds the lock. Any other flock error counts as a
    // file system without locks and does not fail the construction.
    const bool taken = lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat opened {}, named {};
    // The descriptor and the name must still mean the same folder. If a cleaner removed it before
    // the lock was taken, the name is gone or has another inode; lstat keeps a symbolic link put
    // there from being followed.
    const bool held = lock_ >= 0 && !taken && ::fstat(lock_, &opened) == 0 && ::lstat(pattern.c_str(), &named) == 0 &&
                      opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
    if (!held) {
        // Unreadable, or a cleaner took the folder between its making and its lock.
        error_ = lock_ < 0 ? opening : EAGAIN;
        std::error_code ignored;
        fs::remove_all(pattern, ignored);
        if (lock_ >= 0) ::close(lock_);
        lock_ = -1;
        return;
    }
    // Set last, so a non-empty path_ means that every check above has passed.
    path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
    remove();
}

// May be called more than once: the path is cleared and the descriptor reset, so a later call, the
// destructor's included, does nothing. The content goes before the lock is released, which keeps a
// cleaner off while files are being removed.
void PrivateFolder::remove() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        path_.clear();
    }
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
}

Reader::~Reader() {
    if (archive_ != nullptr) zip_discard(archive_);
}

bool Reader::open(const fs::path& archive) {
    // Opening again drops the earlier archive first. Members listed from that one carry indexes
    // that mean nothing in the new one.
    if (archive_ != nullptr) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
    int code = ZIP_ER_OK;
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse the
    // opening when they disagree.
    archive_ = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    status_ = archive_ ? Status{} : Status{code, ErrorText(code)};
    return archive_ != nullptr;
}

// Lists the members in archive order, or nothing when no archive is open. Entries whose name
// cannot be read are left out, so extract goes by member.index and not by the position in this
// list.
std::vector<Member> Reader::members(bool guessEncoding) const {
    std::vector<Member> found;
    if (archive_ == nullptr) return found;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive_, index, guessEncoding ? ZIP_FL_ENC_GUESS : 0);
        if (name == nullptr) continue;
        Member member;
        member.index = index;
        member.name = name;
        // A folder is known by its name alone: "docs/" is one, "docs/a.txt" is not.
        member.folder = !member.name.empty() && member.name.back() == '/';
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) == 0) {
            // The mode sits in the upper half: attributes of 0xA1FF0000 give the type 0xA000, a
            // symbolic link. Type 0 means that none was recorded and does not count as special.
            const unsigned type = (attributes >> 16) & S_IFMT;
            member.symbolicLink = system == ZIP_OPSYS_UNIX && type == S_IFLNK;
            member.special = system == ZIP_OPSYS_UNIX && type != 0 && type != S_IFREG && type != S_IFDIR &&
                             type != S_IFLNK;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, index, 0, &stat) == 0) {
            // These are the sizes the archive claims, taken only where libzip marks them as known.
            // The limit in extract counts the bytes really read instead.
            if (stat.valid & ZIP_STAT_SIZE) member.size = stat.size;
            if (stat.valid & ZIP_STAT_COMP_SIZE) member.compressedSize = stat.comp_size;
        }
        found.push_back(std::move(member));
    }
    return found;
}

// totalBytes runs on from call to call, so one limit covers all members extracted with the same
// counter. The first error is the one returned; the steps after it only release what is open.
Status Reader::extract(const Member& member, const fs::path& target, std::uint64_t& totalBytes,
                       std::uint64_t maxTotalBytes, bool syncToDisk,
                       const std::function<void(std::uint64_t)>& advanced) const {
    if (archive_ == nullptr) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    zip_file_t* file = zip_fopen_index(archive_, member.index, 0);
    if (file == nullptr) return archiveFailure(zip_get_error(archive_));
    const int descriptor = createPrivateFile(target);
    if (descriptor < 0) {
        const int number = errno;
        zip_fclose(file);
        return systemFailure(ZIP_ER_OPEN, "cannot create an extracted file: ", number);
    }
    std::vector<char> buffer(std::size_t{1} << 16);
    Status result;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
        if (got < 0) {
            result = archiveFailure(zip_file_get_error(file));
            break;
        }
        if (got == 0) break;
        // Counted before writing, so a piece that passes the limit never reaches the disk. With a
        // limit of 100000, the first 65536 bytes are written, and a second piece of that size
        // makes 131072 and stops the loop. A total equal to the limit still passes.
        totalBytes += static_cast<std::uint64_t>(got);
        if (totalBytes > maxTotalBytes) {
            result = Status{ZIP_ER_INCONS, "the archive's members hold more than " + std::to_string(maxTotalBytes) +
                                               " bytes, more than will be extracted"};
            break;
        }
        if (!writeAll(descriptor, buffer.data(), static_cast<std::size_t>(got))) {
            result = systemFailure(ZIP_ER_WRITE, "cannot write an extracted file: ", errno);
            break;
        }
        // Gets the size of this piece, not the running total, and only after the piece has been
        // written.
        if (advanced) advanced(static_cast<std::uint64_t>(got));
    }
    if (result.ok() && syncToDisk && ::fsync(descriptor) != 0) {
        result = systemFailure(ZIP_ER_WRITE, "cannot write an extracted file: ", errno);
    }
    // Closed in every case, but a failure here counts only if nothing failed earlier; a file
    // system may report a late write error only at this point.
    if (::close(descriptor) != 0 && result.ok()) {
        result = systemFailure(ZIP_ER_WRITE, "cannot write an extracted file: ", errno);
    }
    // zip_fclose returns a libzip code directly, so the text is made from that code and not from
    // the archive's error.
    const int closed = zip_fclose(file);
    if (result.ok() && closed != 0) result = Status{closed, ErrorText(closed)};
    return result;
}

namespace {

// Pieces deflating at once: on two processors the deflate takes about half the time, and the
// reading of the next piece goes on beside them.
constexpr std::size_t PiecesDeflatingAtOnce = 2;
// The window deflate looks back over: the dictionary a piece takes from the data before it.
constexpr std::size_t DeflateWindow = std::size_t{1} << MAX_WBITS;

// What a deflating task hands back to writeOldestPiece. ok starts as false, so each early return
// in deflatePiece already reports a failure.
struct DeflatedPiece {
    std::unique_ptr<unsigned char[]> bytes;   // made without filling: deflate writes them
    std::size_t length = 0;
    std::uint32_t crc = 0;
    // Length before deflating, which crc32_combine needs to join this piece's checksum to the one
    // before it.
    std::size_t size = 0;
    bool ok = false;
};

// One piece as part of a raw deflate stream: flushed to a byte boundary and not the last block, so
// that pieces deflated apart follow each other as one stream.
DeflatedPiece deflatePiece(const std::vector<unsigned char>& input, const std::vector<unsigned char>& dictionary,
                           int level) {
    DeflatedPiece piece;
    piece.size = input.size();
    piece.crc = static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), input.data(), static_cast<uInt>(input.size())));
    z_stream zlib{};
    // The library's own settings for what it deflates: a raw stream, the largest window and memory.
    if (deflateInit2(&zlib, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) return piece;
    // The dictionary lets this piece refer back to the data before it, though it is deflated
    // apart. Whoever inflates the joined stream has just produced those bytes, so the references
    // resolve. It has to be set before the first deflate call.
    if (!dictionary.empty() &&
        deflateSetDictionary(&zlib, dictionary.data(), static_cast<uInt>(dictionary.size())) != Z_OK) {
        deflateEnd(&zlib);
        return piece;
    }
    // The bound leaves room for the flush's marker only with a margin.
    const std::size_t room = deflateBound(&zlib, static_cast<uLong>(input.size())) + 64;
    piece.bytes = std::make_unique_for_overwrite<unsigned char[]>(room);
    zlib.next_in = const_cast<Bytef*>(input.data());
    zlib.avail_in = static_cast<uInt>(input.size());
    zlib.next_out = piece.bytes.get();
    zlib.avail_out = static_cast<uInt>(room);
    const int rc = deflate(&zlib, Z_SYNC_FLUSH);
    // Output space must be left over: a full buffer could mean that the flush was cut short, and
    // the next piece would then not start at a byte boundary.
    piece.ok = rc == Z_OK && zlib.avail_in == 0 && zlib.avail_out != 0;
    piece.length = room - zlib.avail_out;
    deflateEnd(&zlib);
    return piece;
}

// The stream's end: an empty last block, as zlib makes it.
std::vector<unsigned char> deflateEnding(int level) {
    z_stream zlib{};
    std::vector<unsigned char> ending(16);
    if (deflateInit2(&zlib, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    zlib.next_out = ending.data();
    zlib.avail_out = static_cast<uInt>(ending.size());
    const bool ended = deflate(&zlib, Z_FINISH) == Z_STREAM_END;
    // An empty result stands for failure, since even an empty last block takes up some bytes.
    ending.resize(ended ? ending.size() - zlib.avail_out : 0);
    deflateEnd(&zlib);
    return ending;
}

Status zlibFailure() {
    return Status{ZIP_ER_ZLIB, ErrorText(ZIP_ER_ZLIB)};
}

}  // namespace

// Made by create; append, startOver and finish take its absence as a sign that create has not
// succeeded.
struct DeflatedData::Pieces {
    std::deque<std::future<DeflatedPiece>> deflating;   // in the data's order
    std::vector<unsigned char> window;                  // the last bytes appended, up to DeflateWindow
};

DeflatedData::DeflatedData() = default;

// The tasks work only on their own memory and never on the scratch file, so the descriptor can be
// closed before they end.
DeflatedData::~DeflatedData() {
    // Pieces still deflating are waited for by their futures.
    if (descriptor_ >= 0) ::close(descriptor_);
}

// Works once per object. A second call after a success is refused; after a failure to create the
// file, pieces_ is still empty and the call can be repeated.
Status DeflatedData::create(const fs::path& scratch, int level) {
    if (pieces_ || finished_) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    descriptor_ = createPrivateFile(scratch);
    if (descriptor_ < 0) return systemFailure(ZIP_ER_TMPOPEN, "cannot create a scratch file: ", errno);
    scratch_ = scratch;
    level_ = level;
    pieces_ = std::make_unique<Pieces>();
    crc_ = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    return {};
}

// Waits for the oldest piece and writes it after what was written before.
Status DeflatedData::writeOldestPiece() {
    // get blocks until this piece is done. Taking the front keeps the stream in the data's order
    // even if a later piece finishes first.
    const DeflatedPiece piece = pieces_->deflating.front().get();
    pieces_->deflating.pop_front();
    if (!piece.ok) return zlibFailure();
    for (std::size_t at = 0; at < piece.length;) {
        // The offset is the count of bytes written so far, not the file's own position; it moves
        // on with each partial write, and startOver only needs to reset the count.
        const ssize_t written =
            ::pwrite(descriptor_, piece.bytes.get() + at, piece.length - at, static_cast<off_t>(compressedSize_));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return systemFailure(ZIP_ER_WRITE, "cannot write a scratch file: ", errno);
        at += static_cast<std::size_t>(written);
        compressedSize_ += static_cast<std::uint64_t>(written);
    }
    // Yields the checksum of all data so far from the two separate ones, without reading the data
    // again. It depends on order, so it belongs here, where pieces arrive in sequence.
    crc_ = static_cast<std::uint32_t>(crc32_combine(crc_, piece.crc, static_cast<z_off_t>(piece.size)));
    return {};
}

// Returns before the data is deflated, so a piece that fails is reported by a later append or by
// finish. Each call starts at least one piece with its own flush marker, so many tiny appends make
// the result larger.
Status DeflatedData::append(const char* bytes, std::size_t size) {
    if (!pieces_ || finished_) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    // zlib counts a piece's bytes in an unsigned int.
    constexpr std::size_t LargestPiece = std::size_t{1} << 30;
    while (size > 0) {
        // 2.5 GiB in one call becomes pieces of 1, 1 and 0.5 GiB.
        const std::size_t length = std::min(size, LargestPiece);
        // With two pieces under way, the third waits here for the oldest. This also bounds the
        // memory that copies of the input take.
        while (pieces_->deflating.size() >= PiecesDeflatingAtOnce) {
            if (Status written = writeOldestPiece(); !written.ok()) return written;
        }
        const auto* from = reinterpret_cast<const unsigned char*>(bytes);
        // A copy of its own for the task, since the caller may reuse the buffer as soon as append
        // returns.
        std::vector<unsigned char> input(from, from + length);
        // The window is copied into the task as it stands before this piece, so the update below
        // must come after this line and does not disturb the running task.
        pieces_->deflating.push_back(std::async(std::launch::async, deflatePiece, std::move(input), pieces_->window, level_));
        std::vector<unsigned char>& window = pieces_->window;
        // Only the tail of the piece matters. With a full window of 32768 bytes and a piece of
        // 1000, the window grows to 33768 and the next line drops the oldest 1000.
        window.insert(window.end(), from + length - std::min(length, DeflateWindow), from + length);
        if (window.size() > DeflateWindow) window.erase(window.begin(), window.end() - DeflateWindow);
        size_ += length;
        bytes += length;
        size -= length;
    }
    return {};
}

// Forgets all data appended so far but keeps the scratch file open and the level, so append can
// follow directly. Results still pending are dropped unwritten, failed ones too.
Status DeflatedData::startOver() {
    if (!pieces_ || finished_) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    for (auto& piece : pieces_->deflating) piece.wait();
    pieces_->deflating.clear();
    pieces_->window.clear();
    // Without the cut, a shorter second stream would be followed by the rest of the first, and
    // readDeflatedSource reads to the file's end.
    if (::ftruncate(descriptor_, 0) != 0) return systemFailure(ZIP_ER_WRITE, "cannot write a scratch file: ", errno);
    crc_ = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    size_ = 0;
    compressedSize_ = 0;
    return {};
}

Status DeflatedData::finish() {
    if (!pieces_ || finished_) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    // All pieces have to be in the file before the ending, because nothing may follow the last
    // block.
    while (!pieces_->deflating.empty()) {
        if (Status written = writeOldestPiece(); !written.ok()) return written;
    }
    const std::vector<unsigned char> ending = deflateEnding(level_);
    if (ending.empty()) return zlibFailure();
    if (::pwrite(descriptor_, ending.data(), ending.size(), static_cast<off_t>(compressedSize_)) !=
        static_cast<ssize_t>(ending.size())) {
        return systemFailure(ZIP_ER_WRITE, "cannot write a scratch file: ", errno);
    }
    compressedSize_ += ending.size();
    // From here append, startOver and finish are refused, and Writer::addDeflated accepts the
    // data.
    finished_ = true;
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) return systemFailure(ZIP_ER_WRITE, "cannot write a scratch file: ", errno);
    return {};
}

Writer::~Writer() {
    // An archive that was never closed is dropped without being written.
    if (archive_ != nullptr) zip_discard(archive_);
}

Status Writer::create(const fs::path& archive) {
    if (archive_ != nullptr) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    int code = ZIP_ER_OK;
    // ZIP_EXCL refuses a file that already exists. libzip writes the archive itself only in close.
    archive_ = zip_open(archive.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (archive_ == nullptr) return Status{code, ErrorText(code)};
    return {};
}

Status Writer::addFile(const fs::path& file, const std::string& nameInArchive, int level) {
    if (archive_ == nullptr) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    // Offset 0 and length -1 mean the whole file. It is read during close, so it must stay in
    // place until then.
    zip_source_t* source = zip_source_file(archive_, file.c_str(), 0, -1);
    if (source == nullptr) return archiveFailure(zip_get_error(archive_));
    // A member with the same name is replaced. On success the archive owns the source, so it is
    // freed here only when adding fails.
    const zip_int64_t index = zip_file_add(archive_, nameInArchive.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return archiveFailure(zip_get_error(archive_));
    }
    // Level 0 leaves the library's default compression in place; other levels ask for deflate at
    // that level.
    if (level != 0 &&
        zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) != 0) {
        return archiveFailure(zip_get_error(archive_));
    }
    return {};
}

Status Writer::addDeflated(const DeflatedData& data, const std::string& nameInArchive) {
    if (archive_ == nullptr || !data.finished_) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    // The values are copied, so the DeflatedData object may go before close; its scratch file may
    // not.
    auto* state = new DeflatedSource{data.scratch_, data.crc_, data.size_, data.compressedSize_,
                                     deflateLevelFlags(data.level_)};
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(archive_, readDeflatedSource, state);
    if (source == nullptr) {
        // Until the source exists the state is still ours to delete. Afterwards zip_source_free
        // deletes it through ZIP_SOURCE_FREE, and a delete here as well would free it twice.
        delete state;
        return archiveFailure(zip_get_error(archive_));
    }
    if (zip_file_add(archive_, nameInArchive.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return archiveFailure(zip_get_error(archive_));
    }
    return {};
}

// The added files and scratch files are read and written out here, so their errors surface now.
// Whatever the result, archive_ ends as null and create can be called again.
Status Writer::close(const std::function<void(double)>& progress) {
    if (archive_ == nullptr) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    // Kept in the object because libzip holds a pointer to it while the archive is being written.
    // The callback gets a share from 0 to 1, in steps of about 0.01.
    progress_ = progress;
    if (progress_) {
        zip_register_progress_callback_with_state(
            archive_, 0.01,
            [](zip_t*, double done, void* state) { (*static_cast<std::function<void(double)>*>(state))(done); },
            nullptr, &progress_);
    }
    if (zip_close(archive_) != 0) {
        // A failed zip_close leaves the archive open, so its error is read before zip_discard
        // frees it.
        Status failed = archiveFailure(zip_get_error(archive_));
        zip_discard(archive_);
        archive_ = nullptr;
        return failed;
    }
    // A successful zip_close has already freed the handle; clearing it keeps the destructor from
    // discarding it again.
    archive_ = nullptr;
    return {};
}

}  // namespace qv::zip
