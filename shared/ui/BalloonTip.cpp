// The balloon watches the application's mouse input and its anchor's moves through an event
// filter on the application, one per balloon, so that several balloons can be open at once.
#include "shared/ui/BalloonTip.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMargin = 8;        // between the frame and the client area
constexpr int kTailHeight = 20;   // the band at the top that holds the tail
constexpr int kCornerSize = 24;   // the body's rounded corners
constexpr int kFadeMilliseconds = 200;
// Any of these bits makes the balloon watch the application's events and remember where the mouse
// was when it was created.
constexpr unsigned kCloseOptions = 0x7F;
// A subset of kCloseOptions: these bits also make Create grab the mouse.
constexpr unsigned kButtonUpOptions = 0x07;

// An id that is not recognised gets the information icon. Launch handles 0, meaning no icon,
// before calling this.
QStyle::StandardPixmap standardIcon(int systemIconId) {
    switch (systemIconId) {
    case CBalloonTip::kIconError: return QStyle::SP_MessageBoxCritical;
    case CBalloonTip::kIconQuestion: return QStyle::SP_MessageBoxQuestion;
    case CBalloonTip::kIconWarning: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// Fallback owner for a balloon without an anchor window. With no QMainWindow the result is null
// and Create fails.
QWidget* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) != nullptr) return widget;
    }
    return nullptr;
}

// The option bit that a mouse button event closes the balloon on; 0 for none.
unsigned closeOptionFor(const QMouseEvent& event) {
    // Qt sends a double-click event in place of the second press, so without it the second of two
    // quick clicks would not count as button down.
    const bool down = event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
    switch (event.button()) {
    case Qt::LeftButton: return down ? CBalloonTip::BT_CLOSE_ON_LBUTTON_DOWN : CBalloonTip::BT_CLOSE_ON_LBUTTON_UP;
    case Qt::MiddleButton: return down ? CBalloonTip::BT_CLOSE_ON_MBUTTON_DOWN : CBalloonTip::BT_CLOSE_ON_MBUTTON_UP;
    case Qt::RightButton: return down ? CBalloonTip::BT_CLOSE_ON_RBUTTON_DOWN : CBalloonTip::BT_CLOSE_ON_RBUTTON_UP;
    default: return 0;
    }
}

}  // namespace

// Shows a balloon that nobody has to keep: the caller gets no pointer, and BT_AUTO_DELETE makes
// FinishDismiss delete it.
void CBalloonTip::Launch(const QString& title, const QString& text, const QPoint& anchor, int systemIconId,
                         unsigned options, QWidget* anchorWindow, const QString& link, int timeoutMs,
                         int tailPosition) {
    auto* balloon = new CBalloonTip;
    QPixmap icon;
    if (systemIconId != 0) {
        QStyle* style = QApplication::style();
        // The larger of the two metrics serves as both width and height, so the icon is square.
        const int width = std::max(style->pixelMetric(QStyle::PM_SmallIconSize),
                                   style->pixelMetric(QStyle::PM_TitleBarButtonIconSize));
        balloon->SetScaledIcon(style->standardIcon(standardIcon(systemIconId)), width, width);
        icon = balloon->m_icon;
    }
    if (!balloon->Create(title, text, anchor, options | BT_AUTO_DELETE, anchorWindow, link, timeoutMs, icon,
                         tailPosition)) {
        // A balloon that was never created is never dismissed either, so the automatic deletion
        // would not happen.
        delete balloon;
    }
}

CBalloonTip::CBalloonTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    // Together with the window flags and the focus policy this keeps the keyboard focus where the
    // user is typing when the balloon appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_crBackground = palette().color(QPalette::ToolTipBase);
    m_crForeground = palette().color(QPalette::ToolTipText);
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &CBalloonTip::Dismiss);
}

// Also covers a balloon destroyed before FinishDismiss ran, for example together with its owner
// window.
CBalloonTip::~CBalloonTip() {
    if (QWidget::mouseGrabber() == this) releaseMouse();
    if (m_bWatching) qApp->removeEventFilter(this);
}

