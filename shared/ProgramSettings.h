// CProgramSettings: named text values in one key of the settings store, the key given by a root
// and four path parts, so that every program of the suite can use the same class.
// Nothing is cached: every ReadEntry and WriteEntry goes to the store.
#pragma once

#include "shared/SettingsRootKeys.h"

#include <cstdint>
#include <string>
#include <variant>

class CProgramSettings {
public:
    // The stored text (an integer value as its decimal digits); strDefault when the value is
    // missing, empty, of another type, or the root is not one the store knows.
    std::string ReadEntry(const std::string& strEntry, const std::string& strDefault) const;
    // Stores strValue as text, creating the key; a write the store refuses is lost silently.
    void WriteEntry(const std::string& strEntry, const std::string& strValue) const;
    // Whether the key is there at all, values or none; false for a root the store does not know.
    bool KeyExists() const;

    // kCurrentUserRootKey is the current user's root and kLocalMachineRootKey the machine's.
    std::uint32_t RootKey() const { return rootKey_; }
    void RootKey(std::uint32_t eValue) { rootKey_ = eValue; }
    const std::string& MainBranch() const { return mainBranch_; }
    void MainBranch(const std::string& strValue) { mainBranch_ = strValue; }
    const std::string& RegBase() const { return regBase_; }
    void RegBase(const std::string& strValue) { regBase_ = strValue; }
    const std::string& Program() const { return program_; }
    void Program(const std::string& strValue) { program_ = strValue; }
    const std::string& Section() const { return section_; }
    void Section(const std::string& strValue) { section_ = strValue; }

private:
    using KeyValue = std::variant<std::monostate, std::string, std::int32_t>;

    std::string KeyPath() const;
    static KeyValue GetKeyValue(std::uint32_t rootKey, const std::string& keyPath,
                                const std::string& valueName);
    static void SetKeyValue(std::uint32_t rootKey, const std::string& keyPath,
                            const std::string& valueName, const std::string& value);

    std::uint32_t rootKey_ = kLocalMachineRootKey;
    std::string mainBranch_ = "SOFTWARE";
    std::string regBase_;
    std::string program_;
    std::string section_ = "Settings";
};

// The main program's Defaults of the current user (where the "Database" setting is), which the
// other programs read and write too.
CProgramSettings MainProgramDefaults();
