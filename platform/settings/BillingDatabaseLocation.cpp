// The billing database's path from the settings, or the main program's first-start default.
#include "platform/settings/BillingDatabaseLocation.h"

#include "platform/settings/SettingsStore.h"
#include "platform/settings/UserFolders.h"

#include <string>
#include <variant>

namespace qv {

namespace fs = std::filesystem;

fs::path defaultBillingDatabasePath() {
    const fs::path data = userDataFolder();
    // Without the check, an empty folder would yield a relative path, resolved against the working
    // directory.
    return data.empty() ? fs::path() : data / "orvel-suite" / "Quorvia" / "QvData.mdb";
}

std::optional<fs::path> configuredBillingDatabasePath() {
    const auto value = SettingsStore(SettingsRoot::CurrentUser).read(kBillingDatabaseKey, kBillingDatabaseValue);
    if (!value) return std::nullopt;
    // get_if gives null when the setting holds another type than text, which then counts as not
    // configured.
    const std::string* text = std::get_if<std::string>(&*value);
    if (text == nullptr || text->empty()) return std::nullopt;
    return fs::path(*text);
}

SettingsKeyParts billingDatabaseKeyParts() {
    std::string_view rest = kBillingDatabaseKey;
    const auto next = [&rest] {
        const std::size_t separator = rest.find('\\');
        const std::string_view part = rest.substr(0, separator);
        // The last part has no separator; npos + 1 would wrap to 0 and hand out the same text
        // again.
        rest = separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
        return part;
    };
    SettingsKeyParts parts;
    // Each call consumes one part, so the order is fixed: "SOFTWARE", "Orvel Consulting",
    // "Quorvia", and "Defaults" remains as the section. The views point into the constant's static
    // text and stay valid after the return.
    parts.mainBranch = next();
    parts.regBase = next();
    parts.program = next();
    parts.section = rest;
    return parts;
}

fs::path billingDatabasePath() {
    // A configured path wins even when no file exists there.
    if (std::optional<fs::path> configured = configuredBillingDatabasePath()) return *configured;
    return defaultBillingDatabasePath();
}

}  // namespace qv
