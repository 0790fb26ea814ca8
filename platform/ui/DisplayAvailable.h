// Whether the programs' windows can be shown: a display (X11 or Wayland) and a platform that
// draws somewhere. Without one a program runs what it can without windows.
#pragma once

#include <cstdlib>
#include <cstring>

namespace qv::ui {

inline bool displayAvailable() {
    auto set = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (const char* platform = std::getenv("QT_QPA_PLATFORM")) {
        if (std::strncmp(platform, "offscreen", 9) == 0 || std::strncmp(platform, "minimal", 7) == 0) return false;
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace qv::ui
