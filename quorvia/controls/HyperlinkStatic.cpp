// The link opens through the desktop's opener with an argument vector: the target is never part
// of a command line, and only web addresses are let through, since screens build the target
// from library fields the user typed.
#include "quorvia/controls/HyperlinkStatic.h"

#include "platform/messages/MessageService.h"
#include "platform/shell/DesktopOpen.h"
#include "shared/ShellExecute.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

constexpr int kOpened = 33;

}  // namespace

CHyperlinkStatic::CHyperlinkStatic(QWidget* parent) : CHyperlinkStatic(QString(), parent) {}

CHyperlinkStatic::CHyperlinkStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);  // hover starts with the first move over the link, no button held
}

void CHyperlinkStatic::SetURL(const QString& url) {
    m_strURL = url;
    if (m_bSubclassed) {
        FitToText();
        setToolTip(m_strURL);
    }
}

void CHyperlinkStatic::SetUnderline(int mode) {
    if (mode == m_nUnderline) return;
    if (m_bSubclassed) setFont(mode == 1 ? m_underlineFont : m_normalFont);
    m_nUnderline = mode;
}

QColor CHyperlinkStatic::CurrentTextColour() const {
    if (m_bHover) return m_crHoverColour;
    return m_bVisited ? m_crVisitedColour : m_crLinkColour;
}

void CHyperlinkStatic::PreSubclassWindow() {
    m_bSubclassed = true;
    if (m_strURL.isEmpty()) m_strURL = text();
    if (text().isEmpty()) setText(m_strURL);

    m_normalFont = font();
    m_normalFont.setUnderline(false);
    m_underlineFont = m_normalFont;
    m_underlineFont.setUnderline(true);
    setFont(m_nUnderline == 1 ? m_underlineFont : m_normalFont);

    FitToText();
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_strURL);
    ApplyTextColour();
}

void CHyperlinkStatic::FitToText() {
    if (!m_bAdjustToFit) return;
    // Measured in the underlined font so that the underline never falls outside the control.
    const QSize textSize = QFontMetrics(m_underlineFont).size(0, text());
    const QSize frame = size() - contentsRect().size();
    const QSize wanted = textSize + frame;
    QRect area = geometry();
    const Qt::Alignment align = alignment();

    if (align & Qt::AlignVCenter) {
        const int grow = wanted.height() - area.height();
        area.setTop(area.top() - grow / 2);
        area.setHeight(wanted.height());
    } else {
        area.setHeight(wanted.height());
    }
    if (align & Qt::AlignHCenter) {
        const int grow = wanted.width() - area.width();
        area.setLeft(area.left() - grow / 2);
        area.setWidth(wanted.width());
    } else if (align & Qt::AlignRight) {
        area.setLeft(area.right() + 1 - wanted.width());
    } else {
        area.setWidth(wanted.width());
    }
    setGeometry(area);
}

void CHyperlinkStatic::SetHover(bool hover) {
    if (hover == m_bHover) return;
    m_bHover = hover;
    if (m_nUnderline == -1) setFont(hover ? m_underlineFont : m_normalFont);
    ApplyTextColour();
}

void CHyperlinkStatic::ApplyTextColour() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, CurrentTextColour());
    setPalette(colours);
    update();
}

bool CHyperlinkStatic::event(QEvent* event) {
    if (event->type() == QEvent::Polish && !m_bSubclassed) PreSubclassWindow();
    return QLabel::event(event);
}

void CHyperlinkStatic::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
    }
    QLabel::paintEvent(event);
}

void CHyperlinkStatic::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    SetHover(true);
}

void CHyperlinkStatic::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    SetHover(false);
}

void CHyperlinkStatic::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) OnClicked();
}

void CHyperlinkStatic::OnClicked() {
    m_bHover = false;
    const int result = OpenLink(m_strURL);
    m_bVisited = m_bVisited || result > kOpenFailedLimit;
    ApplyTextColour();
    if (result > kOpenFailedLimit) return;
    QApplication::beep();
    qv::Message message;
    message.text = ("Unable to open hyperlink:\n\n" + ErrorText(result)).toStdString();
    message.caption = "Quorvia";
    message.icon = qv::MessageIcon::Warning;
    qv::messages().show(message);
}

int CHyperlinkStatic::OpenLink(const QString& target) {
    if (target.trimmed().isEmpty()) return 2;
    // Tolerant parsing percent-encodes blanks and other characters a typed name may hold.
    const QUrl url(target.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return 5;
    }
    const qv::StartResult started = qv::openWithDesktop(url.toString(QUrl::FullyEncoded).toStdString());
    if (started.started()) return kOpened;
    const int code = CShellExecute::ShellCode(started.error);
    return code != 0 ? code : 31;
}

QString CHyperlinkStatic::ErrorText(int result) {
    switch (result) {
    case 0: return QStringLiteral("The operating system is out\nof memory or resources.");
    case 2: return QStringLiteral("The specified file was not found.");
    case 3: return QStringLiteral("The specified path was not found.");
    case 5: return QStringLiteral("The operating system denied\naccess to the specified file.");
    case 8: return QStringLiteral("There was not enough memory to complete the operation.");
    case 11: return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26: return QStringLiteral("A sharing violation occurred. ");
    case 27: return QStringLiteral("The filename association is\nincomplete or invalid.");
    case 28: return QStringLiteral("The DDE transaction could not\nbe completed because the request timed out.");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral(
            "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
    case 31: return QStringLiteral("There is no application associated\nwith the given filename extension.");
    case 32: return QStringLiteral("The specified dynamic-link library was not found.");
    default: return QStringLiteral("Unknown Error (%1) occurred.").arg(result);
    }
}
