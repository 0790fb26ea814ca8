// The progress window and its two adapters for engines' progress reports.
#include "quorvia/controls/ProgressDlg.h"

#include "platform/ui/ControlId.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <vector>

namespace {

// The width and height of a three-dimensional edge, which the button and bar sizes allow for.
constexpr int kEdge = 2;

// The popup itself: no close box, and the window system's close request is refused, since only
// the work that owns the window may end it.
class ProgressWindow : public QWidget {
public:
    explicit ProgressWindow(QWidget* owner)
        : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // The background is the button face colour.
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Button));
        setPalette(colours);
        setAutoFillBackground(true);
        setCursor(Qt::BusyCursor);
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

QWidget* applicationMainWindow() {
    QWidget* fallback = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(widget)) continue;
        if (widget->isVisible()) return widget;
        if (!fallback) fallback = widget;
    }
    return fallback;
}

// Watches the events a pump delivers: an Escape key press cancels (the key still goes on to
// its target), a quit request means the application is ending.
class PumpWatcher : public QObject {
public:
    PumpWatcher(CProgressDlg& dialog, bool cancelOnEscape) : dialog_(dialog), cancelOnEscape_(cancelOnEscape) {
        qApp->installEventFilter(this);
    }
    ~PumpWatcher() override { qApp->removeEventFilter(this); }

    bool quitSeen() const { return quitSeen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Quit) {
            quitSeen_ = true;
        } else if (cancelOnEscape_ && event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            dialog_.OnCancel();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CProgressDlg& dialog_;
    const bool cancelOnEscape_;
    bool quitSeen_ = false;
};

}  // namespace

CProgressDlg::CProgressDlg(QWidget* owner, const QString& title, bool smooth, bool hideCancel)
    : m_bHideCancel(hideCancel) {
    if (!title.isEmpty()) m_strTitle = title;
    // A failure leaves the object without a window; every operation then does nothing.
    Create(owner, m_strTitle, smooth);
}

CProgressDlg::~CProgressDlg() { DestroyWindow(); }

bool CProgressDlg::Create(QWidget* owner, const QString& title, bool smooth) {
    if (m_window || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (!title.isEmpty()) m_strTitle = title;
    if (!owner) owner = applicationMainWindow();
    try {
        auto* window = new ProgressWindow(owner);
        m_window = window;
        window->setWindowTitle(m_strTitle);
        window->resize(kWidth, kInitialHeight);
        window->setFont(QApplication::font("QMessageBox"));

        // Each control starts in a 10 by 10 rectangle; Layout places them.
        m_text = new QLabel(window);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setWordWrap(false);
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_text->setGeometry(0, 0, 10, 10);
        qv::ui::setControlId(m_text, kStatusText);

        m_bar = new QProgressBar(window);
        m_bar->setTextVisible(false);
        m_bar->setRange(m_nLower, m_nUpper);
        m_bar->setValue(0);
        m_bar->setGeometry(0, 0, 10, 10);
        m_bar->setProperty("smooth", smooth);
        if (!smooth) {
            m_bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid palette(mid); background: palette(base); }"
                                                "QProgressBar::chunk { background: palette(highlight); width: 8px; margin: 1px; }"));
        }
        qv::ui::setControlId(m_bar, kProgressBar);

        m_cancel = new QPushButton(m_strCancelLabel, window);
        m_cancel->setGeometry(0, 0, 10, 10);
        m_cancel->setFocusPolicy(Qt::TabFocus);
        qv::ui::setControlId(m_cancel, kCancelButton);
        QObject::connect(m_cancel, &QPushButton::clicked, [this] { OnCancel(); });
        if (m_bHideCancel) m_cancel->hide();
    } catch (const std::bad_alloc&) {
        delete m_window.data();
        m_window = nullptr;
        m_text = nullptr;
        m_bar = nullptr;
        m_cancel = nullptr;
        return false;
    }

    Layout();

    QWidget* window = m_window.data();
    const QRect over = owner ? owner->frameGeometry()
                             : (window->screen() ? window->screen()->availableGeometry() : QRect());
    if (over.isValid()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(over.center());
        window->move(frame.topLeft());
    }
    Show();
    return true;
}

void CProgressDlg::Layout() {
    const QFontMetrics metrics(m_window->font());

    QString sample = QStringLiteral("M");
    for (int line = 1; line < m_nTextLines; ++line) sample += QStringLiteral("\nM");
    const int textHeight = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, sample).height();
    const QRect text(10, 10, m_textWidth, textHeight);

    const int buttonWidth = metrics.horizontalAdvance(m_strCancelLabel + QStringLiteral("  ")) + 4 * kEdge;
    const int buttonHeight = metrics.height() + 3 * kEdge;
    const int textRight = text.x() + text.width();
    const int buttonTop = text.y() + text.height() + 10;
    const QRect button(textRight - buttonWidth, buttonTop, buttonWidth, buttonHeight);

    const int barLeft = 10;
    const int barTop = button.y() + kEdge;
    const int barBottom = button.y() + button.height() - kEdge;
    const int barRight = m_bHideCancel ? textRight : button.x() - 10;
    const QRect bar(barLeft, barTop, barRight - barLeft, barBottom - barTop);

    m_window->setFixedSize(m_textWidth + 20, textHeight + buttonHeight + 30);
    m_bar->setGeometry(bar);
    m_cancel->setGeometry(button);
    m_text->setGeometry(text);
}

void CProgressDlg::SetRange(int lower, int upper, int step) {
    if (!m_window) return;
    const int position = m_bar->value();
    // A bar with an empty range would show a busy animation; the window shows it empty instead.
    m_bar->setRange(lower, upper > lower ? upper : lower + (lower < INT_MAX ? 1 : 0));
    // The platform's bar keeps its position within the new range rather than resetting it.
    m_bar->setValue(std::clamp(position, m_bar->minimum(), m_bar->maximum()));
    m_nLower = lower;
    m_nUpper = upper;
    m_nStep = step;
}

