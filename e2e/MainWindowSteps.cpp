#include "e2e/MainWindowSteps.h"

#include "quorvia/frame/PellimarApp.h"
#include "quorvia/mainview/MainView.h"

#include <QApplication>
#include <QMainWindow>

namespace e2e {

CMainView* mainView() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QMainWindow*>(window) != nullptr) {
            if (auto* view = window->findChild<CMainView*>()) return view;
        }
    }
    return nullptr;
}

WindowScript::Step mainWindowInFront() {
    return [] { return mainView() != nullptr && QApplication::activeModalWidget() == nullptr; };
}

WindowScript::Step menuItem(const QString& menu, const QString& item) {
    return [menu, item] {
        return mainView() != nullptr && chooseMenuItem(qobject_cast<QMainWindow*>(mainView()->window()), menu, item);
    };
}

int runMainProgram(WindowScript& script) {
    script.then("the main window", mainWindowInFront()).act("F10", [] { press(QKeySequence(Qt::Key_F10)); });
    CPellimarApp program({});
    int result = 0;
    // The script starts with the event loop of the first window start-up shows.
    script.start([] {});
    if (program.InitInstance()) result = QApplication::exec();
    const int exitCode = program.ExitInstance();
    return result != 0 ? result : exitCode;
}

}  // namespace e2e
