// Runs Vaultry's clearing of locks or its compact on the database its start paths name, as the
// main dialog's Next does, for the end-to-end tests: the program itself is a dialog only.
// Messages go to the error stream. Exit status 0 when the operation was done.
#include "platform/messages/ConsoleMessageService.h"
#include "utilities/vaultry/core/CompactRepair.h"
#include "utilities/vaultry/core/VaultryDatabase.h"

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    const std::string operation = argc == 2 ? argv[1] : "";
    const vaultry::StartPaths paths = vaultry::ReadStartPaths();
    if (operation == "clear") return vaultry::ClearRecordLocks(paths.databasePath) ? 0 : 1;
    if (operation == "compact") {
        const auto status = [](const std::string& text) { std::cout << text << "\n"; };
        return vaultry::CompactAndRepair(paths.databasePath, status) ? 0 : 1;
    }
    std::cerr << "Usage: vaultry_driver clear|compact\n";
    return 2;
}
