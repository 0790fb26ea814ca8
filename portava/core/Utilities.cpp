// Portava's small file, folder, text and time routines, and the error box of those that report their own
// failure.
#include "portava/core/Utilities.h"

#include "platform/messages/MessageService.h"
#include "platform/types/Cp1252.h"
#include "platform/types/DateValue.h"
#include "platform/types/FileDescriptor.h"
#include "platform/types/UserLocale.h"
#include "platform/types/Utf8Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Callers pass errno as an argument, so it is read before anything here can change it. The
// exception's text is `what` followed by the system's description of the code.
std::system_error systemError(int code, const std::string& what) {
    return std::system_error(code, std::generic_category(), what);
}

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 is 110 00011, so 2 bytes; a
        // stray continuation byte such as 0xA9 matches no pattern and gives 0.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is invalid too, which also keeps the loop
        // below inside the text.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// Writes `source`'s bytes into a new hidden file of `folder`; its path, or throws.
fs::path copyAside(const fs::path& source, const fs::path& folder, const std::string& name) {
    qv::FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) throw systemError(errno, "Cannot read " + source.string());
    // The copy is made in the destination's folder, so the caller can rename it into place within
    // one file system. mkostemp replaces the X's with a unique ending and creates the file for its
    // owner only.
    std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
    qv::FileDescriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!out.valid()) throw systemError(errno, "Cannot write in " + folder.string());
    const fs::path aside = pattern;
    try {
        char buffer[65536];
        while (true) {
            const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw systemError(errno, "Cannot read " + source.string());
            if (got == 0) break;
            // A write may take fewer bytes than asked, so the rest is offered again until the
            // whole piece is out.
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(out.get(), buffer + done, static_cast<std::size_t>(got - done));
                if (put < 0 && errno == EINTR) continue;
                if (put < 0) throw systemError(errno, "Cannot write " + aside.string());
                done += put;
            }
        }
        // Flushed to disk before the caller renames it, so the final name does not appear ahead of
        // its data. Closing is checked because a write error may surface only then.
        if (::fsync(out.get()) != 0 || !out.close()) throw systemError(errno, "Cannot write " + aside.string());
    } catch (...) {
        ::unlink(aside.c_str());
        throw;
    }
    return aside;
}

unsigned char lowerCp1252(unsigned char c) {
    // Upper and lower case lie 32 apart in ASCII and in the accented range, so 0xC9 (É) becomes
    // 0xE9 (é). 0xD7 is the multiplication sign and stays; the letters at 0x8A, 0x8C and 0x8E lie
    // 16 below their lower case, and 0x9F (Ÿ) pairs with 0xFF.
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
    if (c == 0x9F) return 0xFF;
    return c;
}

}  // namespace

namespace Utilities {

// On failure errno still holds the reason, and callers depend on it: MoveFile looks for EXDEV,
// ExtractAll for EEXIST. Keep other system calls from coming between the failure and the return.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only these two codes mean the flag or the call is unsupported; any other is a real failure,
    // an existing target included.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool TextBoxFromDisk(std::string& box, const fs::path& file, const std::vector<std::string>& masked) {
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw systemError(errno ? errno : ENOENT, "Cannot open " + file.string());
        std::size_t longestMask = 0;
        // The longest secret widens the read: with a 10-byte secret, 40 bytes more than the box
        // limit needs are read, so a secret that begins just before the limit is whole when
        // searched for.
        for (const std::string& secret : masked) longestMask = std::max(longestMask, secret.size());
        // Four bytes can make one character; a secret cut by the limit is still found.
        std::string bytes((MaxBoxCharacters + longestMask) * 4, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (in.bad()) throw systemError(EIO, "Cannot read " + file.string());
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        // The file is read as one encoding throughout: a single invalid sequence makes all of it
        // Windows-1252.
        std::string text = validUtf8(bytes) ? bytes : qv::cp1252::toUtf8(bytes);
        for (const std::string& secret : masked) {
            if (secret.empty()) continue;
            // The search resumes behind the 8 stars just written, so a secret that itself consists
            // of stars cannot match its own mask forever.
            for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 8)) {
                text.replace(at, secret.size(), "********");
            }
        }
        // Cut only after masking; cutting first could leave the front part of a secret that no
        // longer matches. The box is assigned nowhere else, so a failure keeps its former text.
        box = qv::utf8::firstCharacters(text, MaxBoxCharacters);
        return true;
    } catch (const std::exception& error) {
        qv::showMemberError("TextBoxFromDisk", error);
        return false;
    }
}

void CreateDirectoryPath(const fs::path& folder) {
    if (folder.empty()) throw systemError(ENOENT, "No folder given");
    fs::path level;
    int lastError = 0;
    for (const fs::path& part : folder) {
        level /= part;
        if (part.empty() || part == "/") continue;
        // A failure at one level is only remembered, because a parent that exists may still refuse
        // mkdir with another code, as on a read-only file system. Whether the folder is there at
        // the end decides.
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) lastError = errno;
    }
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) {
        // With no remembered error the name was taken by something that is not a folder, hence
        // ENOTDIR.
        throw systemError(lastError ? lastError : ENOTDIR, "Cannot create the folder " + folder.string());
    }
}

bool DirExists(const fs::path& folder) {
    std::error_code ignored;
    return !folder.empty() && fs::is_directory(folder, ignored);
}

std::int32_t CountFormFeeds(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::int32_t count = 0;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        for (std::streamsize i = 0; i < in.gcount(); ++i) count += buffer[i] == '\f';
    }
    // A read error gives 0 rather than a partial count, the same answer as for a file that cannot
    // be opened.
    return in.bad() ? 0 : count;
}

