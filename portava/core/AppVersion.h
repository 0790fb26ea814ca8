// Portava's version; the main window's title shows the major number and the revision.
#pragma once

#include <string>

namespace portava {

inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 0;

// "Portava - Version 1.0": the minor number is not shown.
inline std::string WindowTitle(int major = VersionMajor, int revision = VersionRevision) {
    return "Portava - Version " + std::to_string(major) + "." + std::to_string(revision);
}

}  // namespace portava
