// qvlink: links billing patients and payers to the customers of the accounting company file and
// copies them between the two. Exit status 0 when the main window was closed normally, 1 when
// start-up refused to go on (no billing database, one that cannot be opened or is too old), 2
// when there is no display for the main window or a password was written on the command line.
#include "platform/messages/ConsoleMessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/ui/DisplayAvailable.h"
#include "platform/ui/QtMessageService.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/ui/QvLinkStartup.h"
#include "shared/ui/PasswordDlg.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // Taken before anything else runs, so nothing this program starts inherits it.
    qv::takeDatabasePasswordFromEnvironment();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: qvlink [DBPassword -]\n\n"
                        "Links the Quorvia billing database's patients and payers to the customers of the\n"
                        "QuickBooks company file, and copies them between the two.\n"
                        "The billing database is the one Quorvia uses (its \"Database\" setting).\n"
                        "A password-protected one takes its password from the environment variable\n"
                        "%s, or with \"DBPassword -\" (also /DBPassword, any letter case) from\n"
                        "the first line of standard input;\n"
                        "with a display the program asks for it when neither gave the right one.\n\n"
                        "Without a display the start-up checks and the first connection attempt run with\n"
                        "their messages on the console, and the program ends.\n\n"
                        "Exit status: 0 when the main window was closed, 1 when start-up ended the program\n"
                        "(no billing database, one that cannot be opened, or one too old for QvLink),\n"
                        "2 when there is no display for the main window or a password was written on the\n"
                        "command line.\n",
                        qv::kDatabasePasswordVariable);
            return 0;
        }
    }
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (qv::takeDatabasePasswordFromArguments(arguments, std::cin) == qv::PasswordArgument::OnCommandLine) {
        return qv::refusePasswordOnCommandLine("qvlink");
    }
    const bool display = qv::ui::displayAvailable();
    // The start-up checks build their windows without showing them; with no display at all Qt
    // would end the program before they run, so they are drawn nowhere instead.
    if (!display && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QvLink"));
    if (display) {
        qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
        InstallDatabasePasswordPrompt();
    } else {
        qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    }
    auto pump = [] { QApplication::processEvents(); };
    // Nothing is on screen to keep the splash up for without a display.
    auto time = std::make_shared<std::time_t>(0);
    const modUtilities::WaitClock clock =
        display ? modUtilities::SystemClock(pump) : modUtilities::WaitClock{[time] { return (*time)++; }, pump};
    auto window = StartQvLink(clock);
    if (!window) return 1;
    int status = 2;
    if (display) {
        status = application.exec();
    } else {
        // The first activation: the connection attempt, then the end.
        QApplication::processEvents();
        std::fprintf(stderr, "qvlink: the main window needs a display.\n");
    }
    // The accounting connection goes while the library is whole, never among the statics at exit.
    gQBConnection().reset();
    return status;
}
