// The main program's profile: its per-user settings under
// "Software\Orvel Consulting\Quorvia\<section>" of the current user's settings store, and the
// routine that makes a folder path. Every caller passes its own default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The default when the value is missing or is stored as text.
int GetProfileInt(std::string_view section, std::string_view key, int defaultValue);
// The stored text, also when it is empty; the default when the value is missing or is stored
// as an integer.
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue = {});
// Both store the value (creating the section when needed) and say whether that worked.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
bool WriteProfileInt(std::string_view section, std::string_view key, int value);
// The names of the section's values in stored order (none when it is missing), and the removal of
// one value (true when it existed and is gone).
std::vector<std::string> GetProfileValueNames(std::string_view section);
bool DeleteProfileValue(std::string_view section, std::string_view key);

// The machine-wide text at the same place (local-machine root), which the first run copies
// into the user's profile; same rules as GetProfileString.
std::string GetMachineProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue = {});

// Creates each missing folder of the path in order, from the top; true when the whole path
// names a folder afterwards. Single failures are not reported: only the result counts.
bool CreateDirectoryPath(const std::string& path);
