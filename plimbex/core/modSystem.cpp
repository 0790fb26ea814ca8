// System helpers. The application-data folder is the user's data folder, not one shared by the
// machine: the library's files belong to the user who runs it.
#include "plimbex/core/modSystem.h"

#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "platform/settings/UserFolders.h"
#include "shared/IniFile.h"

#include <filesystem>
#include <limits>
#include <variant>

namespace modSystem {

std::string ReadIniString(const std::string& FileName, const std::string& Section, const std::string& Key) {
    std::error_code ec;
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec)) return {};
    CIniFile ini;
    ini.SetPath(FileName);
    if (!ini.ReadFile()) return {};
    if (ini.FindSection(Section) < 0 || ini.FindKey(ini.FindSection(Section), Key) < 0) return {};
    std::string value = ini.GetValue(Section, Key);
    // The profile function's buffer held 255 characters with its terminating NUL.
    if (auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
    if (value.size() > 254) value.resize(254);
    return value;
}

std::string ReadRegistryString(qv::SettingsRoot Root, const std::string& SubKey, const std::string& ValueName) {
    auto value = qv::SettingsStore(Root).read(SubKey, ValueName);
    if (!value || !std::holds_alternative<std::string>(*value)) return {};
    std::string text = std::get<std::string>(*value);
    if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string GetCommonAppDataFolder() {
    return qv::userDataFolder().string();
}

std::string NextPendingID() {
    std::int32_t& counter = plimbex::session().pendingCounter;
    if (counter == std::numeric_limits<std::int32_t>::max()) throw plimbex::ComError(6, "Plimbex", "Overflow");
    ++counter;
    return "Pending" + std::to_string(counter);
}

}  // namespace modSystem
