// The main program's profile over the current user's settings store, and CreateDirectoryPath.
#include "quorvia/base/Profile.h"

#include "platform/settings/SettingsStore.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

using qv::SettingsRoot;
using qv::SettingsStore;

// The other programs of the suite find the billing database under this same key.
constexpr std::string_view kProfileKey = "Software\\Orvel Consulting\\Quorvia";

// Every read, write, listing and delete below builds its key here, so they all agree on where a
// section lies.
std::string sectionKey(std::string_view section) {
    std::string key(kProfileKey);
    // An empty section is the profile key itself, as with the class library's profile.
    if (!section.empty()) {
        key += '\\';
        key += section;
    }
    return key;
}

// Shared by the user's and the machine's text reads, which therefore treat a missing or non-text
// value alike; only the root differs.
std::string readText(SettingsRoot root, std::string_view section, std::string_view key,
                     std::string_view defaultValue) {
    const auto value = SettingsStore(root).read(sectionKey(section), key);
    if (value) {
        // get_if gives null for a value of another type, where std::get would throw, so an integer
        // falls through to the default.
        if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    }
    return std::string(defaultValue);
}

}  // namespace

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) {
    const auto value = SettingsStore(SettingsRoot::CurrentUser).read(sectionKey(section), key);
    if (value) {
        // Stored text is not converted: "5" saved as text gives defaultValue, not 5.
        if (const auto* number = std::get_if<std::int32_t>(&*value)) return *number;
    }
    return defaultValue;
}

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue) {
    return readText(SettingsRoot::CurrentUser, section, key, defaultValue);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
    // Storing a std::string makes the value text, the type readText looks for.
    return SettingsStore(SettingsRoot::CurrentUser)
        .write(sectionKey(section), key, std::string(value));
}

bool WriteProfileInt(std::string_view section, std::string_view key, int value) {
    // The cast selects the 32-bit integer type that GetProfileInt looks for.
    return SettingsStore(SettingsRoot::CurrentUser)
        .write(sectionKey(section), key, static_cast<std::int32_t>(value));
}

std::vector<std::string> GetProfileValueNames(std::string_view section) {
    return SettingsStore(SettingsRoot::CurrentUser).valueNames(sectionKey(section));
}

bool DeleteProfileValue(std::string_view section, std::string_view key) {
    return SettingsStore(SettingsRoot::CurrentUser).deleteValue(sectionKey(section), key);
}

std::string GetMachineProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) {
    return readText(SettingsRoot::LocalMachine, section, key, defaultValue);
}

// Works from left to right: for "a/b/c" the loop makes "a" and "a/b", and the call after it makes
// the whole path.
bool CreateDirectoryPath(const std::string& path) {
    namespace fs = std::filesystem;
    // With this argument the calls report a file system failure here instead of throwing. The
    // value is not read, since the final is_directory decides the result.
    std::error_code error;
    if (path.empty()) return false;
    if (fs::is_directory(path, error)) return true;
    // Each '/' ends one level; the empty level before a leading '/' is the root, which exists.
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        // A level that already exists just returns false, and the loop goes on to the next one.
        if (slash > 0) fs::create_directory(path.substr(0, slash), error);
    }
    fs::create_directory(path, error);
    return fs::is_directory(path, error);
}
