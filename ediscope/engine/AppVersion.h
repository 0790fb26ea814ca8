// The analyzer's version and the titles built from it: messages are titled
// "EDI Ediscope - Version " with major, minor and revision; the report names major and revision.
#pragma once

#include <string>

namespace ediscope {

inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 0;

// "1.0.0"
inline std::string VersionText() {
    return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." + std::to_string(VersionRevision);
}
// The title of the analyzer's message boxes: "EDI Ediscope - Version 1.0.0".
inline std::string ProgramVersionTitle() { return "EDI Ediscope - Version " + VersionText(); }
// The short program title of completion and notice messages.
inline std::string ProgramTitle() { return "EDI Ediscope"; }

}  // namespace ediscope
