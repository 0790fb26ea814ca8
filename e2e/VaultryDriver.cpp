// Runs Vaultry's clearing of locks, its compact, its backup or its restore on the database its
// start paths name, as the dialogs do, for the end-to-end tests: the program itself is a
// dialog only.
// Messages go to the error stream. Exit status 0 when the operation was done.
#include "platform/messages/ConsoleMessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "utilities/vaultry/core/CompactRepair.h"
#include "utilities/vaultry/core/VaultryBackup.h"
#include "utilities/vaultry/core/VaultryDatabase.h"

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    // A protected database's password, as the program takes it; a driver asks nobody.
    qv::takeDatabasePasswordFromEnvironment();
    const std::string operation = argc >= 2 ? argv[1] : "";
    const vaultry::StartPaths paths = vaultry::ReadStartPaths();
    if (operation == "clear") return vaultry::ClearRecordLocks(paths.databasePath) ? 0 : 1;
    if (operation == "compact") {
        const auto status = [](const std::string& text) { std::cout << text << "\n"; };
        return vaultry::CompactAndRepair(paths.databasePath, status) ? 0 : 1;
    }
    // backup <archive>: the Backup Now of the Backup Data dialog, replacing an older archive.
    if (operation == "backup" && argc == 3) {
        if (vaultry::IsDatabaseUnavailable(paths.databasePath)) return 1;
        const vaultry::RunResult run = vaultry::BackUpDatabase(paths.databasePath, paths.autoFillFolder, argv[2], true, nullptr);
        if (!run.ok) std::cerr << run.description << "\n";
        return run.ok ? 0 : 1;
    }
    // restore <archive> <folder>: the Restore Now of the Restore Data dialog.
    if (operation == "restore" && argc == 4) {
        const std::string target = vaultry::RestoreTarget(argv[2], argv[3]);
        if (!target.empty() && vaultry::IsDatabaseUnavailable(target)) return 1;
        const vaultry::RunResult run = vaultry::RestoreDatabase(argv[2], argv[3], nullptr);
        if (!run.ok) std::cerr << run.description << "\n";
        return run.ok ? 0 : 1;
    }
    std::cerr << "Usage: vaultry_driver clear|compact|backup <archive>|restore <archive> <folder>\n";
    return 2;
}