void TouchFile(const fs::path& file, bool alsoLastWrite) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    timespec times[2];
    times[0] = now;
    // UTIME_OMIT leaves the modification time as it is.
    times[1] = alsoLastWrite ? now : timespec{0, UTIME_OMIT};
    const std::time_t lastWrite = alsoLastWrite ? now.tv_sec : info.st_mtim.tv_sec;
    // The access time must end up later than the last write in whole seconds: when both would be
    // 1000, access is set to 1001.
    if (times[0].tv_sec <= lastWrite) times[0] = timespec{lastWrite + 1, 0};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

bool MoveFile(const fs::path& file, const fs::path& folder) {
    const fs::path target = folder / file.filename();
    try {
        if (RenameNoReplace(file, target)) return true;
        // Only a move to another file system goes on to the copy below; an existing target is
        // reported and the source stays.
        if (errno != EXDEV) throw systemError(errno, "Cannot move " + file.string() + " to " + target.string());
        const fs::path aside = copyAside(file, folder, file.filename().string());
        if (!RenameNoReplace(aside, target)) {
            // Saved first, since unlink may overwrite errno.
            const int code = errno;
            ::unlink(aside.c_str());
            throw systemError(code, "Cannot move " + file.string() + " to " + target.string());
        }
        // The source is removed only after the copy has its final name. If this fails, both files
        // exist and the caller gets false.
        if (::unlink(file.c_str()) != 0) throw systemError(errno, "Copied, but cannot remove " + file.string());
        return true;
    } catch (const std::exception& error) {
        qv::showMemberError("MoveFile", error);
        return false;
    }
}

bool CopyFile(const fs::path& source, const fs::path& destination) {
    try {
        fs::path folder = destination.parent_path();
        if (folder.empty()) folder = ".";
        const fs::path aside = copyAside(source, folder, destination.filename().string());
        // Unlike MoveFile, this replaces an existing destination, in one step, so a reader sees
        // either the old file or the whole new one.
        if (::rename(aside.c_str(), destination.c_str()) != 0) {
            const int code = errno;
            ::unlink(aside.c_str());
            throw systemError(code, "Cannot write " + destination.string());
        }
        return true;
    } catch (const std::exception& error) {
        qv::showMemberError("CopyFile", error);
        return false;
    }
}

std::string GetNamePart(std::string_view path) {
    // "/a/b.txt" gives "b.txt" here and "/a/" in GetPathPart, so the two parts joined give the
    // path again. Without a slash the whole text is the name and the path part is empty.
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetPathPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool IsCharLetter(std::string_view text) {
    if (text.empty()) {
        qv::showMemberError("IsCharLetter", std::invalid_argument("Invalid procedure call or argument"));
        return false;
    }
    // Lowered first so that one range covers both cases: 0xC9 (É) becomes 0xE9, which is 233 and
    // passes the test for 224 and above. Only the first byte counts, so the text must be in
    // Windows-1252.
    const unsigned char c = lowerCp1252(static_cast<unsigned char>(text.front()));
    return (c >= 'a' && c <= 'z') || c >= 224;
}

bool IsCharNumeric(std::string_view text) {
    if (text.empty()) {
        qv::showMemberError("IsCharNumeric", std::invalid_argument("Invalid procedure call or argument"));
        return false;
    }
    return text.front() >= '0' && text.front() <= '9';
}

std::int32_t CountOccurrences(std::string_view text, std::string_view find) {
    if (find.empty()) return 0;
    std::int32_t count = 0;
    // Moves on by one byte, so overlapping matches count: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, at + 1)) ++count;
    return count;
}

}  // namespace Utilities

namespace modAPIFilesAndPaths {

std::optional<std::time_t> GetFileTime(const fs::path& file, int kind) {
    struct statx info {};
    if (::statx(AT_FDCWD, file.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return std::nullopt;
    switch (kind) {
    case Creation:
        // Not every file system records a creation time; the mask tells whether it was filled in,
        // and the last write stands in when it was not.
        return (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    case LastAccess:
        return info.stx_atime.tv_sec;
    case LastWrite:
        return info.stx_mtime.tv_sec;
    default:
        return std::nullopt;
    }
}

void SetFileTime(const fs::path& file, std::time_t time, int kind) {
    if (kind != LastAccess && kind != LastWrite) return;
    // Both start as "leave alone" and one is then set, so the other time survives. The first slot
    // is access, the second modification.
    timespec times[2] = {timespec{0, UTIME_OMIT}, timespec{0, UTIME_OMIT}};
    times[kind == LastAccess ? 0 : 1] = timespec{time, 0};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

namespace {
std::tm localParts(std::time_t time) {
    std::tm parts{};
    ::localtime_r(&time, &parts);
    return parts;
}
}  // namespace

std::string GeneralDate(std::time_t time) {
    const std::tm parts = localParts(time);
    // The C library counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2
    // and is passed on as 2024 and 3.
    const auto value = qv::DateValue::fromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                                parts.tm_min, parts.tm_sec);
    return value ? qv::locale::formatDateTime(*value) : std::string();
}

std::string SortableDate(std::time_t time) {
    const std::tm parts = localParts(time);
    char text[32];
    // Fixed widths with leading zeros, largest unit first, make text order follow the local clock:
    // 5 March 2024, 14:07:09 gives "20240305140709".
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

}  // namespace modAPIFilesAndPaths
