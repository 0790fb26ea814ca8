// Painting follows the classic owner-drawn button: frame, face, border, icon, caption, focus.
#include "quorvia/controls/FlatButton.h"

#include "quorvia/controls/ControlResources.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kMaxTipWidth = 400;

// Tooltips wrap at word boundaries so that none is wider than kMaxTipWidth pixels.
QString wrapTip(const QString& text) {
    const QFontMetrics metrics(QToolTip::font());
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > kMaxTipWidth) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// The button's rectangle with exclusive right and bottom edges, as the drawing steps count.
struct Edges {
    int left, top, right, bottom;
    explicit Edges(const QRect& r) : left(r.left()), top(r.top()), right(r.left() + r.width()), bottom(r.top() + r.height()) {}
};

void line(QPainter& painter, const QColor& colour, int x1, int y1, int x2, int y2) {
    painter.setPen(QPen(colour, 1));
    painter.drawLine(x1, y1, x2, y2);
}

// One-pixel rectangle: top and left edges in one colour, bottom and right in the other.
void draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    const Edges e(rect);
    painter.fillRect(e.left, e.top, rect.width() - 1, 1, topLeft);
    painter.fillRect(e.left, e.top, 1, rect.height() - 1, topLeft);
    painter.fillRect(e.right - 1, e.top, 1, rect.height(), bottomRight);
    painter.fillRect(e.left, e.bottom - 1, rect.width(), 1, bottomRight);
}

}  // namespace

CFlatButton::CFlatButton(QWidget* parent) : CFlatButton(QString(), parent) {}

CFlatButton::CFlatButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setMouseTracking(true);
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
}

int CFlatButton::SetIcon(int iconId, int iconIdOut) {
    m_icon = QIcon();
    m_iconOut = QIcon();
    m_iconSize = QSize();
    const QIcon icon = qv::controls::LoadIconResource(iconId);
    if (icon.isNull() || icon.availableSizes().isEmpty()) {
        setIcon(QIcon());
        update();
        return 1;
    }
    m_icon = icon;
    // A theme offers many sizes: the largest that suits a button's line of text, 16 pixels.
    const QList<QSize> sizes = icon.availableSizes();
    m_iconSize = *std::min_element(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    for (const QSize& size : sizes) {
        if (size.width() <= 16 && size.width() > m_iconSize.width()) m_iconSize = size;
    }
    if (iconIdOut != 0) m_iconOut = qv::controls::LoadIconResource(iconIdOut);
    // The button paints the icon itself; the push button's own copy sizes it in layouts.
    setIconSize(m_iconSize);
    setIcon(m_icon);
    update();
    return 0;
}

int CFlatButton::SetFlat(bool flat, bool repaint) {
    m_bIsFlat = flat;
    if (repaint) update();
    return 0;
}

void CFlatButton::SetTooltipText(const QString& text, bool activate) {
    if (text.isNull()) return;
    m_tooltipText = text;
    m_bTooltipActive = activate;
    // Also what accessibility tools and the window audit read; the button shows it itself.
    setToolTip(activate ? text : QString());
}

void CFlatButton::DrawTransparent(bool repaint) {
    m_bDrawTransparent = true;
    if (repaint) update();
}

void CFlatButton::PaintBackground(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, palette().color(QPalette::Button));
}

void CFlatButton::PaintBorder(QPainter& painter, const QRect& rect) {
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    if (isDown()) {
        draw3dRect(painter, rect, shadow, highlight);
    } else {
        draw3dRect(painter, rect, highlight, shadow);
    }
}

QRect CFlatButton::PlaceImage(bool hasCaption, const QRect& item, QRect& caption, bool pressed) const {
    QRect image(QPoint(), m_iconSize);
    if (hasCaption) {
        image.moveTo(item.left() + m_nImageMargin, item.top() + (item.height() - m_iconSize.height()) / 2);
        caption.setLeft(caption.left() + m_iconSize.width() + m_nImageMargin);
    } else {
        image.moveTo(item.left() + (item.width() - m_iconSize.width()) / 2,
                     item.top() + (item.height() - m_iconSize.height()) / 2);
    }
    if (pressed) image.translate(m_pressOffset);
    return image;
}

