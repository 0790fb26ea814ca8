// Test helper: a private temporary folder, removed afterwards, in which tests write the small
// programs (shell scripts) that stand in for viewers, openers and batch files.
#pragma once

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qv::testing {

class ScriptFolder {
public:
    ScriptFolder() = default;
    ~ScriptFolder() {
        std::error_code ignored;
        // A script of the test may still be writing here; try again until the folder is gone.
        for (int attempt = 0; attempt < 200 && std::filesystem::exists(path(), ignored); ++attempt) {
            std::filesystem::permissions(path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(path(), ignored);
            if (std::filesystem::exists(path(), ignored)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    ScriptFolder(const ScriptFolder&) = delete;
    ScriptFolder& operator=(const ScriptFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

    // Writes a file with `text`, executable when asked.
    std::filesystem::path write(const std::string& name, const std::string& text, bool executable = false) const {
        const std::filesystem::path file = folder_.write(name, text);
        if (executable) {
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        return file;
    }

    // A script that writes each of its arguments on a line of `outputName` in this folder; the
    // file appears whole (written aside, then renamed), so a test may wait for it to exist.
    std::filesystem::path argumentRecorder(const std::string& name, const std::string& outputName) const {
        const std::string output = (path() / outputName).string();
        return write(name,
                     "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + output +
                         ".part'\nmv '" + output + ".part' '" + output + "'\n",
                     true);
    }

    // Shell lines that wait until the file `releaseName` appears in this folder, or the folder
    // is gone, or a minute has passed: a script must never outlive its test.
    std::string waitLines(const std::string& releaseName) const {
        return "i=0\nwhile [ ! -e '" + (path() / releaseName).string() + "' ] && [ -d '" + path().string() +
               "' ] && [ $i -lt 3000 ]; do sleep 0.02; i=$((i+1)); done\n";
    }

    // A script that runs until the file `releaseName` appears in this folder.
    std::filesystem::path waiter(const std::string& name, const std::string& releaseName) const {
        return write(name, "#!/bin/sh\n" + waitLines(releaseName), true);
    }

    // Waits (bounded) until a file in this folder exists; true when it does.
    bool waitFor(const std::string& name) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(path() / name)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The lines of a file in this folder; empty when it does not exist.
    std::vector<std::string> lines(const std::string& name) const {
        std::ifstream in(path() / name);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }

private:
    qv::test::TempFolder folder_{"qv-shell"};
};

// Sets an environment variable for one scope and puts the earlier value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
            hadOld_ = true;
        }
        ::setenv(name_.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (hadOld_) {
            ::setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace qv::testing
