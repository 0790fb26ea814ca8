#include "shared/PortavaFolders.h"

#include "platform/settings/UserFolders.h"

std::filesystem::path PortavaClaimsFolder() {
    const std::filesystem::path data = qv::userDataFolder();
    if (data.empty()) return {};
    return data / "Portava" / "claims";
}
