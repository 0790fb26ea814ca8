// A display of its own for programs that show their windows only where a person could see them
// (the analyzer's windows): an X server in memory (Xvfb), reachable only through its local
// socket, stopped when the test ends.
#pragma once

#include "e2e/tests/PrivateHomeTest.h"
#include "platform/shell/ChildProcess.h"
#include "platform/testing/FileBytes.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

class PrivateDisplay {
public:
    // Its log and the file it names its display in lie in folder.
    explicit PrivateDisplay(const std::filesystem::path& folder) {
        const std::filesystem::path number = folder / "display";
        const std::filesystem::path log = folder / "xvfb.txt";
        // The shell only hands the server a descriptor of the file; its path is an argument.
        server_ = qv::startProcess({"/bin/sh", "-c", "exec Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>\"$0\"",
                                    number.string()},
                                   {}, {log, log});
        if (!server_.started()) return;
        const bool named = eventually(
            [&] {
                const std::string text = qv::test::readFileBytes(number);
                return !text.empty() && text.back() == '\n';
            },
            std::chrono::seconds(60));
        if (!named) return;
        std::string text = qv::test::readFileBytes(number);
        text.pop_back();
        name_ = ":" + text;
    }
    ~PrivateDisplay() {
        if (!server_.started()) return;
        ::kill(server_.process.pid(), SIGTERM);
        server_.process.waitForExit(std::chrono::seconds(30));
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":<number>", or empty when the server did not start.
    const std::string& name() const { return name_; }

private:
    qv::StartResult server_;
    std::string name_;
};
