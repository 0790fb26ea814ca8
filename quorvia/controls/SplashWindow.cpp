// The start-up splash: one at a time, closed by its timer or by the first key or mouse press,
// which it takes for itself so that the press does not reach the window below.
#include "quorvia/controls/SplashWindow.h"

#include "quorvia/controls/ControlResources.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

bool splashEnabled = false;
CSplashWindow* currentSplash = nullptr;

bool closesSplash(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
        return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    }
    default:
        return false;
    }
}

}  // namespace

void CSplashWindow::EnableSplashScreen(bool enable) { splashEnabled = enable; }

void CSplashWindow::ShowSplashScreen(QWidget* parent) {
    if (!splashEnabled || currentSplash) return;
    ShowSplashScreen(parent, qv::controls::LoadBitmapResource(kSplashBitmap));
}

void CSplashWindow::ShowSplashScreen(QWidget* parent, const QPixmap& picture) {
    if (!splashEnabled || currentSplash || picture.isNull()) return;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* splash = new CSplashWindow(parent, picture);
    splash->show();
    splash->repaint();
}

bool CSplashWindow::PreTranslateAppMessage(QEvent* event) {
    if (!currentSplash || !event || !closesSplash(event)) return false;
    currentSplash->Close();
    return true;
}

CSplashWindow* CSplashWindow::Current() { return currentSplash; }

CSplashWindow::CSplashWindow(QWidget* parent, const QPixmap& picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_bitmap(picture) {
    currentSplash = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_NoSystemBackground);
    // The main frame keeps the keyboard: its keys are what close the splash.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_bitmap.deviceIndependentSize().toSize());

    const QRect over = parent ? parent->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (over.isValid()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(over.center());
        move(frame.topLeft());
    }

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CSplashWindow::Close);
    m_timer.start(kDisplayMilliseconds);
    qApp->installEventFilter(this);
}

CSplashWindow::~CSplashWindow() {
    qApp->removeEventFilter(this);
    if (currentSplash == this) currentSplash = nullptr;
}

void CSplashWindow::Close() {
    if (currentSplash != this) return;
    // From here on no press is taken for the splash, even before the window is gone.
    currentSplash = nullptr;
    qApp->removeEventFilter(this);
    m_timer.stop();
    QWidget* owner = parentWidget();
    // Deleted once the event that closed it is done with.
    close();
    if (owner) owner->repaint();
}

bool CSplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWidgetType() || watched->isWindowType()) {
        // A key that is some window's shortcut must still only close the splash: claiming it
        // here keeps the shortcut from running, and its key press then closes the splash.
        if (currentSplash == this && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (PreTranslateAppMessage(event)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}
