// The analyzer as the ediscope program runs it without arguments (its main window), with a
// billing clerk at the keyboard, for the end-to-end test of a day's work:
//   ediscope_day_driver <835 file>
// The clerk types the file's path, Analyze; in the 835 window, Apply Payments into Quorvia,
// reads the run's message, closes the 835 window and the program. What the
// clerk is told is written to the output (see WindowScript.h). Exit status: the program's own,
// 3 when a step waited in vain. The database password reaches it as it reaches the analyzer:
// from the environment Quorvia gives the programs it starts, else through the password question.
#include "e2e/WindowScript.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/posting/modWriteToDB.h"
#include "ediscope/ui/AnalyzerWindows.h"
#include "ediscope/ui/frmANSI835Data.h"
#include "ediscope/ui/frmMain.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/ui/QtMessageService.h"
#include "shared/ui/PasswordDlg.h"

#include <QApplication>

#include <iostream>
#include <memory>

namespace {

using namespace e2e;

template <class Window>
WindowScript::Step inWindow(std::function<void(Window*)> work) {
    return [work] {
        auto* window = shownWindow<Window>();
        if (window == nullptr) return false;
        work(window);
        return true;
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ediscope_day_driver <835 file>\n";
        return 2;
    }
    qv::takeDatabasePasswordFromEnvironment();
    const QString remittance = QString::fromLocal8Bit(argv[1]);
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
    InstallDatabasePasswordPrompt();
    ediscope::ui::InstallAnalyzerWindows(true);

    WindowScript script;
    script
        .then("the 835 file typed, Analyze", inWindow<frmMain>([remittance](frmMain* window) {
                  fill(named(window, "txtFileName"), remittance);
                  press(QKeySequence(Qt::ALT | Qt::Key_A));
              }))
        .then("Apply Payments into Quorvia", inWindow<frmANSI835Data>([](frmANSI835Data*) {
                  press(QKeySequence(Qt::ALT | Qt::Key_A));
              }))
        .then("the end of the posting run told", answer(QStringLiteral("Claims posted: ")))
        .then("the 835 window closed", inWindow<frmANSI835Data>([](frmANSI835Data*) {
                  press(QKeySequence(Qt::ALT | Qt::Key_C));
              }))
        .then("the program closed", [] {
            if (shownWindow<frmMain>() == nullptr) return false;
            press(QKeySequence(Qt::ALT | Qt::Key_C));
            return true;
        });
    script.start([] {});
    return modMain::Main({});
}
