// The open and clean-end marks of the billing database, in the profile's Defaults section.
#include "quorvia/db/CleanExit.h"

#include "quorvia/base/Profile.h"

#include <sys/stat.h>

#include <optional>

namespace {

constexpr const char* Section = "Defaults";
constexpr const char* OpenMark = "DatabaseOpen";
constexpr const char* CleanExitMark = "CleanExit";

// Size, modification and change time to the nanosecond, then the path: one value, so that a
// mark is never half written. The change time also moves when a restore puts back a file with
// its old size and modification time.
std::optional<std::string> fileState(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    auto nanoseconds = [](const timespec& time) {
        return std::to_string(static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec);
    };
    return std::to_string(static_cast<long long>(info.st_size)) + " " + nanoseconds(info.st_mtim) + " " +
           nanoseconds(info.st_ctim) + " " + path;
}

}  // namespace

bool FullCheckNeededAtOpen(const std::string& path, bool asked) {
    if (asked || GetProfileInt(Section, OpenMark, 0) != 0) return true;
    const std::optional<std::string> now = fileState(path);
    return !now || GetProfileString(Section, CleanExitMark, "") != *now;
}

void MarkDatabaseOpen() {
    WriteProfileInt(Section, OpenMark, 1);
}

void MarkCleanExit(const std::string& path) {
    const std::optional<std::string> now = fileState(path);
    WriteProfileString(Section, CleanExitMark, now.value_or(""));
    WriteProfileInt(Section, OpenMark, 0);
}
