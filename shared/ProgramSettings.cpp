// CProgramSettings over the settings store.
#include "shared/ProgramSettings.h"

#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "platform/settings/SettingsStore.h"

#include <exception>
#include <optional>

namespace {

// An unknown root yields nullopt rather than an error: reads then find nothing, writes do nothing
// and KeyExists answers false, all without a message.
std::optional<qv::SettingsRoot> storeRoot(std::uint32_t rootKey) {
    switch (rootKey) {
        case kCurrentUserRootKey: return qv::SettingsRoot::CurrentUser;
        case kLocalMachineRootKey: return qv::SettingsRoot::LocalMachine;
        default: return std::nullopt;  // as a key the registry refuses to open
    }
}

}  // namespace

std::string CProgramSettings::KeyPath() const {
    // The three separators are present whatever the parts hold, so path is never empty and back()
    // below is valid. With RegBase "A", Program "B" and the default other parts the result is
    // SOFTWARE\A\B\Settings; with an empty Section it is SOFTWARE\A\B.
    std::string path = mainBranch_ + "\\" + regBase_ + "\\" + program_ + "\\" + section_;
    // Only the one separator an empty Section leaves is dropped; doubled ones stay as they are.
    if (path.back() == '\\') path.pop_back();
    return path;
}

std::string CProgramSettings::ReadEntry(const std::string& strEntry,
                                        const std::string& strDefault) const {
    try {
        // GetKeyValue shows a store failure under its own name and returns an empty variant, so
        // such a failure ends in strDefault. The handler below sees only what is thrown outside
        // that call's own try, and it returns empty text instead of strDefault.
        const KeyValue value = GetKeyValue(rootKey_, KeyPath(), strEntry);
        std::string text;
        if (const auto* stored = std::get_if<std::string>(&value))
            text = *stored;
        else if (const auto* number = std::get_if<std::int32_t>(&value))
            text = std::to_string(*number);
        // A missing value and a stored empty text both leave text empty and give the default; a
        // stored integer 0 becomes "0" and is returned as such.
        return text.empty() ? strDefault : text;
    } catch (const std::exception& error) {
        qv::showMemberError("ReadEntry", error);
        return {};
    }
}

void CProgramSettings::WriteEntry(const std::string& strEntry, const std::string& strValue) const {
    try {
        SetKeyValue(rootKey_, KeyPath(), strEntry, strValue);
    } catch (const std::exception& error) {
        qv::showMemberError("WriteEntry", error);
    }
}

bool CProgramSettings::KeyExists() const {
    try {
        const auto root = storeRoot(rootKey_);
        // The root is tested first because dereferencing an empty optional is undefined.
        return root && qv::SettingsStore(*root).keyExists(KeyPath());
    } catch (const std::exception& error) {
        qv::showMemberError("KeyExists", error);
        return false;
    }
}

CProgramSettings::KeyValue CProgramSettings::GetKeyValue(std::uint32_t rootKey,
                                                         const std::string& keyPath,
                                                         const std::string& valueName) {
    try {
        const auto root = storeRoot(rootKey);
        if (!root) return {};
        const auto stored = qv::SettingsStore(*root).read(keyPath, valueName);
        if (!stored) return {};
        if (const auto* number = std::get_if<std::int32_t>(&*stored)) return *number;
        return std::get<std::string>(*stored);
    } catch (const std::exception& error) {
        qv::showMemberError("GetKeyValue", error);
        return {};
    }
}

void CProgramSettings::SetKeyValue(std::uint32_t rootKey, const std::string& keyPath,
                                   const std::string& valueName, const std::string& value) {
    try {
        const auto root = storeRoot(rootKey);
        // The registry's callers never looked at the result of a write; neither do we.
        if (root) qv::SettingsStore(*root).write(keyPath, valueName, value);
    } catch (const std::exception& error) {
        qv::showMemberError("SetKeyValue", error);
    }
}

// All five parts are set, so none of the class defaults (machine root, SOFTWARE, Settings)
// remains. The result holds its own copies of the key parts, and no value is read until a caller
// asks for one.
CProgramSettings MainProgramDefaults() {
    const qv::SettingsKeyParts key = qv::billingDatabaseKeyParts();
    CProgramSettings settings;
    settings.RootKey(kCurrentUserRootKey);
    settings.MainBranch(std::string(key.mainBranch));
    settings.RegBase(std::string(key.regBase));
    settings.Program(std::string(key.program));
    settings.Section(std::string(key.section));
    return settings;
}
