// The current user's home, data and configuration folders, looked up one way for every
// program of the suite, so that they agree on where the user's files are.
#pragma once

#include <filesystem>

namespace qv {

// $HOME; the home folder of the account running the program when HOME is unset or empty.
// Empty when HOME is not an absolute path or no home is known: never a shared folder in its
// place, since the user's files hold patients' data.
std::filesystem::path homeFolder();
// $XDG_DATA_HOME when it is absolute (the XDG rules say a relative one is to be ignored), else
// ~/.local/share; empty without a home folder.
std::filesystem::path userDataFolder();
// $XDG_CONFIG_HOME when it is absolute, else ~/.config; empty without a home folder.
std::filesystem::path userConfigFolder();

}  // namespace qv
