// Handing a file, folder or address to the desktop (its default viewer) or to the printer.
// The programs are found in the environment so that tests and unusual desktops can replace them.
#pragma once

#include "platform/shell/ChildProcess.h"

#include <filesystem>
#include <string>

namespace qv {

// The desktop's opener: $QV_DESKTOP_OPEN when set and not empty, else "xdg-open".
std::string desktopOpener();
// The print command: $QV_PRINT_COMMAND when set and not empty, else "lp".
std::string printCommand();

// Starts [opener, target] in `workingFolder` (when given) and returns at once; the opener
// decides the program by the target's type. A target beginning with '-' is passed as
// "./<target>" so that it cannot be read as an option. Errors: the working folder's reason,
// OutOfMemory, or NoOpener when the opener itself could not be started; FileNotFound for an
// empty target.
StartResult openWithDesktop(const std::string& target, const std::filesystem::path& workingFolder = {});

// Starts [print command, absolute path of `path`]. Errors as openWithDesktop, NoOpener when the
// print command could not be started. Whether `path` exists is the caller's check.
StartResult printDocument(const std::filesystem::path& path);

}  // namespace qv
