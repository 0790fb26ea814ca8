// What the end-to-end tests share: a private folder set for the programs they start (a home
// folder and a runtime folder of the owner only, this process's environment pointing there for
// the test, see PrivateHome), running a built program to its end as a process of its own, and
// reading back the files it left.
#pragma once

#include "e2e/tests/PrivateHome.h"
#include "platform/shell/ChildProcess.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// Polls the condition until it holds or the bound has passed: for what another process does in
// its own time (a file it writes, a row it commits). False when the bound passed first.
inline bool eventually(const std::function<bool()>& condition, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The text a program wrote holds the part.
inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// How often the text holds the part, the occurrences not overlapping.
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The runtime folder the programs are given: only its owner may enter it, as a desktop session
// makes it (Qt refuses one that others may read).
inline void makeRuntimeFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
}

// What a finished program left: its exit status (-1 when it did not start or end) and what it
// wrote to its output and error streams.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the program with this process's environment to its end, its output and error streams
// both going to the log file.
inline Outcome runToEnd(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    Outcome outcome;
    qv::StartResult started = qv::startProcess(arguments, {}, {log, log});
    EXPECT_TRUE(started.started()) << started.reason;
    if (!started.started() || !started.process.waitForExit(std::chrono::seconds(120))) return outcome;
    outcome.output = qv::test::readFileBytes(log);
    outcome.status = started.process.exitCode().value_or(-1);
    return outcome;
}

// A test whose programs run as a user with only a private home folder and its defaults: the
// folder set is made before the test and removed after it.
class PrivateHomeTest : public ::testing::Test {
protected:
    explicit PrivateHomeTest(const char* folderPrefix) : folder_(folderPrefix) {
        std::filesystem::create_directories(home());
        makeRuntimeFolder(folder_ / "run");
    }

    std::filesystem::path home() const { return folder_ / "home"; }
    // Where the main program's first start makes the billing database in this home folder.
    std::filesystem::path mainDatabase() const { return home() / ".local/share/orvel-suite/Quorvia/QvData.mdb"; }

    // Runs the program to its end; its exit status, and what it wrote in output_.
    int run(const std::vector<std::string>& arguments) {
        Outcome outcome = runToEnd(arguments, folder_ / "output.txt");
        output_ = std::move(outcome.output);
        return outcome.status;
    }

    qv::test::TempFolder folder_;
    PrivateHome environment_{folder_.path(), home()};
    std::string output_;
};
