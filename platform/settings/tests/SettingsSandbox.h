// Test helper: gives a test its own settings roots in a fresh temporary folder and records the
// messages shown meanwhile; the environment and the message service are put back afterwards.
// Header-only so that the tests of every folder that reads settings can use it.
#pragma once

#include "platform/messages/MessageService.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

class SettingsSandbox {
public:
    SettingsSandbox() {
        setEnvironment("QV_USER_SETTINGS_DIR", userFolder().string());
        setEnvironment("QV_MACHINE_SETTINGS_DIR", machineFolder().string());
        // Fallbacks must land in the sandbox too if a test removes the variables above.
        setEnvironment("XDG_CONFIG_HOME", folder_.file("config").string());
        setEnvironment("HOME", folder_.file("home").string());
        previousMessages_ = installMessageService(messages_);
    }
    ~SettingsSandbox() {
        installMessageService(previousMessages_);
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path userFolder() const { return folder_.file("user"); }
    std::filesystem::path machineFolder() const { return folder_.file("machine"); }
    std::filesystem::path userFile() const { return userFolder() / "registry.ini"; }
    std::filesystem::path machineFile() const { return machineFolder() / "registry.ini"; }

    // Sets (or with nullopt removes) a variable; the first original value is restored at the end.
    void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
        bool known = false;
        for (const auto& entry : saved_) known = known || entry.first == name;
        if (!known) {
            const char* old = ::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    std::vector<Message> shownMessages() const { return messages_->shown(); }
    // The answer the next question shown meanwhile gets.
    void queueAnswer(MessageAnswer answer) { messages_->queueAnswer(answer); }

    static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
private:
    TempFolder folder_{"qv-settings"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::shared_ptr<RecordingMessageService> messages_ = std::make_shared<RecordingMessageService>();
    std::shared_ptr<MessageService> previousMessages_;
};

}  // namespace qv::test