void CFlatButton::DrawIconImage(QPainter& painter, bool hasCaption, const QRect& item, QRect& caption, bool pressed,
                                bool disabled) {
    const QRect image = PlaceImage(hasCaption, item, caption, pressed);
    const QIcon& icon = (!m_iconOut.isNull() && m_bIsFlat && !m_bMouseOnButton) ? m_iconOut : m_icon;
    painter.drawPixmap(image.topLeft(), icon.pixmap(m_iconSize, disabled ? QIcon::Disabled : QIcon::Normal));
}

void CFlatButton::DrawCaption(QPainter& painter, const QString& caption, QRect rect, bool pressed, bool disabled) {
    if (pressed) rect.translate(m_pressOffset);
    // Word-wrapped, every line centred, the block centred in the rectangle.
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (disabled) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(rect.translated(1, 1), flags, caption);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(rect, flags, caption);
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect, flags, caption);
    }
}

void CFlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pressed = isDown();
    const bool focused = hasFocus();
    const bool disabled = !isEnabled();
    QRect item = rect();

    if (!m_bIsFlat && (focused || isDefault())) {
        draw3dRect(painter, item, Qt::black, Qt::black);
        item.adjust(1, 1, -1, -1);
    }

    // In parent-background mode the face is left unpainted: Qt has already drawn the parent
    // under the button, which is exactly the picture a snapshot of it would hold.
    if (!m_bDrawTransparent) PaintBackground(painter, item);

    if (pressed) {
        if (m_bIsFlat) {
            if (m_bDrawBorder) PaintBorder(painter, item);
        } else {
            draw3dRect(painter, item, palette().color(QPalette::Dark), palette().color(QPalette::Dark));
        }
    } else if (m_bIsFlat) {
        if (m_bMouseOnButton && m_bDrawBorder) PaintBorder(painter, item);
    } else {
        const Edges e(item);
        line(painter, palette().color(QPalette::Light), e.left, e.bottom - 1, e.left, e.top);
        line(painter, palette().color(QPalette::Light), e.left, e.top, e.right - 1, e.top);
        line(painter, palette().color(QPalette::Midlight), e.left + 1, e.bottom - 1, e.left + 1, e.top + 1);
        line(painter, palette().color(QPalette::Midlight), e.left + 1, e.top + 1, e.right - 1, e.top + 1);
        line(painter, palette().color(QPalette::Shadow), e.left, e.bottom - 1, e.right - 2, e.bottom - 1);
        line(painter, palette().color(QPalette::Shadow), e.right - 1, e.bottom - 1, e.right - 1, e.top);
        line(painter, palette().color(QPalette::Dark), e.left + 1, e.bottom - 2, e.right - 3, e.bottom - 2);
        line(painter, palette().color(QPalette::Dark), e.right - 2, e.bottom - 2, e.right - 2, e.top + 1);
    }

    const QString caption = text();
    QRect captionRect = item;
    if (!m_icon.isNull()) DrawIconImage(painter, !caption.isEmpty(), item, captionRect, pressed, disabled);
    if (!caption.isEmpty()) DrawCaption(painter, caption, captionRect, pressed, disabled);

    if (focused && (!m_bIsFlat || m_bDrawFlatFocus)) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // drawRect's outline covers width + 1 pixels: shrink by one more on the right and bottom.
        painter.drawRect(item.adjusted(3, 3, -4, -4));
    }
}

bool CFlatButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (m_bTooltipActive && !m_tooltipText.isEmpty()) {
            QToolTip::showText(help->globalPos(), wrapTip(m_tooltipText), this, rect());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QPushButton::event(event);
}

void CFlatButton::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    // Dragging in from outside with the button held does not light the button up.
    if ((event->buttons() & Qt::LeftButton) && !m_bMouseOnButton) return;
    if (!m_bIsFlat) return;
    if (rect().contains(event->position().toPoint())) {
        if (!m_bMouseOnButton) {
            m_bMouseOnButton = true;
            update();
        }
    } else {
        EndHover();
    }
}

void CFlatButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    EndHover();
}

void CFlatButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    EndHover();
}

void CFlatButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::ActivationChange:
        if (!isActiveWindow()) EndHover();
        break;
    case QEvent::EnabledChange:
        // Qt itself moves the focus of a disabled button on to the next tab stop.
        if (!isEnabled()) EndHover();
        break;
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
}

void CFlatButton::EndHover() {
    if (m_bIsFlat && m_bMouseOnButton) {
        m_bMouseOnButton = false;
        update();
    }
}
