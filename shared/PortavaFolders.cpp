// The folder Portava picks claim files up from, one definition for it and for the programs that write
// them.
#include "shared/PortavaFolders.h"

#include "platform/settings/UserFolders.h"

std::filesystem::path PortavaClaimsFolder() {
    const std::filesystem::path data = qv::userDataFolder();
    if (data.empty()) return {};
    return data / "Portava" / "claims";
}
