// vaultry: backs the billing database up and restores it, compacts and repairs it, and clears
// its lock and workstation rows. Started by hand; it reads no command line but --help and the
// database password's "DBPassword -".
#include "platform/settings/DatabasePassword.h"
#include "platform/ui/QtMessageService.h"
#include "shared/ui/PasswordDlg.h"
#include "utilities/vaultry/ui/VaultryDlg.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: vaultry [DBPassword -]\n\n"
                        "Works on the billing database the main program uses (its Defaults/Database\n"
                        "setting): backs it up into a zip archive and restores it, compacts and\n"
                        "repairs it, and clears the patient locks and workstation rows that a crashed\n"
                        "workstation left behind, while no other program has the database open.\n%s",
                        qv::kDatabasePasswordUsage);
            return 0;
        }
    }
    qv::takeDatabasePasswordFromEnvironment();
    if (qv::takeDatabasePasswordFromArguments(argc, argv, std::cin) == qv::PasswordArgument::OnCommandLine) {
        std::fprintf(stderr, "vaultry: %s\n", qv::passwordOnCommandLineRefusal().c_str());
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vaultry"));
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    InstallDatabasePasswordPrompt();
    CVaultryDlg dialog(vaultry::ReadStartPaths());
    dialog.exec();
    return 0;
}
