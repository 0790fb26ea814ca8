#include "e2e/MainWindowSteps.h"

#include "quorvia/frame/PellimarApp.h"
#include "quorvia/mainview/MainView.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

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
        auto* window = qobject_cast<QMainWindow*>(mainView() != nullptr ? mainView()->window() : nullptr);
        if (window == nullptr || QApplication::activeModalWidget() != nullptr) return false;
        QMenu* opened = nullptr;
        for (QAction* action : window->menuBar()->actions()) {
            if (action->menu() != nullptr && QString(action->text()).remove(QLatin1Char('&')) == menu) opened = action->menu();
        }
        if (opened == nullptr) return false;
        const int letter = menu.at(0).toUpper().unicode();
        press(QKeySequence(Qt::ALT | static_cast<Qt::Key>(letter)));
        if (QApplication::activePopupWidget() != opened) {
            // A button of the page may have the same letter: the key then moves the focus among
            // them and the menu, and the next press goes on. Esc only closes another popup, as on
            // a page it throws away what was typed.
            if (QApplication::activePopupWidget() != nullptr) press(QKeySequence(Qt::Key_Escape));
            return false;
        }
        for (int guard = 0; guard < opened->actions().size() * 2; ++guard) {
            QAction* active = opened->activeAction();
            if (active != nullptr && QString(active->text()).remove(QLatin1Char('&')) == item) {
                press(QKeySequence(Qt::Key_Return));
                return true;
            }
            press(QKeySequence(Qt::Key_Down));
        }
        press(QKeySequence(Qt::Key_Escape));
        return false;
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