// Gives false, without showing anything, if the balloon was created before, if tailPosition is not
// 1, or if there is no owner window. In the last case m_bCreated is still false, so the call can
// be repeated.
bool CBalloonTip::Create(const QString& title, const QString& text, const QPoint& anchor, unsigned options,
                         QWidget* anchorWindow, const QString& link, int timeoutMs, const QPixmap& icon,
                         int tailPosition) {
    if (m_bCreated || tailPosition != 1) return false;
    setWindowTitle(title);
    m_strText = text;
    m_unOptions = options;
    m_strLink = link;
    m_nTimeout = timeoutMs;
    m_nTailPosition = tailPosition;
    // A null icon keeps the one SetScaledIcon may have stored earlier.
    if (!icon.isNull()) m_icon = icon;

    QWidget* owner = anchorWindow != nullptr ? anchorWindow->window() : mainWindow();
    if (owner == nullptr) return false;
    // The flags have to be passed again: setParent with a parent alone would turn the balloon into
    // a child widget inside the owner. The owner now also deletes the balloon when it is destroyed
    // itself.
    setParent(owner, windowFlags());
    m_bCreated = true;

    // The fonts must be set before SetAnchor and PlaceWindow, which measure the title and text
    // with them.
    m_textFont = QApplication::font();
    m_titleFont = m_textFont;
    m_titleFont.setWeight(QFont::Bold);

    // Fading follows the desktop's own choice for tooltips.
    if (!QApplication::isEffectEnabled(Qt::UI_AnimateTooltip) || !QApplication::isEffectEnabled(Qt::UI_FadeTooltip)) {
        m_unOptions |= BT_NO_SHOW_FADE | BT_NO_HIDE_FADE;
    }

    // The starting point from which eventFilter measures mouse movement.
    if (m_unOptions & kCloseOptions) m_ptMouseOrigin = QCursor::pos();
    SetAnchor(anchor.x(), anchor.y(), anchorWindow);
    PlaceWindow();

    if (m_unOptions & BT_NO_SHOW_FADE) {
        setWindowOpacity(1.0);
        show();
    } else {
        // Made transparent before show(), or the balloon would flash at full opacity before the
        // fade begins.
        setWindowOpacity(0.0);
        show();
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(kFadeMilliseconds);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        // Kept so that Dismiss can stop a fade that is still running.
        m_fade = fade;
    }
    // Button-up options need the mouse even outside the program's windows; never taken from a
    // window that holds it already.
    if ((m_unOptions & kButtonUpOptions) && QWidget::mouseGrabber() == nullptr) grabMouse();
    StartCloseTimer(m_nTimeout);
    return true;
}

// QIcon may supply a pixmap smaller than requested, so it is scaled to exactly the given size.
// Once the balloon exists, it is laid out again, as the icon affects the size of the title line.
void CBalloonTip::SetScaledIcon(const QIcon& icon, int width, int height) {
    m_icon = icon.pixmap(QSize(width, height)).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_bCreated) PlaceWindow();
}

// With an anchor window, x and y are in that window's coordinates; without one they are screen
// coordinates.
void CBalloonTip::SetAnchor(int x, int y, QWidget* anchorWindow) {
    m_ptAnchor = QPoint(x, y);
    m_anchorWindow = anchorWindow;
    UpdateEventWatch();
    if (m_bCreated) PlaceWindow();
}

// Zero or less means no timeout and stops a running timer. Before creation the timer is left
// alone; Create calls this again with its own timeout.
void CBalloonTip::StartCloseTimer(int milliseconds) {
    m_nTimeout = milliseconds;
    if (!m_bCreated) return;
    if (milliseconds > 0) {
        m_closeTimer.start(milliseconds);
    } else {
        m_closeTimer.stop();
    }
}

// Moves of an anchor window need the filter as much as the close options do. m_bWatching records
// whether it is installed, so repeated calls neither install nor remove it twice.
void CBalloonTip::UpdateEventWatch() {
    const bool wanted = (m_unOptions & kCloseOptions) != 0 || m_anchorWindow;
    if (wanted && !m_bWatching) qApp->installEventFilter(this);
    if (!wanted && m_bWatching) qApp->removeEventFilter(this);
    m_bWatching = wanted;
}

