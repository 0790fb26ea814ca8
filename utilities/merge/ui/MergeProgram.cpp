// The whole run of Fennick or Brenlow: --help, the database password, the exclusive open of the
// database, the window.
#include "utilities/merge/ui/MergeProgram.h"

#include "platform/settings/DatabasePassword.h"
#include "platform/types/TextScan.h"
#include "platform/ui/QtMessageService.h"
#include "shared/ui/PasswordDlg.h"
#include "utilities/merge/core/MergeDatabase.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Help and the refusal of a password typed on the command line return before QApplication exists,
// so neither needs a display. The order after that is fixed: merge::Main reports through the
// message service and opens the database that the window's constructor already queries.
int MergeProgramMain(int argc, char* argv[], const MergeWindowSetup& setup, const char* what) {
    // Before anything else runs, so that nothing this program starts inherits it.
    qv::takeDatabasePasswordFromEnvironment();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            const std::string program = qv::textscan::asciiLowered(setup.title);
            std::printf("Usage: %s [DBPassword -]\n\n"
                        "Works on the billing database the main program uses (its Defaults/Database\n"
                        "setting), held for its use alone while the window is open: it\n%s\n%s",
                        program.c_str(), what, qv::kDatabasePasswordUsage);
            return 0;
        }
    }
    // With an argc of 0 the range is empty instead of starting behind its own end.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (qv::takeDatabasePasswordFromArguments(arguments, std::cin) == qv::PasswordArgument::OnCommandLine) {
        return qv::refusePasswordOnCommandLine(qv::textscan::asciiLowered(setup.title));
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(setup.title));
    // Installed before merge::Main so that a failed open can be shown to the user, and after
    // QApplication, which Qt's widgets need.
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    InstallDatabasePasswordPrompt();
    if (!merge::Main(setup.title)) return 1;
    frmMerge window(setup);
    window.show();
    window.SetDatabaseFile(merge::gDatabasePath());
    return QApplication::exec();
}
