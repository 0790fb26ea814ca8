// The main frame: fixed size, caption "Quorvia" only, File and Help menus, status bar.
#include "quorvia/frame/MainFrame.h"

#include "quorvia/controls/SplashWindow.h"
#include "quorvia/frame/HelpMap.h"
#include "quorvia/frame/PellimarApp.h"
#include "quorvia/mainview/MainView.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QWidget>

namespace {
// The help id of the frame's own resource, as a help request from the frame passes it.
constexpr unsigned long HelpIdMainFrame = 0x20000 + 128;
}

CMainFrame::CMainFrame(CPellimarApp* app, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Quorvia"));
    setObjectName(QStringLiteral("QuorviaClass"));
    // The main view fills the client area; until it exists the area stays empty.
    setCentralWidget(new QWidget(this));

    auto add = [this](QMenu* menu, const QString& text, int id, auto handler) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&New\tCtrl+N"), ID_FILE_NEW, [app] { if (app) app->OnFileNew(); });
    add(file, QStringLiteral("P&rint Setup..."), ID_FILE_PRINT_SETUP, [app] { if (app) app->OnFilePrintSetup(); });
    file->addSeparator();
    add(file, QStringLiteral("E&xit"), ID_APP_EXIT, [this] { close(); });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Help Topics"), ID_HELP_FINDER, [] { OpenHelpPage(std::nullopt); });
    add(help, QStringLiteral("Tip of the &Day..."), ID_TIP_OF_THE_DAY, [app] { if (app) app->OnTipOfTheDay(); });
    help->addSeparator();
    add(help, QStringLiteral("&About Quorvia..."), ID_APP_ABOUT, [app] { if (app) app->OnAppAbout(); });

    auto* f1 = new QAction(this);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(f1, &QAction::triggered, this, [app] { if (app) app->WinHelp(HelpIdMainFrame, 1); });
    addAction(f1);

    statusBar()->showMessage(QStringLiteral("Ready"));
    // No sizing border: the frame keeps the size it opens with.
    resize(800, 600);
    setFixedSize(size());
}

QAction* CMainFrame::commandAction(int id) const {
    for (QAction* action : findChildren<QAction*>()) {
        if (action->data().isValid() && action->data().toInt() == id) return action;
    }
    return nullptr;
}

void CMainFrame::InstallMainView(CMainView* view) {
    view_ = view;
    setCentralWidget(view);
    connect(view, &CMainView::titleChanged, this, &QWidget::setWindowTitle);
    view->InstallCommands(menuBar());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (view_ && !view_->OnClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!splashShown_) {
        splashShown_ = true;
        CSplashWindow::ShowSplashScreen(this);
    }
}