QRect CBalloonTip::WorkArea() const {
    const QPoint anchor = m_anchorWindow ? m_anchorWindow->mapToGlobal(m_ptAnchor) : m_ptAnchor;
    const QScreen* screen = QGuiApplication::screenAt(anchor);
    // An anchor outside all screens falls back to the primary one, and the fixed size serves when
    // there is no screen at all.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// Measures and optionally draws with the same code, so layout and painting agree; the painter may
// be null when draw is false. With a 16 by 16 icon and a title of 100 by 15, the text starts at x
// = 24 and the result is 124 by 16.
QSize CBalloonTip::PaintTitleLine(QPainter* painter, bool draw) {
    const QRect client = ClientRect();
    const QFontMetrics metrics(m_titleFont);
    const QString title = windowTitle();
    const int flags = Qt::TextSingleLine | Qt::TextExpandTabs;
    const QSize titleSize = metrics.size(flags, title);
    int x = 0;
    int height = titleSize.height();
    if (!m_icon.isNull()) {
        if (draw) painter->drawPixmap(client.topLeft(), m_icon);
        x = m_icon.width() + kMargin;
        height = std::max(height, m_icon.height());
    }
    if (draw) {
        painter->setFont(m_titleFont);
        painter->setPen(m_crForeground);
        painter->drawText(QRect(client.left() + x, client.top(), titleSize.width(), titleSize.height()), flags, title);
    }
    return {x + titleSize.width(), height};
}

QSize CBalloonTip::PaintText(QPainter* painter, int top, bool draw) {
    // Lines wrap at half the work area, rounded up: 1920 pixels give 960. The height of 100000
    // below is only a bound large enough not to limit the text.
    const int wrapWidth = (WorkArea().width() + 1) / 2;
    const int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
    const QRect bounds =
        QFontMetrics(m_textFont).boundingRect(QRect(0, 0, wrapWidth, 100000), flags | Qt::AlignLeft | Qt::AlignTop, m_strText);
    if (draw) {
        const QRect client = ClientRect();
        painter->setFont(m_textFont);
        painter->setPen(m_crForeground);
        painter->drawText(QRect(client.left(), client.top() + top, bounds.width(), bounds.height()),
                          flags | Qt::AlignLeft | Qt::AlignTop, m_strText);
    }
    return bounds.size();
}

// The area inside the margins and below the tail band: a window of 200 by 100 gives 184 by 64 at
// (8, 28). It follows the current window size, so PlaceWindow uses only the measured sizes, which
// do not depend on it.
QRect CBalloonTip::ClientRect() const {
    return QRect(kMargin, kMargin + kTailHeight, width() - 2 * kMargin, height() - 2 * kMargin - kTailHeight);
}

void CBalloonTip::PlaceWindow() {
    const QSize title = PaintTitleLine(nullptr, false);
    const QSize body = PaintText(nullptr, title.height() + kMargin, false);
    const int w = std::max(title.width(), body.width()) + 2 * kMargin;
    // Title, a gap of one margin and the text, plus the outer margins and the tail band. A title
    // of 124 by 16 and a text of 200 by 45 give w = 216 and h = 105.
    const int h = title.height() + body.height() + kMargin + 2 * kMargin + kTailHeight;

    // Keeps the tail's corners within the side margins. w is never below 2 * kMargin, so the lower
    // bound cannot exceed the upper one, which std::clamp requires.
    const auto clampX = [w](int x) { return std::clamp(x, kMargin, w - kMargin); };
    const int c = (w - kTailHeight) / 4;
    QPoint tip(clampX(c), 1);
    const QPoint tailBase1(clampX(c + kTailHeight), kTailHeight + 1);
    const QPoint tailBase2(clampX(c), kTailHeight + 1);

    const QPoint anchor = m_anchorWindow ? m_anchorWindow->mapToGlobal(m_ptAnchor) : m_ptAnchor;
    m_screenRect = WorkArea();
    // Puts the tail's tip on the anchor: with w = 216 the tip is at (49, 1), so an anchor at (500,
    // 300) gives left = 451 and top = 299.
    int left = anchor.x() - tip.x();
    int top = anchor.y() - tip.y();

    int shiftX = 0;
    const int workRight = m_screenRect.left() + m_screenRect.width();
    if (left < m_screenRect.left()) {
        shiftX = m_screenRect.left() - left;
    } else if (left + w >= workRight) {
        // On a work area from 0 to 1920, an anchor at x = 1900 gives left = 1851 and a right edge
        // of 2067. shiftX is then -147, left becomes 1704 and the tip moves from 49 to 196, which
        // is 1900 on screen again.
        shiftX = workRight - (left + w);
    }
    int shiftY = 0;
    const int workBottom = m_screenRect.top() + m_screenRect.height();
    if (top + kTailHeight < m_screenRect.top()) {
        shiftY = m_screenRect.top() - (top + kTailHeight);
    } else if (top + h - kTailHeight >= workBottom) {
        shiftY = workBottom - (top + h - kTailHeight);
    }
    left += shiftX;
    top += shiftY;
    // The tail still points at the anchor after the body has been pushed back on screen.
    tip.rx() -= shiftX;

    setGeometry(left, top, w, h);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, kTailHeight, w, h - kTailHeight), kCornerSize / 2.0, kCornerSize / 2.0);
    const QRegion region = QRegion(outline.toFillPolygon().toPolygon()) +
                           QRegion(QPolygon({tailBase1, tip, tailBase2}));
    // The region is in window coordinates, so a balloon that merely moved along with its anchor
    // keeps the same shape and the mask is not set again.
    if (region != m_region) {
        m_region = region;
        setMask(region);
        update();
    }
}

