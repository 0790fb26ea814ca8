// Test helper for every test program that needs a current billing database: one is made per test
// run (every upgrade step takes seconds) and each test works on a copy of its own.
#pragma once

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/UpdateDB.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace qv::test {

// Makes at `file` the database an installation makes. The steps may note profile values and tell
// the user things: none of it reaches the caller's settings.
inline void makeInstalledDatabase(const std::filesystem::path& file) {
    SettingsSandbox quiet;
    CreateInstalledDatabase(file);
}

// The database an installation makes. Under CTest it is made once for the whole run, by the
// fixture test quorvia_installed_database, and named by QV_INSTALLED_DATABASE; a test program run
// by itself makes its own at the first call, removed when the process ends. Tests never open it:
// they copy it with copyInstalledDatabase.
inline const std::filesystem::path& installedDatabase() {
    static const std::filesystem::path made = [] {
        std::error_code ignored;
        if (const char* shared = std::getenv("QV_INSTALLED_DATABASE");
            shared != nullptr && std::filesystem::is_regular_file(shared, ignored)) {
            return std::filesystem::path(shared);
        }
        static const TempFolder folder("qv-installed");
        const std::filesystem::path file = folder.file("installed.db");
        makeInstalledDatabase(file);
        return file;
    }();
    return made;
}

// A fresh copy of the installed database at `path`, which must not exist yet.
inline void copyInstalledDatabase(const std::filesystem::path& path) {
    std::filesystem::copy_file(installedDatabase(), path);
}

// A fresh copy at `path` (which must not exist yet) of a database made once for the test program:
// the installed database changed by `prepare`, which is given its path, and kept under `name`
// (one name for one preparation). For the cases of a table that each start from the same data.
inline void copyPreparedDatabase(const std::string& name, const std::function<void(const std::filesystem::path&)>& prepare,
                                 const std::filesystem::path& path) {
    static const TempFolder folder("qv-prepared");
    const std::filesystem::path prepared = folder.file(name);
    if (!std::filesystem::exists(prepared)) {
        // Made under another name, so that one a failure left half-made is never copied.
        const std::filesystem::path making = folder.file(name + ".making");
        std::filesystem::remove(making);
        copyInstalledDatabase(making);
        prepare(making);
        std::filesystem::rename(making, prepared);
    }
    std::filesystem::copy_file(prepared, path);
}

}  // namespace qv::test
