// Test helper for every test program that needs a current billing database: one is made per
// test program (every upgrade step takes seconds) and each test works on a copy of its own.
#pragma once

#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/UpdateDB.h"

#include <filesystem>

namespace qv::test {

// The database an installation makes, made at the first call of the process and removed when
// the process ends. Tests never open it: they copy it with copyInstalledDatabase.
inline const std::filesystem::path& installedDatabase() {
    static const TempFolder folder("qv-installed");
    static const std::filesystem::path made = [] {
        // The steps may note profile values and tell the user things: none of it reaches the test.
        SettingsSandbox quiet;
        const std::filesystem::path file = folder.file("installed.db");
        CreateInstalledDatabase(file);
        return file;
    }();
    return made;
}

// A fresh copy of the installed database at `path`, which must not exist yet.
inline void copyInstalledDatabase(const std::filesystem::path& path) {
    std::filesystem::copy_file(installedDatabase(), path);
}

}  // namespace qv::test
