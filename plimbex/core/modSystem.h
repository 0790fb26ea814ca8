// System helpers of the library: an INI value, a text value of the settings store, the folder for
// application data, and temporary keys for objects not yet stored.
#pragma once

#include "platform/settings/SettingsStore.h"

#include <string>

namespace modSystem {

// The value of Key in [Section] of an INI file, at most 254 characters; empty when the file,
// section or value is missing.
std::string ReadIniString(const std::string& FileName, const std::string& Section, const std::string& Key);
// A text value of the settings store, blanks trimmed; empty when the key or value is missing
// or the value is not text.
std::string ReadRegistryString(qv::SettingsRoot Root, const std::string& SubKey, const std::string& ValueName);
// Where the library keeps its data: the user's data folder ($XDG_DATA_HOME, else ~/.local/share);
// empty when there is none.
std::string GetCommonAppDataFolder();
// "Pending1", "Pending2", ... per thread; raises ComError 6 (overflow) after 2,147,483,647 keys.
std::string NextPendingID();

}  // namespace modSystem
