// ediscope: the X12 analyzer. Without arguments it opens its main window; with a command line
// it analyzes one file, its messages on the error stream, showing the result window of an 835
// or a 278 when a display is there.
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/posting/modWriteToDB.h"
#include "ediscope/ui/AnalyzerWindows.h"
#include "platform/messages/ConsoleMessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/ui/DisplayAvailable.h"
#include "platform/ui/QtMessageService.h"
#include "shared/ui/PasswordDlg.h"

#include <QApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Before any window or thread: the password Quorvia hands over leaves the environment at once.
    qv::takeDatabasePasswordFromEnvironment();
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (modMain::AsksForUsage(arguments)) {
        std::cout << modMain::UsageText();
        return 0;
    }
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    // QApplication takes the program's name alone: the analyzer's switches are its own. It keeps
    // a reference to the count, which must live as long as it does.
    int qtArgc = 1;
    std::unique_ptr<QApplication> application;
    const bool display = qv::ui::displayAvailable();
    if (display) {
        application = std::make_unique<QApplication>(qtArgc, argv);
        modAnalyze::ProgramOptions().ShowViewers = arguments.empty();
        ediscope::ui::InstallAnalyzerWindows(arguments.empty());
    }
    // A command line may run with nobody at the screen (a scheduled check): its messages go to
    // the error stream wherever it runs, and only a result window it opens is shown.
    // Only a person at the windows is asked for the database password; a command line is told.
    if (display && arguments.empty()) {
        qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
        InstallDatabasePasswordPrompt();
    } else {
        qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    }
    return modMain::Main(arguments);
}
