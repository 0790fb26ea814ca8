// quorvia_first_start: the main program's start-up and shut-down, exactly as the quorvia program
// runs them, without the event loop in between; for the end-to-end tests, which need the
// database a first start makes and a program that ends on its own. The windows start-up may
// ask through are answered as a user who closes them would: no tip, no follow-up, no log-in, no
// other database. Messages go to the error stream. Exit status 0 when start-up succeeded.
#include "platform/messages/ConsoleMessageService.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/frame/DatabaseLocator.h"
#include "quorvia/frame/PellimarApp.h"

#include <QApplication>

#include <memory>
#include <optional>
#include <string>
#include <utility>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvia"));
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());

    StartupUi ui = DefaultStartupUi();
    ui.userLogin = [] { return std::optional<std::pair<std::string, std::string>>(); };
    ui.askPassword = [](const std::string&) { return std::optional<std::string>(); };
    ui.followupQuestion = [](const std::string&) { return IDNO; };
    ui.tipAtStartup = [](QWidget*) {};
    SetStartupUi(ui);
    DatabaseLocatorUi locator;
    locator.askChangeLocation = [](const std::string&) { return false; };
    locator.chooseFile = [] { return std::optional<std::string>(); };
    locator.askPassword = [](const std::string&) { return std::optional<std::string>(); };
    SetDatabaseLocatorUi(locator);

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    CPellimarApp program(arguments);
    const bool started = program.InitInstance();
    const int exitCode = program.ExitInstance();
    return started && exitCode == 0 ? 0 : 1;
}