void CBalloonTip::PaintFrame(QPainter& painter) {
    painter.fillRect(rect(), m_crBackground);
    // The frame is every pixel of the outline that has a neighbour outside it.
    const QRegion inside = m_region.translated(1, 0) & m_region.translated(-1, 0) & m_region.translated(0, 1) &
                           m_region.translated(0, -1) & m_region;
    for (const QRect& run : m_region - inside) painter.fillRect(run, m_crForeground);
}

void CBalloonTip::PaintBody(QPainter& painter) {
    // The returned height places the text below the title, with the same gap PlaceWindow allowed
    // for.
    const QSize title = PaintTitleLine(&painter, true);
    PaintText(&painter, title.height() + kMargin, true);
}

void CBalloonTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintFrame(painter);
    PaintBody(painter);
}

bool CBalloonTip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_unOptions & BT_CLOSE_ON_MOUSE_MOVE) {
            const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // Each axis is compared on its own, and the distance must exceed the tolerance, so
            // small jitters of the mouse do not close the balloon.
            if (std::abs(now.x() - m_ptMouseOrigin.x()) > m_nMouseTolerance ||
                std::abs(now.y() - m_ptMouseOrigin.y()) > m_nMouseTolerance) {
                QMetaObject::invokeMethod(this, &CBalloonTip::Dismiss, Qt::QueuedConnection);
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (m_unOptions & closeOptionFor(*static_cast<QMouseEvent*>(event))) {
            // Queued, so the balloon is not hidden and the filter not removed while this event is
            // still being delivered. Several queued calls do no harm, as Dismiss acts only on the
            // first.
            QMetaObject::invokeMethod(this, &CBalloonTip::Dismiss, Qt::QueuedConnection);
        }
        break;
    case QEvent::Move:
        // The anchor's screen position changes when the widget moves within its window and also
        // when that window moves, so both are checked.
        if (m_anchorWindow && (watched == m_anchorWindow || watched == m_anchorWindow->window()) && isVisible()) {
            QMetaObject::invokeMethod(this, &CBalloonTip::PlaceWindow, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    // Mouse input always goes on to where it was headed.
    return false;
}

void CBalloonTip::Dismiss() {
    if (!m_bCreated || m_bDismissing) return;
    m_bDismissing = true;
    m_closeTimer.stop();
    // The fade-in has to stop first, or two animations would set the opacity at the same time.
    if (m_fade) m_fade->stop();
    if ((m_unOptions & BT_NO_HIDE_FADE) || !isVisible()) {
        FinishDismiss();
        return;
    }
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(kFadeMilliseconds);
    // Starts from the current opacity, so a balloon dismissed halfway through its fade-in goes
    // from 0.5 down to 0 without jumping to full first.
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &CBalloonTip::FinishDismiss);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    m_fade = fade;
}

void CBalloonTip::FinishDismiss() {
    hide();
    if (QWidget::mouseGrabber() == this) releaseMouse();
    if (m_bWatching) qApp->removeEventFilter(this);
    // Tells the destructor that the filter is already gone.
    m_bWatching = false;
    m_anchorWindow = nullptr;
    // deleteLater, because this may run from the finished signal of the fade, a child object that
    // an immediate delete would destroy in the middle of its own signal. Without the option the
    // object remains, but m_bCreated stays true, so Create refuses to use it again.
    if (m_unOptions & BT_AUTO_DELETE) deleteLater();
}
