// Zip archives over libzip: members read safely into private files, archives written of whole files.
#include "platform/zip/Zip.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace qv::zip {

namespace {

Status systemFailure(int code, const std::string& what, int number) {
    return Status{code, what + std::strerror(number)};
}

Status archiveFailure(zip_error_t* error) {
    const int code = zip_error_code_zip(error);
    return Status{code == ZIP_ER_OK ? ZIP_ER_INTERNAL : code, zip_error_strerror(error)};
}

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

}  // namespace

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

int CodeOpen() { return ZIP_ER_OPEN; }
int CodeWrite() { return ZIP_ER_WRITE; }
int CodeInconsistent() { return ZIP_ER_INCONS; }
int CodeTempOpen() { return ZIP_ER_TMPOPEN; }

PrivateFolder::PrivateFolder(const fs::path& parent, const std::string& prefix) {
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = errno;
        return;
    }
    // Held for the folder's life: a cleaner that can take the lock knows its run was killed. A file
    // system without such locks leaves the folder unlocked, and no cleaner can take it either.
    lock_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int opening = errno;
    const bool taken = lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat opened {}, named {};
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
    path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
    remove();
}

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
    if (archive_ != nullptr) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
    int code = ZIP_ER_OK;
    archive_ = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    status_ = archive_ ? Status{} : Status{code, ErrorText(code)};
    return archive_ != nullptr;
}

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
        member.folder = !member.name.empty() && member.name.back() == '/';
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) == 0) {
            const unsigned type = (attributes >> 16) & S_IFMT;
            member.symbolicLink = system == ZIP_OPSYS_UNIX && type == S_IFLNK;
            member.special = system == ZIP_OPSYS_UNIX && type != 0 && type != S_IFREG && type != S_IFDIR &&
                             type != S_IFLNK;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, index, 0, &stat) == 0) {
            if (stat.valid & ZIP_STAT_SIZE) member.size = stat.size;
            if (stat.valid & ZIP_STAT_COMP_SIZE) member.compressedSize = stat.comp_size;
        }
        found.push_back(std::move(member));
    }
    return found;
}

Status Reader::extract(const Member& member, const fs::path& target, std::uint64_t& totalBytes,
                       std::uint64_t maxTotalBytes, bool syncToDisk,
                       const std::function<void(std::uint64_t)>& advanced) const {
    if (archive_ == nullptr) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    zip_file_t* file = zip_fopen_index(archive_, member.index, 0);
    if (file == nullptr) return archiveFailure(zip_get_error(archive_));
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    // The umask may have taken bits away, never added any; the owner must still read it.
    if (descriptor >= 0 && ::fchmod(descriptor, 0600) != 0) {
        const int number = errno;
        ::close(descriptor);
        zip_fclose(file);
        return systemFailure(ZIP_ER_OPEN, "cannot create an extracted file: ", number);
    }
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
        if (advanced) advanced(static_cast<std::uint64_t>(got));
    }
    if (result.ok() && syncToDisk && ::fsync(descriptor) != 0) {
        result = systemFailure(ZIP_ER_WRITE, "cannot write an extracted file: ", errno);
    }
    if (::close(descriptor) != 0 && result.ok()) {
        result = systemFailure(ZIP_ER_WRITE, "cannot write an extracted file: ", errno);
    }
    const int closed = zip_fclose(file);
    if (result.ok() && closed != 0) result = Status{closed, ErrorText(closed)};
    return result;
}

Writer::~Writer() {
    if (archive_ != nullptr) zip_discard(archive_);
}

Status Writer::create(const fs::path& archive) {
    if (archive_ != nullptr) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    int code = ZIP_ER_OK;
    archive_ = zip_open(archive.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (archive_ == nullptr) return Status{code, ErrorText(code)};
    return {};
}

Status Writer::addFile(const fs::path& file, const std::string& nameInArchive, int level) {
    if (archive_ == nullptr) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    zip_source_t* source = zip_source_file(archive_, file.c_str(), 0, -1);
    if (source == nullptr) return archiveFailure(zip_get_error(archive_));
    const zip_int64_t index = zip_file_add(archive_, nameInArchive.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return archiveFailure(zip_get_error(archive_));
    }
    if (level != 0 &&
        zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) != 0) {
        return archiveFailure(zip_get_error(archive_));
    }
    return {};
}

Status Writer::close(const std::function<void(double)>& progress) {
    if (archive_ == nullptr) return Status{ZIP_ER_INVAL, ErrorText(ZIP_ER_INVAL)};
    progress_ = progress;
    if (progress_) {
        zip_register_progress_callback_with_state(
            archive_, 0.01,
            [](zip_t*, double done, void* state) { (*static_cast<std::function<void(double)>*>(state))(done); },
            nullptr, &progress_);
    }
    if (zip_close(archive_) != 0) {
        Status failed = archiveFailure(zip_get_error(archive_));
        zip_discard(archive_);
        archive_ = nullptr;
        return failed;
    }
    archive_ = nullptr;
    return {};
}

}  // namespace qv::zip
