// Starting other programs from an argument vector (never through a shell) and watching them.
// A started program is never killed by us; one nobody watches any more is reaped when it ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qv {

// Why a start failed, in the classes callers report to the user.
enum class StartError {
    None,
    FileNotFound,       // the program (or document) does not exist, its folder does
    PathNotFound,       // a folder on the way, or the working folder, does not exist
    AccessDenied,       // no permission to run or to enter
    OutOfMemory,        // the system could not make the process
    InvalidExecutable,  // exists but cannot be run (no known format, missing interpreter)
    NoOpener,           // the desktop's opener or print command could not be started
    Other,
};

class ChildProcess {
public:
    ChildProcess() = default;
    explicit ChildProcess(pid_t pid);
    // A child still running is left running and reaped in the background once it ends.
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // True when this object stands for a started process (running or ended).
    bool valid() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Checks without waiting; collects the exit status as soon as the program has ended.
    bool isRunning();
    // Waits at most `timeout`; true when the program has ended (or there is none).
    bool waitForExit(std::chrono::milliseconds timeout);
    // Once ended: the exit status, or 128 + the signal number for a program killed by a
    // signal; nullopt while it runs, for no process, or when the status was lost (another
    // part of the process reaped it).
    std::optional<int> exitCode() const { return exitCode_; }

private:
    void release() noexcept;

    pid_t pid_ = -1;
    bool ended_ = false;
    std::optional<int> exitCode_;
};

struct [[nodiscard]] StartResult {
    ChildProcess process;
    StartError error = StartError::None;
    int systemError = 0;   // the errno behind `error`, 0 when none
    std::string reason;    // a readable text of the failure

    bool started() const { return error == StartError::None && process.valid(); }
};

// Where a started program's output and error streams go: a file each (created or emptied,
// readable by the owner alone), both into one file when the paths are equal, or shared with
// ours when empty.
struct StandardStreams {
    std::filesystem::path output;
    std::filesystem::path error;
    // An open descriptor (a serial line) that becomes the program's standard input and output,
    // as file-transfer programs expect; -1 for none. It takes the place of `output`.
    int line = -1;
};

// Starts arguments[0] (searched in PATH when it holds no '/') with the whole vector as its
// arguments, in `workingFolder` when one is given. Standard input is /dev/null, as for a
// program started from a desktop, unless `streams` gives a line; output and error streams as
// `streams` says. A stream file
// that cannot be opened fails the start with PathNotFound or AccessDenied.
// `environment` holds "NAME=value" entries the program gets over ours: they reach that one
// program, never this process's own environment (a secret handed on goes no further).
StartResult startProcess(const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder = {},
                         const StandardStreams& streams = {},
                         const std::vector<std::string>& environment = {});

// None when `path` exists; FileNotFound when it does not but its folder does; PathNotFound
// when its folder does not exist either; AccessDenied when a folder on the way cannot be searched.
StartError missingPathError(const std::filesystem::path& path);
// None when `folder` is an existing folder that can be entered, else the reason it is not.
StartError folderError(const std::filesystem::path& folder);

}  // namespace qv
