// The main frame: caption "Quorvia" only, File and Help menus, status bar, and a size and place
// kept per user in the profile.
#include "quorvia/frame/MainFrame.h"

#include "platform/ui/WindowLayout.h"
#include "quorvia/base/Profile.h"

#include "quorvia/controls/SplashWindow.h"
#include "quorvia/frame/HelpMap.h"
#include "quorvia/frame/PellimarApp.h"
#include "quorvia/mainview/MainView.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QWidget>

namespace {
// The help id of the frame's own resource, as a help request from the frame passes it.
constexpr unsigned long HelpIdMainFrame = 0x20000 + 128;

const char* const GeometrySection = "Main Window";

QRect availableArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

QRect DefaultFrameGeometry(const QRect& available) {
    // Room for the claim form's groups and ten service lines, and no wider than reads well.
    const QSize least(1024, 700);
    const QSize most(1600, 1100);
    QSize size(available.width() * 9 / 10, available.height() * 9 / 10);
    size = size.expandedTo(least).boundedTo(most).boundedTo(available.size());
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(available.center());
    return rect;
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
    restoreGeometry();
}

void CMainFrame::restoreGeometry() {
    const QRect stored(GetProfileInt(GeometrySection, "Left", 0), GetProfileInt(GeometrySection, "Top", 0),
                       GetProfileInt(GeometrySection, "Width", 0), GetProfileInt(GeometrySection, "Height", 0));
    // A remembered place on a screen that is gone is dropped; one a smaller screen cannot hold
    // shrinks and moves onto it, its borders too.
    const QScreen* screen = stored.width() >= 200 && stored.height() >= 150 ? QGuiApplication::screenAt(stored.center())
                                                                            : nullptr;
    // The borders are known once the frame has its native window, where the platform tells them.
    winId();
    const QMargins frame = qv::ui::frameMarginsOf(this);
    if (screen) {
        setGeometry(qv::ui::placedWithin(stored, frame, screen->availableGeometry()));
    } else {
        setGeometry(qv::ui::placedWithin(DefaultFrameGeometry(availableArea()), frame, availableArea()));
    }
    if (GetProfileInt(GeometrySection, "Maximized", 0) != 0) setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::saveGeometry() const {
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (normal.isValid()) {
        WriteProfileInt(GeometrySection, "Left", normal.x());
        WriteProfileInt(GeometrySection, "Top", normal.y());
        WriteProfileInt(GeometrySection, "Width", normal.width());
        WriteProfileInt(GeometrySection, "Height", normal.height());
    }
    WriteProfileInt(GeometrySection, "Maximized", isMaximized() ? 1 : 0);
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
    saveGeometry();
    QMainWindow::closeEvent(event);
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!splashShown_) {
        splashShown_ = true;
        CSplashWindow::ShowSplashScreen(this);
    }
}
