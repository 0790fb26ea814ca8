// Zip archives over libzip: reading members safely into private files, writing archives of
// whole files and of data deflated as it is made. The callers keep their own messages; this
// layer gives libzip's code and text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace qv::zip {

// The outcome of one operation: libzip's error code (0 when it went well) and a description.
struct Status {
    int code = 0;
    std::string text;
    bool ok() const { return code == 0; }
};

// libzip's text for one of its error codes.
std::string ErrorText(int code);

// The libzip codes the callers name in their own failures.
int CodeOpen();
int CodeWrite();
int CodeInconsistent();
int CodeTempOpen();

// A folder made with mkdtemp (mode 0700) inside parent, removed with all it holds. It is locked
// (flock) for as long as it lives, so that qv::removeAbandonedFolders removes it only after its
// run was killed.
class PrivateFolder {
public:
    PrivateFolder(const std::filesystem::path& parent, const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool made() const { return !path_.empty(); }
    int error() const { return error_; }   // errno when not made
    const std::filesystem::path& path() const { return path_; }
    // Removes the folder now.
    void remove();

private:
    std::filesystem::path path_;
    int error_ = 0;
    int lock_ = -1;
};

struct Member {
    std::uint64_t index = 0;     // libzip's index
    std::string name;            // as the archive names it
    std::uint64_t size = 0;      // uncompressed size the archive claims (0 when unknown)
    std::uint64_t compressedSize = 0;   // bytes the member takes in the archive (0 when unknown)
    bool folder = false;         // the name ends with '/'
    bool symbolicLink = false;   // a Unix symbolic link entry
    bool special = false;        // a Unix device, pipe or socket entry: no file to extract
};

// An archive opened for reading with libzip's consistency checks.
class Reader {
public:
    Reader() = default;
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // False when the file is no readable zip archive; status() then holds the reason.
    bool open(const std::filesystem::path& archive);
    const Status& status() const { return status_; }
    // Every entry in archive order; guessEncoding asks libzip to guess the names' encoding.
    std::vector<Member> members(bool guessEncoding = false) const;
    // Writes the member into a new file target (O_EXCL, mode 0600). totalBytes counts the bytes
    // extracted so far across calls; past maxTotalBytes the extraction stops with
    // CodeInconsistent(). advanced hears each chunk; syncToDisk fsyncs before the close.
    // On failure the status names the reason; a partial target is left for the caller's folder.
    Status extract(const Member& member, const std::filesystem::path& target, std::uint64_t& totalBytes,
                   std::uint64_t maxTotalBytes, bool syncToDisk,
                   const std::function<void(std::uint64_t)>& advanced = {}) const;

private:
    zip_t* archive_ = nullptr;
    Status status_;
};

// A member's data deflated (zlib) as it arrives, into a scratch file that holds it until the archive
// taking it is closed: for data made piece by piece, never written out whole, which may have to
// start over. Each piece given is deflated on a thread of its own while the next is made (two at a
// time), as one stream: a piece starts from the one before as its dictionary.
class DeflatedData {
public:
    DeflatedData();
    ~DeflatedData();   // the scratch file stays: it lies in the caller's private folder
    DeflatedData(const DeflatedData&) = delete;
    DeflatedData& operator=(const DeflatedData&) = delete;

    // Makes scratch, a new owner-only file, and deflates at level (1 fastest to 9 smallest).
    Status create(const std::filesystem::path& scratch, int level);
    Status append(const char* bytes, std::size_t size);
    // Drops what was appended so far: the data comes again from its first byte.
    Status startOver();
    // Ends the data; nothing may be appended after.
    Status finish();

private:
    friend class Writer;
    struct Pieces;
    Status writeOldestPiece();
    std::unique_ptr<Pieces> pieces_;
    std::filesystem::path scratch_;
    int level_ = 0;
    int descriptor_ = -1;
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t compressedSize_ = 0;
    bool finished_ = false;
};

// A new archive at a path that must not exist yet, written only by close().
class Writer {
public:
    Writer() = default;
    ~Writer();   // discards an archive that was not closed
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Status create(const std::filesystem::path& archive);
    // Adds a whole file under the name given (UTF-8), deflated at level (1 fastest to 9 smallest;
    // 0 is the library's default, its smallest). The file is read at close().
    Status addFile(const std::filesystem::path& file, const std::string& nameInArchive, int level = 0);
    // Adds finished deflated data under the name given, stored as it was deflated. Its scratch
    // file is read at close().
    Status addDeflated(const DeflatedData& data, const std::string& nameInArchive);
    // Writes the archive; progress hears the fraction done (0 to 1).
    Status close(const std::function<void(double)>& progress = {});

private:
    zip_t* archive_ = nullptr;
    std::function<void(double)> progress_;
};

}  // namespace qv::zip