void CProgressDlg::UpdateCaption() {
    // Wide arithmetic: a 32-bit range times 100 does not fit in an int.
    const std::int64_t span = static_cast<std::int64_t>(m_nUpper) - m_nLower;
    const std::int64_t percent = span > 0 ? static_cast<std::int64_t>(m_nCurrentPos) * 100 / span : 0;
    const int shown = static_cast<int>(std::clamp<std::int64_t>(percent, INT_MIN, INT_MAX));
    if (shown == m_nPercent) return;
    m_nPercent = shown;
    m_window->setWindowTitle(QStringLiteral("%1 [%2%]").arg(m_strTitle).arg(m_nPercent));
}

int CProgressDlg::SetPos(int position) {
    if (!m_window) return m_nCurrentPos;
    Show();
    m_nCurrentPos = position;
    UpdateCaption();
    const int previous = m_bar->value();
    // Like the platform's bar, positions outside the range are held at its ends.
    m_bar->setValue(std::clamp(position, m_bar->minimum(), m_bar->maximum()));
    return previous;
}

int CProgressDlg::StepIt() {
    if (!m_window) return m_nCurrentPos;
    Show();
    const std::int64_t next = static_cast<std::int64_t>(m_nCurrentPos) + m_nStep;
    return SetPos(static_cast<int>(std::clamp<std::int64_t>(next, INT_MIN, INT_MAX)));
}

void CProgressDlg::SetText(const char* format, ...) {
    if (!m_window || !format) return;
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    SetText(QString::fromUtf8(buffer.data()));
}

void CProgressDlg::SetText(const QString& text) {
    if (!m_window) return;
    QString shown = text.left(kMaxText);
    // Never leave half of a character pair at the cut.
    if (!shown.isEmpty() && shown.back().isHighSurrogate()) shown.chop(1);
    // A long line (a path) is shown whole: the window widens for it as far as the screen allows.
    const QFontMetrics metrics(m_text->font());
    const QScreen* screen = m_window->screen();
    const int widest = screen ? std::max(kWidth, screen->availableGeometry().width() - 60) : kWidth;
    QStringList lines = shown.split(QLatin1Char('\n'));
    int needed = kWidth;
    for (QString& line : lines) {
        const int width = metrics.horizontalAdvance(line);
        if (width > widest) line = metrics.elidedText(line, Qt::ElideMiddle, widest);
        needed = std::max(needed, std::min(width, widest));
    }
    if (needed > m_textWidth) {
        const int growth = needed - m_textWidth;
        m_textWidth = needed;
        Layout();
        m_window->move(m_window->x() - growth / 2, m_window->y());
    }
    m_text->setText(lines.join(QLatin1Char('\n')));
}

bool CProgressDlg::PeekAndPump(bool cancelOnEsc) {
    if (m_bCancelled) return true;
    if (!QCoreApplication::instance()) return false;
    bool quit = false;
    {
        PumpWatcher watcher(*this, cancelOnEsc);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        quit = watcher.quitSeen();
    }
    // The quit request has already told the application's loop to end; it ends once this
    // pump's caller returns to it.
    if (quit) return false;
    return m_bCancelled;
}

void CProgressDlg::Show() {
    if (!m_window || m_window->isVisible()) return;
    m_window->show();
    m_window->repaint();
}

void CProgressDlg::Hide() {
    if (!m_window || !m_window->isVisible()) return;
    m_window->hide();
}

void CProgressDlg::OnCancel() {
    if (m_bHideCancel) return;
    m_bCancelled = true;
    Hide();
    if (QWidget* main = applicationMainWindow()) {
        main->raise();
        main->activateWindow();
    }
}

bool CProgressDlg::DestroyWindow() {
    if (!m_window) return false;
    QWidget* window = m_window.data();
    m_window = nullptr;
    m_text = nullptr;
    m_bar = nullptr;
    m_cancel = nullptr;
    delete window;
    return true;
}

ProgressDlgProgress::ProgressDlgProgress(const std::string& caption, bool cancellable, QWidget* owner)
    : m_dialog(owner, QString::fromStdString(caption), false, !cancellable), m_bCancellable(cancellable) {}

void ProgressDlgProgress::setStatus(const std::string& text) { m_dialog.SetText(QString::fromStdString(text)); }

void ProgressDlgProgress::setRange(std::int64_t total) {
    total = std::max<std::int64_t>(total, 0);
    m_nScale = total > INT_MAX ? total / INT_MAX + 1 : 1;
    m_dialog.SetRange(0, static_cast<int>(total / m_nScale), 1);
}

bool ProgressDlgProgress::setPosition(std::int64_t done) {
    if (m_bCancelled) return false;
    const std::int64_t scaled = std::clamp<std::int64_t>(done / m_nScale, INT_MIN, INT_MAX);
    m_dialog.SetPos(static_cast<int>(scaled));
    if (m_dialog.PeekAndPump(m_bCancellable)) m_bCancelled = true;
    return !m_bCancelled;
}

std::unique_ptr<qv::Progress> ProgressDlgMessageService::beginProgress(const std::string& caption, bool cancellable) {
    QCoreApplication* app = QCoreApplication::instance();
    // The window is driven by pumping the GUI thread's own events: only that thread can use it.
    if (!app || QThread::currentThread() != app->thread()) {
        return QtMessageService::beginProgress(caption, cancellable);
    }
    return std::make_unique<ProgressDlgProgress>(caption, cancellable);
}
