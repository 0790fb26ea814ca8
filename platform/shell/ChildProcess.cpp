// Process start with posix_spawn and an argument vector, and the watching of started programs.
#include "platform/shell/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <utility>
#include <unistd.h>

extern char** environ;

namespace qv {

namespace {

// Children nobody watches any more. Normally a small thread waits for each; only when no
// thread can be made does a child wait here until the next start sweeps it up.
std::mutex unwatchedMutex;
std::vector<pid_t> unwatched;

// Returns true when the child has ended (or is no child of ours any more).
bool reapIfEnded(pid_t pid, int* status) {
    for (;;) {
        const pid_t result = ::waitpid(pid, status, WNOHANG);
        if (result == pid) {
            return true;
        }
        if (result == 0) {
            return false;
        }
        if (errno != EINTR) {
            // ECHILD: reaped elsewhere, or SIGCHLD is ignored and the system reaped it.
            *status = -1;
            return true;
        }
    }
}

void sweepUnwatched() {
    std::lock_guard lock(unwatchedMutex);
    std::erase_if(unwatched, [](pid_t pid) {
        int status = 0;
        return reapIfEnded(pid, &status);
    });
}

void reapWhenEnded(pid_t pid) noexcept {
    int status = 0;
    if (reapIfEnded(pid, &status)) {
        return;
    }
    try {
        std::thread([pid] {
            int ignored = 0;
            while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        try {
            std::lock_guard lock(unwatchedMutex);
            unwatched.push_back(pid);
        } catch (...) {
            // Out of memory twice over: the child stays a zombie until we end.
        }
    }
}

std::string describe(const std::string& subject, int error) {
    return subject + ": " + std::system_category().message(error);
}

StartError classifySpawnError(int error, const std::string& program) {
    switch (error) {
    case ENOENT:
        if (program.find('/') == std::string::npos) {
            return StartError::FileNotFound;
        }
        // The program is there but its interpreter is not.
        if (const StartError missing = missingPathError(program); missing != StartError::None) {
            return missing;
        }
        return StartError::InvalidExecutable;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return StartError::PathNotFound;
    case EACCES:
    case EPERM:
        return StartError::AccessDenied;
    case ENOEXEC:
    case ELIBBAD:
        return StartError::InvalidExecutable;
    case ENOMEM:
    case E2BIG:
    case EAGAIN:
        return StartError::OutOfMemory;
    default:
        return StartError::Other;
    }
}

// RAII holders so that every early return releases the spawn objects.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct StreamFile {
    int fd = -1;
    StreamFile() = default;
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;
    ~StreamFile() {
        if (fd >= 0) ::close(fd);
    }
};

struct SpawnAttributes {
    posix_spawnattr_t attributes;
    SpawnAttributes() { posix_spawnattr_init(&attributes); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

// Our environment with `overrides` ("NAME=value") put in place of the same names, as a null-ended
// vector for the spawn. Its texts point into `environ` and `overrides`, which outlive the spawn.
std::vector<char*> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<char*> merged;
    if (overrides.empty()) return merged;
    auto overridden = [&overrides](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        for (const std::string& override : overrides) {
            if (std::string_view(override).substr(0, override.find('=')) == name) return true;
        }
        return false;
    };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!overridden(*entry)) merged.push_back(*entry);
    }
    for (const std::string& override : overrides) merged.push_back(const_cast<char*>(override.c_str()));
    merged.push_back(nullptr);
    return merged;
}

}  // namespace

ChildProcess::ChildProcess(pid_t pid) : pid_(pid) {}

ChildProcess::~ChildProcess() {
    release();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), ended_(other.ended_), exitCode_(other.exitCode_) {
    other.pid_ = -1;
    other.ended_ = false;
    other.exitCode_.reset();
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        release();
        pid_ = other.pid_;
        ended_ = other.ended_;
        exitCode_ = other.exitCode_;
        other.pid_ = -1;
        other.ended_ = false;
        other.exitCode_.reset();
    }
    return *this;
}

void ChildProcess::release() noexcept {
    if (pid_ > 0 && !ended_) {
        reapWhenEnded(pid_);
    }
    pid_ = -1;
    ended_ = false;
    exitCode_.reset();
}

bool ChildProcess::isRunning() {
    if (pid_ <= 0 || ended_) {
        return false;
    }
    int status = 0;
    if (!reapIfEnded(pid_, &status)) {
        return true;
    }
    ended_ = true;
    if (status == -1) {
        exitCode_.reset();
    } else if (WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        exitCode_ = 128 + WTERMSIG(status);
    }
    return false;
}

