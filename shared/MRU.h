// CMRU: a list of recently used files, most recent first, kept in numbered values of one
// settings key ("MRU1", "MRUTag1", ...) and shown in a bound list box.
// Nothing is cached: every call reads all positions again, so the list outlives the program
// and another program's changes show at the next read.
#pragma once

#include "shared/SettingsRootKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CMRU {
public:
    // What CMRU needs of a list box; a window adapts its own list widget to it.
    class ListBox {
    public:
        virtual ~ListBox() = default;
        virtual void Clear() = 0;
        virtual void AddItem(const std::string& text) = 0;
    };
    // A menu item a caller attaches to a position; the list operations neither read nor fill it.
    class MenuEntry {
    public:
        virtual ~MenuEntry() = default;
    };

    CMRU();

    // Refills the bound list box with the stored files in position order, skipping free
    // (missing, empty or non-text) positions. Does nothing when no list box is bound.
    void GetMRUList();
    // Puts strNewFile with its tag at position 1, followed by the other stored files in their
    // order; an equal stored entry is dropped, and entries beyond MaxMRUItems fall off. An
    // empty strNewFile empties every position instead. Then refills the list box.
    void SetMRUList(const std::string& strNewFile, const std::string& strTagValue);

    // kCurrentUserRootKey and kLocalMachineRootKey both keep the list in the
    // current user's settings: an ordinary user cannot write the machine's, and the list holds
    // the user's own file names. Any other root reads as empty and is never written.
    std::uint32_t RootKey() const { return m_rootKey; }
    void RootKey(std::uint32_t eValue) { m_rootKey = eValue; }
    // The key is RegistryPath, followed by "\" and SubKey when SubKey is not empty.
    const std::string& RegistryPath() const { return m_registryPath; }
    void RegistryPath(const std::string& strValue) { m_registryPath = strValue; }
    const std::string& SubKey() const { return m_subKey; }
    void SubKey(const std::string& strValue) { m_subKey = strValue; }
    // Value-name prefixes of the files and the tags; value names ignore letter case.
    const std::string& Prefix() const { return m_prefix; }
    void Prefix(const std::string& strValue) { m_prefix = strValue; }
    const std::string& TagPrefix() const { return m_tagPrefix; }
    void TagPrefix(const std::string& strValue) { m_tagPrefix = strValue; }

    // The number of positions. Setting it resizes the menu-item positions, keeping the items
    // at positions that remain; a value below 1 is kept (the list then has no positions) and
    // is reported as "Error: 9. Subscript out of range" titled "MaxMRUItems".
    std::int16_t MaxMRUItems() const { return m_maxMRUItems; }
    void MaxMRUItems(std::int16_t intValue);

    const std::shared_ptr<ListBox>& ListBoxObject() const { return m_listBox; }
    void ListBoxObject(std::shared_ptr<ListBox> lstValue) { m_listBox = std::move(lstValue); }

    // The item at a position from 1 to MaxMRUItems (none when nothing was stored). Reading any
    // other position is reported, titled "MenuItem", and gives none; setting one is ignored.
    std::shared_ptr<MenuEntry> MenuItem(std::int16_t intIndex) const;
    void MenuItem(std::int16_t intIndex, std::shared_ptr<MenuEntry> mnuValue);

private:
    std::string KeyPath() const;
    // The stored text up to its first NUL; empty when the value is missing or not a text.
    static std::string RegistryGetKeyValue(std::uint32_t rootKey, const std::string& keyPath,
                                           const std::string& valueName);
    // Stores a text value, creating the key; a refused write leaves the stored value as it was.
    static void RegistrySetKeyValue(std::uint32_t rootKey, const std::string& keyPath,
                                    const std::string& valueName, const std::string& value);

    std::uint32_t m_rootKey = kLocalMachineRootKey;
    std::string m_registryPath;
    std::string m_subKey;
    std::string m_prefix = "MRU";
    std::string m_tagPrefix = "MRUTAG";
    std::int16_t m_maxMRUItems = 4;
    std::shared_ptr<ListBox> m_listBox;
    std::vector<std::shared_ptr<MenuEntry>> m_menuItems;  // position i at index i - 1
};
