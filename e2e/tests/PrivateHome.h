// The environment of programs started as a user with only a private home folder and its
// defaults: no settings roots of the test run, a runtime folder of its own, Qt offscreen.
#pragma once

#include "e2e/tests/ScopedVariable.h"

#include <filesystem>
#include <optional>
#include <string>

class PrivateHome {
public:
    // home is the home folder; machine settings and the runtime folder lie under root.
    PrivateHome(const std::filesystem::path& root, const std::filesystem::path& home)
        : home_("HOME", home.string()), machineSettings_("QV_MACHINE_SETTINGS_DIR", (root / "machine").string()),
          runtime_("XDG_RUNTIME_DIR", (root / "run").string()) {}

private:
    ScopedVariable home_;
    ScopedVariable userSettings_{"QV_USER_SETTINGS_DIR", std::nullopt};
    ScopedVariable machineSettings_;
    ScopedVariable config_{"XDG_CONFIG_HOME", std::nullopt};
    ScopedVariable data_{"XDG_DATA_HOME", std::nullopt};
    ScopedVariable runtime_;
    ScopedVariable platform_{"QT_QPA_PLATFORM", std::string("offscreen")};
};
