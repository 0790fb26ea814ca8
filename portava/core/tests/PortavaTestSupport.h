// Test helpers of Portava's engine: private settings roots, a window that records what the
// commands do to it, and a stand-in transfer tool that records its arguments and prints the
// reply a test chose for its command.
#pragma once

#include "platform/shell/tests/ScriptFolder.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"
#include "portava/core/TransferWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace portava::test {

using ScopedVariable = qv::testing::ScopedEnvironment;

// Private settings and data roots and a recorder for every message.
class PortavaTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = qv::installMessageService(recorder_); }
    void TearDown() override { qv::installMessageService(previous_); }

    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const qv::Message& message : recorder_->shown()) texts.push_back(message.text);
        return texts;
    }
    // Writes a file of the test folder, making the folders on its way.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((folder_ / name).parent_path());
        return folder_.write(name, bytes);
    }
    qv::test::TempFolder folder_{"qv-portava"};
    ScopedVariable userSettings_{"QV_USER_SETTINGS_DIR", (folder_ / "user-settings").string()};
    ScopedVariable machineSettings_{"QV_MACHINE_SETTINGS_DIR", (folder_ / "machine-settings").string()};
    ScopedVariable data_{"XDG_DATA_HOME", (folder_ / "data").string()};
    ScopedVariable temp_{"TMPDIR", folder_.path().string()};
    std::shared_ptr<qv::RecordingMessageService> recorder_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
};

class RecordingWindow : public TransferWindow {
public:
    std::string ActivityLog() const override { return log; }
    void SetActivityLog(const std::string& text) override { log = text; }
    void Idle() override {
        ++idles;
        if (onIdle) onIdle();
    }
    bool StopRequested() const override { return stop; }
    void SetToolRunning(bool running) override { runningStates.push_back(running); }
    void RefreshFileLists() override { ++refreshes; }
    int ClaimCount() const override { return claims; }
    void EnableButton(const std::string& control, bool enabled) override { buttons.emplace_back(control, enabled); }
    std::optional<std::string> AskNewPassword(const std::string& prompt) override {
        prompts.push_back(prompt);
        if (passwords.empty()) return std::nullopt;
        auto answer = passwords.front();
        passwords.pop_front();
        return answer;
    }

    std::string log;
    int idles = 0;
    std::function<void()> onIdle;
    bool stop = false;
    std::vector<bool> runningStates;
    int refreshes = 0;
    int claims = 1;
    std::vector<std::pair<std::string, bool>> buttons;
    std::vector<std::string> prompts;
    std::deque<std::optional<std::string>> passwords;
};

// A shell script standing in for the Java launcher. Each run appends its arguments to
// calls.txt (one a line, then "--"), the database password of its environment to passwords.txt,
// and prints reply-<command>-<remote folder>.txt, else
// reply-<command>.txt, of its folder; "-version" prints version.txt on the error stream.
class StandInTool {
public:
    explicit StandInTool(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        const std::string f = folder_.string();
        script_ = folder_ / "java";
        std::ofstream out(script_);
        out << "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << f << "/calls.txt'\n"
               "echo -- >> '" << f << "/calls.txt'\n"
               "printf '%s\\n' \"${QUORVIA_DBPASSWORD-(none)}\" >> '" << f << "/passwords.txt'\n"
               "if [ \"$1\" = -version ]; then cat '" << f << "/version.txt' >&2; exit 0; fi\n"
               "if [ -f '" << f << "/reply-'\"$3-$7\"'.txt' ]; then cat '" << f << "/reply-'\"$3-$7\"'.txt'; "
               "elif [ -f '" << f << "/reply-'\"$3\"'.txt' ]; then cat '" << f << "/reply-'\"$3\"'.txt'; fi\n";
        out.close();
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }
    const std::filesystem::path& path() const { return script_; }
    void reply(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / ("reply-" + name + ".txt"), std::ios::binary) << text;
    }
    void version(const std::string& text) const { std::ofstream(folder_ / "version.txt") << text; }
    // The database password each run found in its environment, "(none)" where none was, in order.
    std::vector<std::string> passwordsSeen() const {
        std::vector<std::string> seen;
        std::ifstream in(folder_ / "passwords.txt");
        for (std::string line; std::getline(in, line);) seen.push_back(line);
        return seen;
    }
    // The argument vectors of every run, in order.
    std::vector<std::vector<std::string>> calls() const {
        std::vector<std::vector<std::string>> runs(1);
        std::ifstream in(folder_ / "calls.txt");
        for (std::string line; std::getline(in, line);) {
            if (line == "--") {
                runs.emplace_back();
            } else {
                runs.back().push_back(line);
            }
        }
        runs.pop_back();
        return runs;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path script_;
};

}  // namespace portava::test
