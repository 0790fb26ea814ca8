// A benchmark run's own folders: private settings, data and runtime folders under the run's
// folder, and Qt offscreen, so a run never touches the user's. Each is a RunFolder, removed
// however the run ends.
#pragma once

#include "bench/RunFolder.h"
#include "platform/messages/MessageService.h"
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/db/UpdateDB.h"

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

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

// The settings, data and runtime folders the billing programs read and write.
inline void usePrivateProgramFolders(const std::filesystem::path& folder) {
    usePrivateFolders(folder, {"QV_USER_SETTINGS_DIR", "QV_MACHINE_SETTINGS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                               "XDG_RUNTIME_DIR"});
}

// The folder of a benchmark of the billing programs, removed at the run's end: the programs'
// folders point into it, and every message is recorded, a question taking its default answer, so
// nothing waits for a user.
class Workspace : public RunFolder {
public:
    explicit Workspace(const std::string& prefix) : RunFolder(prefix) {
        usePrivateProgramFolders(path());
        qv::installMessageService(std::make_shared<qv::RecordingMessageService>());
    }

    // A billing database as the installer leaves it, made in this folder under `name`.
    std::filesystem::path installDatabase(const std::string& name) const {
        const std::filesystem::path database = file(name);
        CreateInstalledDatabase(database);
        return database;
    }
};

// Benchmarks of the accounting-link library, which writes its log under the user's data folder
// and reads settings: both pointed at a private folder for the life of the object.
class LibraryFolders {
public:
    explicit LibraryFolders(const char* prefix) : folder_(prefix) {
        ::setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
        ::setenv("QV_USER_SETTINGS_DIR", folder_.file("user").c_str(), 1);
        ::setenv("QV_MACHINE_SETTINGS_DIR", folder_.file("machine").c_str(), 1);
    }

private:
    RunFolder folder_;
};

}  // namespace qv::bench