bool ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto pause = std::chrono::milliseconds(1);
    while (isRunning()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    return true;
}

StartError missingPathError(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        return StartError::None;
    }
    switch (errno) {
    case ENOENT: {
        std::filesystem::path folder = path.parent_path();
        if (folder.empty()) {
            folder = ".";
        }
        struct stat folderInfo {};
        if (::stat(folder.c_str(), &folderInfo) == 0 && S_ISDIR(folderInfo.st_mode)) {
            return StartError::FileNotFound;
        }
        return StartError::PathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return StartError::PathNotFound;
    case EACCES:
        return StartError::AccessDenied;
    default:
        return StartError::Other;
    }
}

StartError folderError(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return errno == EACCES ? StartError::AccessDenied : StartError::PathNotFound;
    }
    if (!S_ISDIR(info.st_mode)) {
        return StartError::PathNotFound;
    }
    if (::access(folder.c_str(), X_OK) != 0) {
        return StartError::AccessDenied;
    }
    return StartError::None;
}

StartResult startProcess(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                         const StandardStreams& streams, const std::vector<std::string>& environment) {
    StartResult result;
    auto fail = [&result](StartError error, int systemError, std::string reason) {
        result.error = error;
        result.systemError = systemError;
        result.reason = std::move(reason);
        return std::move(result);
    };

    sweepUnwatched();
    if (arguments.empty() || arguments.front().empty()) {
        return fail(StartError::FileNotFound, ENOENT, "no program given");
    }
    if (!workingFolder.empty()) {
        if (const StartError error = folderError(workingFolder); error != StartError::None) {
            const int systemError = error == StartError::AccessDenied ? EACCES : ENOENT;
            return fail(error, systemError, describe("working folder " + workingFolder.string(), systemError));
        }
    }

    // A relative path is meant from where we stand, not from the child's working folder.
    std::string program = arguments.front();
    if (program.find('/') != std::string::npos && program.front() != '/') {
        std::error_code ignored;
        const std::filesystem::path here = std::filesystem::current_path(ignored);
        if (!here.empty()) {
            program = (here / program).string();
        }
    }

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // The stream files are opened here, not in the child, so that a failure has its own reason.
    StreamFile outputFile;
    StreamFile errorFile;
    for (auto [file, path] : {std::pair{&outputFile, &streams.output}, std::pair{&errorFile, &streams.error}}) {
        if (path->empty() || (file == &outputFile && streams.line >= 0)) continue;
        if (file == &errorFile && *path == streams.output) break;
        file->fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
        if (file->fd < 0) {
            const int systemError = errno;
            const StartError kind = systemError == EACCES || systemError == EPERM || systemError == EROFS
                                        ? StartError::AccessDenied
                                        : StartError::PathNotFound;
            return fail(kind, systemError, describe(path->string(), systemError));
        }
    }

    SpawnActions actions;
    if (streams.line >= 0) {
        posix_spawn_file_actions_adddup2(&actions.actions, streams.line, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions.actions, streams.line, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (outputFile.fd >= 0) posix_spawn_file_actions_adddup2(&actions.actions, outputFile.fd, STDOUT_FILENO);
    if (errorFile.fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions.actions, errorFile.fd, STDERR_FILENO);
    } else if (!streams.error.empty() && streams.error == streams.output && streams.line < 0) {
        posix_spawn_file_actions_adddup2(&actions.actions, outputFile.fd, STDERR_FILENO);
    }
    if (!workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions.actions, workingFolder.c_str());
    }

    // The child starts with no blocked signals, and with SIGPIPE and SIGCHLD at their
    // defaults even when this process ignores them (a child that ignores SIGCHLD cannot wait).
    SpawnAttributes attributes;
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attributes.attributes, &none);
    posix_spawnattr_setsigdefault(&attributes.attributes, &defaults);
    posix_spawnattr_setflags(&attributes.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::vector<char*> childEnvironment = mergedEnvironment(environment);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, program.c_str(), &actions.actions, &attributes.attributes,
                                     argv.data(), environment.empty() ? environ : childEnvironment.data());
    if (error != 0) {
        return fail(classifySpawnError(error, program), error, describe(arguments.front(), error));
    }
    result.process = ChildProcess(pid);
    return result;
}

}  // namespace qv
