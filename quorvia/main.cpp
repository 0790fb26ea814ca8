// The Quorvia program: runs the application object's start-up, the event loop while the main
// frame is open, and its shut-down.
#include "platform/messages/MessageService.h"
#include "shared/ui/PasswordDlg.h"
#include "quorvia/controls/ProgressDlg.h"
#include "quorvia/frame/PellimarApp.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: quorvia [DBPassword <password> | DBPassword -] [CheckDatabase]\n\n"
                        "Starts Quorvia on the database named in the profile (Defaults/Database).\n"
                        "  DBPassword <password>  the database password (also /DBPassword or -DBPassword,\n"
                        "                         in any letter case); a command line is visible to every\n"
                        "                         account on the machine\n"
                        "  DBPassword -           reads the database password from the first line of\n"
                        "                         standard input\n"
                        "  CheckDatabase          check the whole database file for damage before it is used\n"
                        "                         (done anyway after a run that did not end cleanly)\n\n"
                        "The environment variable QUORVIA_DBPASSWORD also gives the database password;\n"
                        "a password on the command line wins over it.\n");
            return 0;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvia"));
    qv::installMessageService(std::make_shared<ProgressDlgMessageService>());
    // A database the program moves to later (Change Database, a restore) is asked its own
    // password at the Enter Password dialog.
    InstallDatabasePasswordPrompt();

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    CPellimarApp program(arguments);
    int result = 0;
    // Shut-down runs whether or not start-up completed.
    if (program.InitInstance()) result = QApplication::exec();
    const int exitCode = program.ExitInstance();
    return result != 0 ? result : exitCode;
}
