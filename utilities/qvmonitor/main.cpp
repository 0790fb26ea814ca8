// qvmonitor: shows which workstations have the billing database open and the patients they hold
// locked, refreshed on a timer, with the row counts of the database's tables. It only reads.
#include "platform/settings/DatabasePassword.h"
#include "platform/ui/QtMessageService.h"
#include "shared/ui/PasswordDlg.h"
#include "utilities/qvmonitor/ui/frmMain.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // Before anything else runs, so that nothing this program starts inherits it.
    qv::takeDatabasePasswordFromEnvironment();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: qvmonitor [DBPassword -]\n\n"
                        "Shows the workstations that have the billing database open (the main program's\n"
                        "Defaults/Database setting) and the patients each holds locked.\n"
                        "F5 refreshes, F10 exits.\n%s",
                        qv::kDatabasePasswordUsage);
            return 0;
        }
    }
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (qv::takeDatabasePasswordFromArguments(arguments, std::cin) == qv::PasswordArgument::OnCommandLine) {
        return qv::refusePasswordOnCommandLine("qvmonitor");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QvMonitor"));
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    InstallDatabasePasswordPrompt();
    frmMain window;
    window.show();
    return QApplication::exec();
}
