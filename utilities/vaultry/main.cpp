// vaultry: backs the billing database up and restores it, compacts and repairs it, clears its
// lock and workstation rows, and sets, changes or removes its password. Started by hand; its
// command line is --help, the database password's "DBPassword -" and "/ChangePassword".
#include "platform/messages/ConsoleMessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/types/TextScan.h"
#include "platform/ui/QtMessageService.h"
#include "shared/ui/PasswordDlg.h"
#include "utilities/vaultry/core/DatabasePasswordChange.h"
#include "utilities/vaultry/ui/VaultryDlg.h"

#include <QApplication>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The password change of the command line: the passwords on standard input, never in the
// arguments; typed at a terminal, they are not shown.
int changePassword() {
    const std::string path = vaultry::ReadStartPaths().databasePath;
    if (path.empty()) {
        std::fprintf(stderr, "vaultry: there is no billing database to work on: Quorvia's \"Database\" setting is not set.\n");
        return 1;
    }
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    bool asked = false;
    const auto ask = [&](const std::string& what) {
        if (!terminal) return;
        std::cerr << (asked ? "\n" : "") << what << std::flush;
        asked = true;
    };
    const bool done = vaultry::ChangeDatabasePasswordFromInput(path, std::cin, ask, std::cout, std::cerr);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << '\n';
    }
    return done ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before anything else runs, so that nothing this program starts inherits it.
    qv::takeDatabasePasswordFromEnvironment();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: vaultry [DBPassword -]\n"
                        "       vaultry [DBPassword -] /ChangePassword\n\n"
                        "Works on the billing database the main program uses (its Defaults/Database\n"
                        "setting): backs it up into a zip archive and restores it, compacts and\n"
                        "repairs it, clears the patient locks and workstation rows that a crashed\n"
                        "workstation left behind, and sets, changes or removes its password, while no\n"
                        "other program has the database open.\n\n"
                        "  /ChangePassword  sets, changes or removes the database password without a\n"
                        "                   window: standard input gives the old password (only when the\n"
                        "                   database has one and none was given as below), then the new\n"
                        "                   one twice, each on a line of its own; an empty new password\n"
                        "                   removes it. Exit status 0 when the password was changed.\n%s",
                        qv::kDatabasePasswordUsage);
            return 0;
        }
    }
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (qv::takeDatabasePasswordFromArguments(arguments, std::cin) == qv::PasswordArgument::OnCommandLine) {
        return qv::refusePasswordOnCommandLine("vaultry");
    }
    if (arguments.size() == 1) {
        std::string_view argument = arguments[0];
        if (argument.starts_with('/')) argument.remove_prefix(1);
        if (qv::textscan::equalsIgnoringCase(argument, "ChangePassword")) return changePassword();
    }
    // Not repeated: it may be a password typed in the wrong place.
    if (!arguments.empty()) {
        std::fprintf(stderr, "vaultry: that is not a command line of this program; see vaultry --help.\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vaultry"));
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    InstallDatabasePasswordPrompt();
    CVaultryDlg dialog(vaultry::ReadStartPaths());
    dialog.exec();
    return 0;
}
