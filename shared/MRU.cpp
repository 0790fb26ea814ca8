// CMRU over the settings store.
#include "shared/MRU.h"

#include "platform/messages/MessageService.h"
#include "platform/settings/SettingsStore.h"

#include <errno.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

namespace {

std::optional<qv::SettingsRoot> recentListRoot(std::uint32_t rootKey) {
    switch (rootKey) {
        case kCurrentUserRootKey:
        case kLocalMachineRootKey: return qv::SettingsRoot::CurrentUser;
        default: return std::nullopt;  // as a key the registry refuses to open
    }
}

std::string positionName(const std::string& prefix, int position) {
    return prefix + std::to_string(position);
}

}  // namespace

CMRU::CMRU()
    // The program's title is the name it was started under.
    : m_registryPath(std::string("SOFTWARE\\") + program_invocation_short_name),
      m_menuItems(static_cast<std::size_t>(m_maxMRUItems)) {}

std::string CMRU::KeyPath() const {
    return m_subKey.empty() ? m_registryPath : m_registryPath + "\\" + m_subKey;
}

void CMRU::GetMRUList() {
    try {
        if (!m_listBox) return;
        const std::string keyPath = KeyPath();
        std::vector<std::string> files;
        for (int i = 1; i <= m_maxMRUItems; ++i) {
            std::string file = RegistryGetKeyValue(m_rootKey, keyPath, positionName(m_prefix, i));
            if (!file.empty()) files.push_back(std::move(file));
        }
        m_listBox->Clear();
        for (const std::string& file : files) m_listBox->AddItem(file);
    } catch (const std::exception& error) {
        qv::showMemberError("GetMRUList", error);
    }
}

void CMRU::SetMRUList(const std::string& strNewFile, const std::string& strTagValue) {
    try {
        const std::string keyPath = KeyPath();
        if (!strNewFile.empty()) {
            std::vector<std::string> files{strNewFile};
            std::vector<std::string> tags{strTagValue};
            // The last position that held a file: a stale copy there must not survive the write.
            int lastStored = 0;
            for (int i = 1; i <= m_maxMRUItems; ++i) {
                std::string file = RegistryGetKeyValue(m_rootKey, keyPath, positionName(m_prefix, i));
                if (file.empty()) continue;
                lastStored = i;
                // File names on Linux differ by letter case, so only the same name is dropped.
                if (file == strNewFile) continue;
                files.push_back(std::move(file));
                tags.push_back(RegistryGetKeyValue(m_rootKey, keyPath, positionName(m_tagPrefix, i)));
            }
            const int written = std::min<int>(static_cast<int>(files.size()), m_maxMRUItems);
            for (int i = 1; i <= written; ++i) {
                RegistrySetKeyValue(m_rootKey, keyPath, positionName(m_prefix, i), files[i - 1]);
                RegistrySetKeyValue(m_rootKey, keyPath, positionName(m_tagPrefix, i), tags[i - 1]);
            }
            // Positions after the last one written held only gaps or entries now listed above
            // (or the new file itself); emptying them keeps a file from showing twice.
            for (int i = written + 1; i <= lastStored; ++i) {
                RegistrySetKeyValue(m_rootKey, keyPath, positionName(m_prefix, i), "");
                RegistrySetKeyValue(m_rootKey, keyPath, positionName(m_tagPrefix, i), "");
            }
        } else {
            for (int i = 1; i <= m_maxMRUItems; ++i) {
                RegistrySetKeyValue(m_rootKey, keyPath, positionName(m_prefix, i), "");
                RegistrySetKeyValue(m_rootKey, keyPath, positionName(m_tagPrefix, i), "");
            }
        }
        GetMRUList();
    } catch (const std::exception& error) {
        qv::showMemberError("SetMRUList", error);
    }
}

void CMRU::MaxMRUItems(std::int16_t intValue) {
    m_maxMRUItems = intValue;
    try {
        if (intValue < 1) throw std::out_of_range("Subscript out of range");
        m_menuItems.resize(static_cast<std::size_t>(intValue));
    } catch (const std::exception& error) {
        qv::showMemberError("MaxMRUItems", error);
    }
}

std::shared_ptr<CMRU::MenuEntry> CMRU::MenuItem(std::int16_t intIndex) const {
    try {
        if (intIndex < 1 || intIndex > m_maxMRUItems ||
            static_cast<std::size_t>(intIndex) > m_menuItems.size())
            throw std::out_of_range("Subscript out of range");
        return m_menuItems[static_cast<std::size_t>(intIndex) - 1];
    } catch (const std::exception& error) {
        qv::showMemberError("MenuItem", error);
        return nullptr;
    }
}

void CMRU::MenuItem(std::int16_t intIndex, std::shared_ptr<MenuEntry> mnuValue) {
    try {
        if (intIndex >= 1 && intIndex <= m_maxMRUItems &&
            static_cast<std::size_t>(intIndex) <= m_menuItems.size())
            m_menuItems[static_cast<std::size_t>(intIndex) - 1] = std::move(mnuValue);
    } catch (const std::exception& error) {
        qv::showMemberError("MenuItem", error);
    }
}

std::string CMRU::RegistryGetKeyValue(std::uint32_t rootKey, const std::string& keyPath,
                                      const std::string& valueName) {
    try {
        const auto root = recentListRoot(rootKey);
        if (!root) return {};
        const auto stored = qv::SettingsStore(*root).read(keyPath, valueName);
        const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
        if (!text) return {};
        return text->substr(0, text->find('\0'));
    } catch (const std::exception& error) {
        qv::showMemberError("RegistryGetKeyValue", error);
        return {};
    }
}

void CMRU::RegistrySetKeyValue(std::uint32_t rootKey, const std::string& keyPath,
                               const std::string& valueName, const std::string& value) {
    try {
        const auto root = recentListRoot(rootKey);
        // As with the registry, a refused write is not reported: the list stays as it was.
        if (root) qv::SettingsStore(*root).write(keyPath, valueName, value);
    } catch (const std::exception& error) {
        qv::showMemberError("RegistrySetKeyValue", error);
    }
}
