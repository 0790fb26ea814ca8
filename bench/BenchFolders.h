// Benchmarks that start the programs' windows: private settings, data and runtime folders
// under the run's own folder, and Qt offscreen, so a run never touches the user's.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>

namespace qv::bench {

inline void usePrivateFolders(const std::filesystem::path& folder, std::initializer_list<const char*> variables) {
    for (const char* name : variables) {
        const std::filesystem::path where = folder / name;
        std::filesystem::create_directories(where);
        std::filesystem::permissions(where, std::filesystem::perms::owner_all);
        ::setenv(name, where.c_str(), 1);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace qv::bench
