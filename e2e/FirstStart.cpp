// quorvia_first_start: the main program's start-up and shut-down, exactly as the quorvia program
// runs them, without the event loop in between; for the end-to-end tests, which need the
// database a first start makes and a program that ends on its own. The windows start-up may
// ask through are answered as a user who closes them would: no tip, no follow-up, no log-in, no
// other database. The first run's setup wizard is the real window: its pages are named on the error
// stream, then it is cancelled. Messages go to the error stream. Exit status 0 when start-up
// succeeded.
#include "platform/messages/ConsoleMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/admin/ProgramSetup.h"
#include "quorvia/controls/ExtMessageBox.h"
#include "quorvia/frame/DatabaseLocator.h"
#include "quorvia/frame/PellimarApp.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <iostream>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// Walks the shown wizard from its first page to its second and cancels it, naming each page.
void walkAndCancelSetupWizard() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* wizard = qobject_cast<CProgramSetupWizard*>(window);
        if (wizard == nullptr || !wizard->isVisible()) continue;
        std::cerr << "Setup wizard \"" << wizard->windowTitle().toStdString() << "\": "
                  << wizard->currentPage()->windowTitle().toStdString();
        qv::ui::findControl<QPushButton>(wizard, CProgramSetupWizard::kNext)->click();
        std::cerr << ", " << wizard->currentPage()->windowTitle().toStdString() << "; cancelled\n";
        qv::ui::findControl<QPushButton>(wizard, CProgramSetupWizard::kCancel)->click();
        return;
    }
    // Nothing to walk: whatever is open is closed, so that start-up goes on.
    std::cerr << "Setup wizard not shown\n";
    QApplication::closeAllWindows();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvia"));
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());

    StartupUi ui = DefaultStartupUi();
    ui.userLogin = [] { return std::optional<std::pair<std::string, std::string>>(); };
    ui.askPassword = [](const std::string&) { return std::optional<std::string>(); };
    ui.followupQuestion = [](const std::string&) { return IDNO; };
    ui.tipAtStartup = [](QWidget*) {};
    ui.programSetup = [wizard = ui.programSetup](QWidget* parent) {
        QTimer::singleShot(0, walkAndCancelSetupWizard);
        wizard(parent);
    };
    SetStartupUi(ui);
    DatabaseLocatorUi locator;
    locator.askChangeLocation = [](const std::string&) { return false; };
    locator.chooseFile = [] { return std::optional<std::string>(); };
    SetDatabaseLocatorUi(locator);

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    CPellimarApp program(arguments);
    const bool started = program.InitInstance();
    const int exitCode = program.ExitInstance();
    return started && exitCode == 0 ? 0 : 1;
}
