// The user's folders from the environment and the account database.
#include "platform/settings/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qv {

namespace fs = std::filesystem;

namespace {

fs::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
}

// The XDG folder named by the variable, else the home folder's sub-folder.
fs::path xdgFolder(const char* variable, const char* underHome) {
    if (fs::path folder = absoluteVariable(variable); !folder.empty()) return folder;
    const fs::path home = homeFolder();
    return home.empty() ? fs::path() : home / underHome;
}

}  // namespace

fs::path homeFolder() {
    // A HOME that is set but not absolute names no folder we could trust with the user's files.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home[0] == '/' ? fs::path(home) : fs::path();
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

fs::path userDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

fs::path userConfigFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace qv
