// The access log and the database-location log: one quoted, comma-separated line per event,
// appended (never truncated) so that several workstations can share the access log.
#include "quorvia/db/ProgramLogs.h"

#include "platform/db/PrivateFile.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "quorvia/base/ProgramState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace {

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

std::string quotedLine(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += ',';
        line += '"' + field + '"';
    }
    // Windows workstations wrote these files in text mode; the lines keep their CR LF.
    return line + "\r\n";
}

// The error number of the failed open, or 0 after a good append. An owner-only log is made
// 0600, also when an older release left it wider.
int appendLine(const std::filesystem::path& file, const std::string& line, bool ownerOnly) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (ownerOnly ? O_NOFOLLOW : 0),
                          ownerOnly ? qv::PrivateFileMode : 0644);
    if (fd < 0) return errno;
    if (ownerOnly && ::fchmod(fd, qv::PrivateFileMode) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    // One write per line with O_APPEND: lines of several workstations never interleave.
    const ssize_t written = ::write(fd, line.data(), line.size());
    const int writeError = written == static_cast<ssize_t>(line.size()) ? 0 : (written < 0 ? errno : EIO);
    ::close(fd);
    return writeError;
}

// Makes the folder and the parents it lacks, each new one owner only; the error number or 0.
int makeOwnerOnlyFolders(const std::filesystem::path& folder) {
    std::error_code ignored;
    if (folder.empty() || std::filesystem::is_directory(folder, ignored)) return 0;
    if (const int error = makeOwnerOnlyFolders(folder.parent_path())) return error;
    if (!qv::createPrivateFolder(folder) && errno != EEXIST) return errno;
    return 0;
}

void reportOpenFailure(const char* format, const std::filesystem::path& file, int error) {
    char text[4096];
    std::snprintf(text, sizeof text, format, file.c_str(), static_cast<unsigned>(error));
    qv::messages().inform(text, "Quorvia", qv::MessageIcon::Warning);
}

}  // namespace

std::filesystem::path DBLocationLogPath() {
    const std::filesystem::path folder = qv::defaultBillingDatabasePath().parent_path();
    return folder.empty() ? std::filesystem::path() : folder / "DBLocationLog.txt";
}

void WriteAccessLog(const std::string& windowsName, const std::string& userName, const std::string& text) {
    const ProgramState& program = Program();
    if (!program.options.accessLog) return;
    const std::filesystem::path file = program.databaseFolder + "AccessLog.txt";
    if (const int error = appendLine(file, quotedLine({localTimestamp(), windowsName, userName, text}), false)) {
        reportOpenFailure("Can't open file %s, error = %u\n\nThe log file will not be generated.", file, error);
    }
}

void WriteDBLocationLog(const std::string& path) {
    const std::filesystem::path file = DBLocationLogPath();
    // Every database path this user opened: the user's own data folder, owner only.
    int error = file.empty() ? ENOENT : makeOwnerOnlyFolders(file.parent_path());
    if (error == 0) error = appendLine(file, quotedLine({localTimestamp(), path}), true);
    if (error != 0) {
        reportOpenFailure("Can't open file %s, error = %u\n\nThe DB location log file will not be generated.", file,
                          error);
    }
}
