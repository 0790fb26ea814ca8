// A benchmark's temporary folder, removed when the run ends however it ends. A normal end removes
// it in the destructor. For a crash, an abort or a kill, a small watcher process started with the
// folder waits until the end of the benchmark closes the pipe that only the benchmark holds, and
// then removes it: a benchmark that dies must not leave hundreds of megabytes behind.
#pragma once

#include "platform/testing/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

extern char** environ;

namespace qv::bench {

class RunFolder : public qv::test::TempFolder {
public:
    explicit RunFolder(const std::string& prefix) : TempFolder(prefix) { watch(path()); }
    // In `parent` instead of the temporary root (a prefix with a folder in front is taken whole).
    RunFolder(const std::filesystem::path& parent, const std::string& prefix) : RunFolder((parent / prefix).string()) {}

private:
    static void watch(const std::filesystem::path& folder) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot watch " + folder.string());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // A process group of its own: a Ctrl-C at the terminal stops the benchmark, not the watcher.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        // Nothing is ever written to the pipe: the read returns at its end, when the benchmark is gone.
        std::string shell = "sh", option = "-c", script = "while read -r _; do :; done; /bin/rm -rf -- \"$1\"",
                    name = "rm-run-folder", where = folder.string();
        char* arguments[] = {shell.data(), option.data(), script.data(), name.data(), where.data(), nullptr};
        pid_t watcher = 0;
        const int failed = ::posix_spawn(&watcher, "/bin/sh", &actions, &attributes, arguments, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[0]);
        if (failed != 0) {
            ::close(ends[1]);
            throw std::runtime_error("cannot start the watcher of " + folder.string());
        }
        // ends[1] stays open for the life of the process, on purpose: its closing is the signal.
    }
};

}  // namespace qv::bench
